// SPDX-License-Identifier: GPL-3.0-or-later
// The four file commands on real files in a temporary folder: what they
// write, and that a failed write is reported and destroys nothing.
#include "files/file_writing.h"

#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <cstring>
#include <filesystem>

#include "files/sheet_writer.h"
#include "testsheet/sheet_text.h"

using namespace sumbreeze;
namespace fs = std::filesystem;

Q_DECLARE_METATYPE(sumbreeze::FileCommand)

namespace sumbreeze {
// How a failed comparison prints a message, or the lack of one.
char* toString(const std::optional<Message>& message) {
  if (!message) return qstrdup("no message");
  return qstrdup(("[" + message->title + "] " + message->text).c_str());
}
}  // namespace sumbreeze

namespace {

// An unedited sheet of one- and two-digit numbers: 1,922 characters.
std::string twoDigitSheet(std::uint32_t seed = 1) {
  DrillState state;
  state.SingleOperation = true;
  state.Operation = kAddition;
  state.MaxNum = 10;
  EngineRandom random(seed);
  return SheetText(state, random);
}

QByteArray readAll(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return "(unreadable)";
  return file.readAll();
}

void writeAll(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  QCOMPARE(file.write(bytes), bytes.size());
}

// The names in a folder, hidden ones included: a temporary file left behind
// shows here.
QStringList namesIn(const QString& folder) {
  return QDir(folder).entryList(
      QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

bool isReplace(FileCommand command) {
  return command == FileCommand::Save || command == FileCommand::SaveAs;
}

Message failure(const QString& path, const char* reason) {
  return {"The test sheet could not be written to\n" + path.toStdString() + "\n" + reason,
          "Save Failed", Message::Icon::Warning, Message::Buttons::Ok};
}

// While it lives, no file of this process may grow beyond `bytes`: a write
// past that fails part-way, as on a full disk.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    ok_ = setrlimit(RLIMIT_FSIZE, &limit) == 0;
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldHandler_);
  }
  bool ok() const { return ok_; }

 private:
  rlimit old_{};
  void (*oldHandler_)(int) = nullptr;
  bool ok_ = false;
};

}  // namespace

class FileWritingTest : public QObject {
  Q_OBJECT

 private slots:
  // "&Save" asks once and then replaces the same file; "Append" adds the
  // sheet and one CR LF after what the file held.
  void saveThenSaveAgainThenAppend() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sheet.txt"));
    SheetWindowState window{twoDigitSheet(1), "", 1};

    QCOMPARE(WriteSheet(FileCommand::Save, window, path.toStdString()), std::nullopt);
    QCOMPARE(window.rememberedName, path.toStdString());
    const QByteArray first = QByteArray::fromStdString(window.text) + "\r\n";
    QCOMPARE(first.size(), 1924);
    QCOMPARE(readAll(path), first);

    // A second, longer file's worth is replaced by a new sheet, not added to.
    window.text = twoDigitSheet(2);
    QCOMPARE(WriteSheet(FileCommand::Save, window), std::nullopt);
    const QByteArray second = QByteArray::fromStdString(window.text) + "\r\n";
    QVERIFY(second != first);
    QCOMPARE(readAll(path), second);

