// SPDX-License-Identifier: GPL-3.0-or-later
// Other programs at the same file: a second copy of the program appending to
// it, another program changing it while it is written in place or after a
// failed append, and what a copy that was killed left in its folder.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <chrono>
#include <thread>

#include "file_fixtures.h"
#include "files/file_writing.h"

using namespace sumbreeze;
using namespace sumbreeze::test;
using namespace std::chrono_literals;

namespace {

const QByteArray kOld = "what the file held\r\n";

// Another open of a file, as another program has it.
class OtherOpen {
 public:
  explicit OtherOpen(const QString& path, int flags = O_RDWR)
      : fd_(::open(path.toLocal8Bit().constData(), flags | O_CLOEXEC)) {}
  ~OtherOpen() {
    if (fd_ >= 0) ::close(fd_);
  }
  int fd() const { return fd_; }

 private:
  int fd_;
};

std::optional<std::string> reason(const char* text) { return std::string(text); }

}  // namespace

class FileSharingTest : public QObject {
  Q_OBJECT

 private slots:
  // A copy that holds the file's lock makes an append wait; one that holds it
  // for three stall limits fails it, and the file stays as it was.
  void appendWaitsForTheLock() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sheet.txt"));
    QVERIFY(writeAll(path, kOld));
    OtherOpen other(path);
    QCOMPARE(::flock(other.fd(), LOCK_EX), 0);
    QCOMPARE(AppendToFile(path.toStdString(), "mine", {nullptr, 300ms, {}, {}, {}, {}}),
             reason("Another program has been writing to the file for 0.9 seconds"));
    QCOMPARE(readAll(path), kOld);