    QCOMPARE(WriteSheet(FileCommand::Append, window), std::nullopt);
    QCOMPARE(readAll(path), second + second);
    QCOMPARE(namesIn(dir.path()), QStringList{QStringLiteral("sheet.txt")});
  }

  void appendSizes_data() {
    QTest::addColumn<FileCommand>("command");
    QTest::addColumn<int>("before");  // -1: no file
    QTest::addColumn<int>("after");
    QTest::newRow("Append to 100 bytes") << FileCommand::Append << 100 << 2024;
    QTest::newRow("Append To... 100 bytes") << FileCommand::AppendTo << 100 << 2024;
    QTest::newRow("Append makes the file") << FileCommand::Append << -1 << 1924;
    QTest::newRow("Save over 5000 bytes") << FileCommand::Save << 5000 << 1924;
    QTest::newRow("Save As... over 100 bytes") << FileCommand::SaveAs << 100 << 1924;
    QTest::newRow("Save makes the file") << FileCommand::Save << -1 << 1924;
  }
  void appendSizes() {
    QFETCH(FileCommand, command);
    QFETCH(int, before);
    QFETCH(int, after);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sheet.txt"));
    const QByteArray old(std::max(before, 0), 'o');
    if (before >= 0) writeAll(path, old);
    SheetWindowState window{twoDigitSheet(), "", 1};
    QCOMPARE(WriteSheet(command, window, path.toStdString()), std::nullopt);
    const QByteArray bytes = readAll(path);
    QCOMPARE(bytes.size(), after);
    const QByteArray expected = QByteArray::fromStdString(window.text) + "\r\n";
    QCOMPARE(bytes, isReplace(command) ? expected : old + expected);
  }

  // The file written is the confirmed name completed with ".txt"; the
  // remembered name stays as confirmed, and the next command completes it
  // again the same way.
  void completion_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("file");
    QTest::newRow("sheet") << "sheet"
                           << "sheet.txt";
    QTest::newRow("sheet.txt") << "sheet.txt"
                               << "sheet.txt";
    QTest::newRow("sheet.TXT") << "sheet.TXT"
                               << "sheet.TXT.txt";
  }
  void completion() {
    QFETCH(QString, name);
    QFETCH(QString, file);
    QTemporaryDir dir;
    const std::string confirmed = dir.filePath(name).toStdString();
    SheetWindowState window{twoDigitSheet(), "", 1};
    QCOMPARE(WriteSheet(FileCommand::SaveAs, window, confirmed), std::nullopt);
    QCOMPARE(window.rememberedName, confirmed);
    QCOMPARE(WriteSheet(FileCommand::Append, window), std::nullopt);
    QCOMPARE(window.rememberedName, confirmed);
    QCOMPARE(namesIn(dir.path()), QStringList{file});
    QCOMPARE(readAll(dir.filePath(file)).size(), 2 * 1924);
  }

  // A replace keeps what the old file was: its permissions, a link that led
  // to it, and it works for a name as long as the system allows.
  void replaceKeepsTheFilesPlace() {
    QTemporaryDir dir;
    const QString real = dir.filePath(QStringLiteral("real.txt"));
    const QString link = dir.filePath(QStringLiteral("link.txt"));
    writeAll(real, "old");
    fs::permissions(real.toStdString(),
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink(real.toStdString(), link.toStdString());

    SheetWindowState window{"sheet", "", 1};
    QCOMPARE(WriteSheet(FileCommand::Save, window, link.toStdString()), std::nullopt);
    QVERIFY(fs::is_symlink(link.toStdString()));
    QCOMPARE(readAll(real), QByteArray("sheet\r\n"));
    QCOMPARE(fs::status(real.toStdString()).permissions(),
             fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    const QString longName = dir.filePath(QString(251, u'n'));  // 255 with ".txt"
    QCOMPARE(WriteSheet(FileCommand::Save, window, longName.toStdString()), std::nullopt);
    QCOMPARE(WriteSheet(FileCommand::Save, window), std::nullopt);
    QCOMPARE(readAll(longName + ".txt"), QByteArray("sheet\r\n"));
    QCOMPARE(namesIn(dir.path()).size(), 3);
  }

  // A write that cannot be done is reported with the path and the system's
  // reason; the remembered name keeps what was confirmed, and what stood in
  // the file's place is left as it was.
  void failures_data() {
    QTest::addColumn<FileCommand>("command");
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("reason");
    for (FileCommand command : {FileCommand::SaveAs, FileCommand::AppendTo}) {
      const char* c = command == FileCommand::SaveAs ? "Save As: " : "Append To: ";
      QTest::newRow(qPrintable(c + QStringLiteral("parent is a file")))
          << command << "parent is a file"
          << "Not a directory";
      QTest::newRow(qPrintable(c + QStringLiteral("folder in place of the file")))
          << command << "folder"
          << "Is a directory";
      QTest::newRow(qPrintable(c + QStringLiteral("link to /dev/full")))
          << command << "full"
          << "No space left on device";
    }
  }
  void failures() {
    QFETCH(FileCommand, command);
    QFETCH(QString, setup);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString parent = dir.filePath(QStringLiteral("parent"));
    writeAll(parent, "a file, not a folder");
    QString name;
    if (setup == "parent is a file") {
      name = parent + "/sheet";
    } else if (setup == "folder") {
      name = dir.filePath(QStringLiteral("sheet"));
      QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("sheet.txt/inside")));
    } else {
      name = dir.filePath(QStringLiteral("full.txt"));
      fs::create_symlink("/dev/full", name.toStdString());
    }
    const QString written = name.endsWith(".txt") ? name : name + ".txt";
    const QStringList namesBefore = namesIn(dir.path());

    SheetWindowState window{twoDigitSheet(), "", 1};
    const auto shown = WriteSheet(command, window, name.toStdString());
    QCOMPARE(shown, failure(written, qPrintable(reason)));
    QCOMPARE(window.rememberedName, name.toStdString());
    // The next "&Save" or "Append" tries the same file again, without asking.
    const FileCommand again = isReplace(command) ? FileCommand::Save : FileCommand::Append;
    QVERIFY(!AsksForFile(again, window));
    QCOMPARE(WriteSheet(again, window), shown);

    QCOMPARE(namesIn(dir.path()), namesBefore);
    QCOMPARE(readAll(parent), QByteArray("a file, not a folder"));
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("sheet.txt/inside"))).isDir() ||
            setup != "folder");
    QVERIFY(fs::is_character_file("/dev/full"));
  }

  // A device is written in place: the file functions never put a regular
  // file where it stood.
  void devices() {
    QCOMPARE(ReplaceFile("/dev/full", "sheet\r\n"), std::string("No space left on device"));
    QCOMPARE(AppendToFile("/dev/full", "sheet\r\n"), std::string("No space left on device"));
    QVERIFY(fs::is_character_file("/dev/full"));

    QTemporaryDir dir;
    const QString null = dir.filePath(QStringLiteral("null.txt"));
    if (::mknod(null.toLocal8Bit().constData(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
      QSKIP("cannot make a device node here");
    }
    SheetWindowState window{twoDigitSheet(), "", 1};
    QCOMPARE(WriteSheet(FileCommand::Save, window, null.toStdString()), std::nullopt);
    QCOMPARE(WriteSheet(FileCommand::Append, window), std::nullopt);
    QVERIFY(fs::is_character_file(null.toStdString()));
    QCOMPARE(namesIn(dir.path()), QStringList{QStringLiteral("null.txt")});
  }

  // A pipe that nobody reads refuses at once, and so does a socket; the
  // program does not wait for a reader, and says that there is none.
  void nothingReads() {
    QTemporaryDir dir;
    const QString pipe = dir.filePath(QStringLiteral("pipe.txt"));
    QCOMPARE(::mkfifo(pipe.toLocal8Bit().constData(), 0666), 0);
    const QString socketPath = dir.filePath(QStringLiteral("socket.txt"));
    const int listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, qPrintable(socketPath), sizeof address.sun_path - 1);
    QCOMPARE(::bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    SheetWindowState window{twoDigitSheet(), "", 1};
    for (const QString& path : {pipe, socketPath}) {
      for (FileCommand command : {FileCommand::SaveAs, FileCommand::AppendTo}) {
        QCOMPARE(WriteSheet(command, window, path.toStdString()),
                 failure(path, "Nothing is reading from this pipe or socket"));
      }
    }
    ::close(listening);
    QVERIFY(fs::is_fifo(pipe.toStdString()));
    QVERIFY(fs::is_socket(socketPath.toStdString()));
  }

  // A write that fails part-way, as on a full disk: a replace leaves the old
  // file whole, an append cuts the file back to its earlier length, and a
  // file the command made is removed again. No temporary file stays behind.
  // A file with a second name is written in place, its old content kept
  // aside and written back: both names show it again, on the same inode. A
  // file made through a dangling link goes, and the link stays.
  void failsPartWay_data() {
    QTest::addColumn<FileCommand>("command");
    QTest::addColumn<int>("before");  // -1: no file
    QTest::addColumn<QString>("setup");
    QTest::newRow("Save over a file") << FileCommand::Save << 50 << "";
    QTest::newRow("Save a new file") << FileCommand::Save << -1 << "";
    QTest::newRow("Append to a file") << FileCommand::Append << 100 << "";
    QTest::newRow("Append a new file") << FileCommand::Append << -1 << "";
    QTest::newRow("Save over a file with a second name")
        << FileCommand::Save << 50 << "second name";
    QTest::newRow("Save over a longer file with a second name")
        << FileCommand::Save << 900 << "second name";
    QTest::newRow("Append to a file with a second name")
        << FileCommand::Append << 100 << "second name";
    QTest::newRow("Save through a dangling link") << FileCommand::Save << -1 << "dangling link";
    QTest::newRow("Append through a dangling link") << FileCommand::Append << -1 << "dangling link";
  }
  void failsPartWay() {
    QFETCH(FileCommand, command);
    QFETCH(int, before);
    QFETCH(QString, setup);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sheet.txt"));
    const QString other = dir.filePath(QStringLiteral("other.txt"));
    QByteArray old;
    for (int i = 0; i < before; ++i) old += char('a' + i % 26);
    if (before >= 0) writeAll(path, old);
    if (setup == "second name") QCOMPARE(::link(qPrintable(path), qPrintable(other)), 0);
    if (setup == "dangling link") fs::create_symlink("other.txt", path.toStdString());
    struct stat statusBefore = {};
    ::lstat(qPrintable(path), &statusBefore);
    const QStringList namesBefore = namesIn(dir.path());
    SheetWindowState window{twoDigitSheet(), "", 1};

    std::optional<Message> shown;
    {
      FileSizeLimit limit(1000);  // part of the sheet fits, the rest fails
      if (!limit.ok()) QSKIP("cannot limit the file size here");
      shown = WriteSheet(command, window, path.toStdString());
    }
    QCOMPARE(shown, failure(path, "File too large"));
    QCOMPARE(namesIn(dir.path()), namesBefore);
    if (before >= 0) QCOMPARE(readAll(path), old);
    if (setup == "second name") {
      QCOMPARE(readAll(other), old);
      struct stat statusAfter = {};
      ::lstat(qPrintable(path), &statusAfter);
      QCOMPARE(statusAfter.st_ino, statusBefore.st_ino);
      QCOMPARE(statusAfter.st_nlink, nlink_t(2));
    }
    if (setup == "dangling link") QVERIFY(fs::is_symlink(path.toStdString()));
  }

  // Old content too large to keep in memory is kept in a temporary file and
  // written back from there when a write in place fails.
  void largeContentWrittenBack() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sheet.txt"));
    const QString other = dir.filePath(QStringLiteral("other.txt"));
    QByteArray old(20 << 20, 'o');
    for (int i = 0; i < old.size(); i += 4096) old[i] = char('a' + (i >> 12) % 26);
    writeAll(path, old);
    QCOMPARE(::link(qPrintable(path), qPrintable(other)), 0);
    SheetWindowState window{std::string(30 << 20, 'n'), "", 1};

    std::optional<Message> shown;
    {
      FileSizeLimit limit(25 << 20);  // the old content fits, the new does not
      if (!limit.ok()) QSKIP("cannot limit the file size here");
      shown = WriteSheet(FileCommand::Save, window, path.toStdString());
    }
    QCOMPARE(shown, failure(path, "File too large"));
    QVERIFY(readAll(path) == old);
    QVERIFY(readAll(other) == old);
    QCOMPARE(namesIn(dir.path()),
             (QStringList{QStringLiteral("other.txt"), QStringLiteral("sheet.txt")}));
  }
};

QTEST_APPLESS_MAIN(FileWritingTest)
#include "file_writing_test.moc"