    // Let go meanwhile: the append follows.
    std::thread release([&other] {
      std::this_thread::sleep_for(100ms);
      ::flock(other.fd(), LOCK_UN);
    });
    QCOMPARE(AppendToFile(path.toStdString(), "mine", {nullptr, 5000ms, {}, {}, {}, {}}),
             std::nullopt);
    release.join();
    QCOMPARE(readAll(path), kOld + "mine");
  }

  // Two copies append at once and the first fails part-way: the second waits
  // for the first to let go, the first cuts off only its own bytes, and the
  // second's sheet stays whole after the old content.
  void aFailedAppendCutsOnlyItsOwn() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sheet.txt"));
    QVERIFY(writeAll(path, kOld));
    std::atomic<bool> secondWrote{false};
    std::optional<std::string> secondResult = "(not run)";
    std::thread second;
    WriteControl first;
    first.step = [&](WriteStep step) {
      if (step != WriteStep::Sync) return 0;
      // The first has written its bytes; the second starts and must wait.
      second = std::thread([&] {
        WriteControl own;
        own.step = [&](WriteStep s) {
          if (s == WriteStep::Write) secondWrote = true;
          return 0;
        };
        secondResult = AppendToFile(path.toStdString(), "second sheet\r\n", own);
      });
      std::this_thread::sleep_for(300ms);
      return secondWrote ? 0 : EIO;  // the first fails
    };
    QCOMPARE(AppendToFile(path.toStdString(), "first sheet\r\n", first),
             reason("Input/output error"));
    second.join();
    QCOMPARE(secondResult, std::nullopt);
    QCOMPARE(readAll(path), kOld + "second sheet\r\n");
  }

  // A failed append that cannot be cut off, or after which another program
  // (one that takes no lock) wrote, says that part of the sheet stays.
  // On a file system without locks the reason says so as well.
  void partOfTheSheetStays_data() {
    QTest::addColumn<bool>("otherWrites");
    QTest::addColumn<bool>("locks");
    QTest::addColumn<QString>("reason");
    QTest::newRow("the cut refused") << false << true
                                     << "Input/output error; the file now holds part of the sheet "
                                        "at its end: it could not be cut off (Operation not "
                                        "permitted)";
    QTest::newRow("another program wrote after it")
        << true << true
        << "Input/output error; the file now holds part of the sheet at its end: another program "
           "wrote after it";
    QTest::newRow("another program wrote after it, no locks")
        << true << false
        << "Input/output error; the file now holds part of the sheet at its end: another program "
           "wrote after it (this file system has no locks: another program may have been writing "
           "to the file at the same time)";
  }
  void partOfTheSheetStays() {
    QFETCH(bool, otherWrites);
    QFETCH(bool, locks);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sheet.txt"));
    QVERIFY(writeAll(path, kOld));
    WriteControl control;
    control.step = [&](WriteStep step) -> int {
      if (step == WriteStep::Lock) return locks ? 0 : ENOLCK;
      if (step == WriteStep::Sync) {
        if (otherWrites) {
          OtherOpen other(path, O_WRONLY | O_APPEND);
          [[maybe_unused]] const ssize_t written = ::write(other.fd(), "other", 5);
        }
        return EIO;
      }
      return step == WriteStep::CutBack ? EPERM : 0;
    };
    QCOMPARE(AppendToFile(path.toStdString(), "sheet", control), reason.toStdString());
    QCOMPARE(readAll(path), kOld + "sheet" + (otherWrites ? "other" : ""));
  }

  // Another program shortens or changes a file while it is written in place
  // (it has a second name): a failed save, not a file with a hole reported
  // as saved; the old content comes back, and its copy goes.
  void changedWhileWrittenInPlace_data() {
    QTest::addColumn<int>("cutTo");  // -1: rewritten at the same length
    QTest::newRow("shortened to nothing") << 0;
    QTest::newRow("shortened") << 3;
    QTest::newRow("rewritten in part") << -1;
  }
  void changedWhileWrittenInPlace() {
    QFETCH(int, cutTo);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sheet.txt"));
    QVERIFY(writeAll(path, kOld));
    QCOMPARE(::link(qPrintable(path), qPrintable(dir.filePath(QStringLiteral("other.txt")))), 0);
    const std::string sheet(2000, 's');
    WriteControl control;
    control.step = [&](WriteStep step) {
      if (step != WriteStep::Sync) return 0;
      OtherOpen other(path, O_WRONLY);
      if (cutTo >= 0) {
        [[maybe_unused]] const int cut = ::ftruncate(other.fd(), cutTo);
      } else {
        [[maybe_unused]] const ssize_t put = ::pwrite(other.fd(), "xyz", 3, 100);
      }
      return 0;
    };
    QCOMPARE(ReplaceFile(path.toStdString(), sheet, control),
             reason("Another program changed the file while it was being written"));
    QCOMPARE(readAll(path), kOld);
    QCOMPARE(namesIn(dir.path()),
             (QStringList{QStringLiteral("other.txt"), QStringLiteral("sheet.txt")}));
  }

  // What a copy of the program that was killed left: its temporary files go
  // when the program next saves in that folder, unless another copy is
  // writing one (it holds its lock) or they are another user's; other names
  // stay, and so does the copy of a file's old content.
  void leftoversRemoved() {
    QTemporaryDir dir;
    auto path = [&](const char* name) { return dir.filePath(QString::fromLatin1(name)); };
    for (const char* name : {".sumbreeze-123.tmp", ".sumbreeze-456.tmp", ".sumbreeze-789.tmp",
                             ".sumbreeze-x1.tmp", "notes.tmp", "sheet.txt.sumbreeze-backup"}) {
      QVERIFY(writeAll(path(name), "left"));
    }
    OtherOpen inUse(path(".sumbreeze-456.tmp"));
    QCOMPARE(::flock(inUse.fd(), LOCK_EX), 0);
    const bool root = ::geteuid() == 0;
    if (root) QCOMPARE(::chown(qPrintable(path(".sumbreeze-789.tmp")), 1234, 1234), 0);

    QCOMPARE(ReplaceFile(path("sheet.txt").toStdString(), "sheet"), std::nullopt);
    QStringList expected{".sumbreeze-456.tmp", ".sumbreeze-x1.tmp", "notes.tmp", "sheet.txt",
                         "sheet.txt.sumbreeze-backup"};
    if (root) expected.insert(1, QStringLiteral(".sumbreeze-789.tmp"));
    QCOMPARE(namesIn(dir.path()), expected);

    // Appending cleans up too, once the other copy is done.
    ::flock(inUse.fd(), LOCK_UN);
    QCOMPARE(AppendToFile(path("sheet.txt").toStdString(), "more"), std::nullopt);
    expected.removeOne(QStringLiteral(".sumbreeze-456.tmp"));
    QCOMPARE(namesIn(dir.path()), expected);
  }
};

QTEST_APPLESS_MAIN(FileSharingTest)
#include "file_sharing_test.moc"
