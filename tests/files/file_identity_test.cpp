// SPDX-License-Identifier: GPL-3.0-or-later
// "Save" replaces what a file holds and nothing else about it: on real files
// with second names, other owners, symbolic links, locked folders, extended
// attributes, and as a user who may write the file but not its folder. A save
// that cannot be done leaves everything as it was.
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <thread>

#include "file_fixtures.h"
#include "files/sheet_writer.h"

using namespace sumbreeze;
using namespace sumbreeze::test;
namespace fs = std::filesystem;

Q_DECLARE_METATYPE(sumbreeze::FileCommand)

namespace {

constexpr uid_t kNobody = 65534;
constexpr uid_t kOtherUser = 1234;
// A POSIX access list as the system stores it: the owner may read and
// write, user 1234 and the group may read, others nothing.
const char kAccessList[] = "system.posix_acl_access";
QByteArray accessList() {
  QByteArray acl;
  auto add32 = [&acl](std::uint32_t v) { acl.append(reinterpret_cast<const char*>(&v), 4); };
  auto entry = [&](std::uint16_t tag, std::uint16_t permissions, std::uint32_t id) {
    acl.append(reinterpret_cast<const char*>(&tag), 2);
    acl.append(reinterpret_cast<const char*>(&permissions), 2);
    add32(id);
  };
  add32(2);                    // the format's version
  entry(0x01, 6, 0xffffffff);  // the owner
  entry(0x02, 4, kOtherUser);  // user 1234
  entry(0x04, 4, 0xffffffff);  // the group
  entry(0x10, 4, 0xffffffff);  // the mask
  entry(0x20, 0, 0xffffffff);  // others
  return acl;
}

// Longer than the new content, so a file written in place must also be cut.
const QByteArray kOld = "an old sheet, longer than the new one\r\n";

struct stat statusOf(const QString& path) {
  struct stat status = {};
  if (::lstat(path.toLocal8Bit().constData(), &status) != 0) status.st_ino = 0;
  return status;
}

// Runs `work` on a thread of its own that has the user nobody's credentials
// (no supplementary groups, no capabilities), as another user would run the
// program; the rest of the test stays root. Returns false when the thread
// could not become nobody.
bool runAsNobody(const std::function<void()>& work) {
  bool switched = false;
  std::thread([&] {
    // The raw system calls change this thread alone; the C library's
    // wrappers would change every thread of the process.
    switched = ::syscall(SYS_setgroups, 0, nullptr) == 0 &&
               ::syscall(SYS_setresgid, kNobody, kNobody, kNobody) == 0 &&
               ::syscall(SYS_setresuid, kNobody, kNobody, kNobody) == 0;
    if (switched) work();
  }).join();
  return switched;
}

// Sets or clears the immutable flag; false where the file system has none.
bool setImmutable(const QString& path, bool on) {
  QProcess chattr;
  chattr.start(QStringLiteral("chattr"), {on ? QStringLiteral("+i") : QStringLiteral("-i"), path});
  return chattr.waitForFinished() && chattr.exitStatus() == QProcess::NormalExit &&
         chattr.exitCode() == 0;
}

// Clears the immutable flag of what it was given when the test ends, so that
// the temporary folder can go.
class Unlock {
 public:
  ~Unlock() {
    for (const QString& path : paths_) setImmutable(path, false);
  }
  bool lock(const QString& path) {
    if (!setImmutable(path, true)) return false;
    paths_ << path;
    return true;
  }

 private:
  QStringList paths_;
};

// What a case starts from: the name the learner saves to, the file the sheet
// must land in, the file's other names, and the folders whose names must not
// change.
struct Fixture {
  QString name;
  QString file;
  QStringList otherNames;
  QStringList folders;
};

}  // namespace

class FileIdentityTest : public QObject {
  Q_OBJECT

 private:
  // Builds the case `setup` in `dir`; false with a reason to skip it.
  bool build(const QString& setup, const QTemporaryDir& dir, Unlock& unlock, Fixture& fixture,
             QString& skip) {
    const QString folder = dir.path();
    auto path = [&](const char* name) { return dir.filePath(QString::fromLatin1(name)); };
    auto link = [](const QString& target, const QString& at) {
      fs::create_symlink(target.toStdString(), at.toStdString());
    };
    fixture.folders = {folder};
    if (setup == "another owner") {
      fixture.name = fixture.file = path("sheet.txt");
      writeAll(fixture.file, kOld);
      ::chown(fixture.file.toLocal8Bit().constData(), kOtherUser, kOtherUser);
      ::chmod(fixture.file.toLocal8Bit().constData(), 0640);
    } else if (setup == "second name") {
      fixture.name = fixture.file = path("sheet.txt");
      writeAll(fixture.file, kOld);
      fixture.otherNames = {path("other.txt")};
      ::link(fixture.file.toLocal8Bit().constData(), path("other.txt").toLocal8Bit().constData());
    } else if (setup == "link chain") {
      QDir(folder).mkdir(QStringLiteral("sub"));
      fixture.folders << path("sub");
      fixture.name = path("first.txt");
      fixture.file = path("sub/real.txt");
      writeAll(fixture.file, kOld);
      link(QStringLiteral("sub/second.txt"), fixture.name);               // relative
      link(QStringLiteral("../sub/./real.txt"), path("sub/second.txt"));  // relative to sub
    } else if (setup == "dangling link") {
      fixture.name = path("dangle.txt");
      fixture.file = path("gone.txt");
      link(QStringLiteral("gone.txt"), fixture.name);
    } else if (setup == "dangling absolute link") {
      QDir(folder).mkdir(QStringLiteral("sub"));
      fixture.folders << path("sub");
      fixture.name = path("dangle.txt");
      fixture.file = path("sub/made.txt");
      link(fixture.file, fixture.name);
    } else if (setup == "immutable folder") {
      QDir(folder).mkdir(QStringLiteral("locked"));
      fixture.folders = {path("locked")};
      fixture.name = fixture.file = path("locked/sheet.txt");
      writeAll(fixture.file, kOld);
      if (!unlock.lock(path("locked"))) {
        skip = QStringLiteral("this file system cannot make a folder immutable (chattr +i)");
        return false;
      }
    } else if (setup == "extended attribute") {
      fixture.name = fixture.file = path("sheet.txt");
      writeAll(fixture.file, kOld);
      if (::setxattr(fixture.file.toLocal8Bit().constData(), "user.note", "kept", 4, 0) != 0) {
        skip = QStringLiteral("this file system has no user extended attributes");
        return false;
      }
    } else if (setup == "access list") {
      fixture.name = fixture.file = path("sheet.txt");
      writeAll(fixture.file, kOld);
      const QByteArray acl = accessList();
      if (::setxattr(fixture.file.toLocal8Bit().constData(), kAccessList, acl.constData(),
                     std::size_t(acl.size()), 0) != 0) {
        skip = QStringLiteral("this file system has no access lists");
        return false;
      }
    } else if (setup == "folder of another user") {
      // nobody may write the file, not the folder (root's, 0755).
      fixture.name = fixture.file = path("sheet.txt");
      writeAll(fixture.file, kOld);
      ::chmod(fixture.file.toLocal8Bit().constData(), 0666);
    } else if (setup == "shared folder") {
      // A sticky folder everyone writes, like /tmp; the file is root's,
      // writable by all.
      QDir(folder).mkdir(QStringLiteral("shared"));
      ::chmod(path("shared").toLocal8Bit().constData(), 01777);
      fixture.folders = {path("shared")};
      fixture.name = fixture.file = path("shared/sheet.txt");
      writeAll(fixture.file, kOld);
      ::chmod(fixture.file.toLocal8Bit().constData(), 0666);
    }
    return true;
  }

 private slots:
  void initTestCase() {
    if (::geteuid() != 0) QSKIP("these cases make files of other users: run as root");
  }

  // Whatever the path leads to, the sheet lands in the file at the end of
  // its links, every other name of that file shows it, owner, mode and
  // attributes stay, links stay links, and no other name appears or goes.
  // A file with one name is replaced by a new one that takes its owner, mode,
  // user attributes and access list. Where a rename would make a different
  // file (a second name, a locked or foreign folder), the file is written in
  // place and keeps its inode.
  void saveKeepsWhatTheFileIs_data() {
    QTest::addColumn<QString>("setup");
    QTest::addColumn<bool>("asNobody");
    QTest::addColumn<bool>("samePlace");
    QTest::newRow("a file of another owner, mode 0640") << "another owner" << false << false;
    QTest::newRow("a file with a second name") << "second name" << false << true;
    QTest::newRow("a chain of two relative links") << "link chain" << false << false;
    QTest::newRow("a dangling link") << "dangling link" << false << false;
    QTest::newRow("a dangling link into another folder")
        << "dangling absolute link" << false << false;
    QTest::newRow("a folder made immutable") << "immutable folder" << false << true;
    QTest::newRow("a file with a user attribute") << "extended attribute" << false << false;
    QTest::newRow("a file with an access list") << "access list" << false << false;
    QTest::newRow("nobody: a folder nobody may not write")
        << "folder of another user" << true << true;
    QTest::newRow("nobody: root's file in a sticky shared folder")
        << "shared folder" << true << true;
  }
  void saveKeepsWhatTheFileIs() {
    QFETCH(QString, setup);
    QFETCH(bool, asNobody);
    QFETCH(bool, samePlace);
    QTemporaryDir dir;
    ::chmod(dir.path().toLocal8Bit().constData(), 0755);
    Unlock unlock;
    Fixture fixture;
    QString skip;
    if (!build(setup, dir, unlock, fixture, skip)) QSKIP(qPrintable(skip));

    const struct stat before = statusOf(fixture.file);
    const bool existed = before.st_ino != 0;
    QStringList namesBefore;
    for (const QString& folder : fixture.folders) namesBefore << namesIn(folder);
    const auto linkTarget = [&] {
      std::error_code ec;
      return fs::is_symlink(fixture.name.toStdString(), ec)
                 ? fs::read_symlink(fixture.name.toStdString(), ec).string()
                 : std::string();
    };
    const std::string linkBefore = linkTarget();

    SheetWindowState window{"sheet", "", 1};
    std::optional<Message> result = Message{};
    auto save = [&] {
      result = WriteSheet(FileCommand::SaveAs, window, fixture.name.toStdString());
    };
    if (asNobody) {
      QVERIFY(runAsNobody(save));
    } else {
      save();
    }
    QCOMPARE(shown(result), shown(std::nullopt));

    QCOMPARE(readAll(fixture.file), QByteArray("sheet\r\n"));
    for (const QString& other : fixture.otherNames) QCOMPARE(readAll(other), readAll(fixture.file));
    QCOMPARE(linkTarget(), linkBefore);
    const struct stat after = statusOf(fixture.file);
    QVERIFY(S_ISREG(after.st_mode));
    if (existed) {
      QCOMPARE(after.st_uid, before.st_uid);
      QCOMPARE(after.st_gid, before.st_gid);
      QCOMPARE(after.st_mode, before.st_mode);
      QCOMPARE(after.st_nlink, before.st_nlink);
      // Replaced by a new file, or written in place.
      QCOMPARE(after.st_ino == before.st_ino, samePlace);
    }
    QStringList namesAfter;
    for (const QString& folder : fixture.folders) namesAfter << namesIn(folder);
    if (!existed) namesAfter.removeOne(QFileInfo(fixture.file).fileName());
    QCOMPARE(namesAfter, namesBefore);
    if (setup == "extended attribute") {
      char value[16] = {};
      QCOMPARE(::getxattr(fixture.file.toLocal8Bit().constData(), "user.note", value, sizeof value),
               ssize_t(4));
      QCOMPARE(QByteArray(value), QByteArray("kept"));
    }
    if (setup == "access list") {
      QByteArray acl(64, '\0');
      const ssize_t size = ::getxattr(fixture.file.toLocal8Bit().constData(), kAccessList,
                                      acl.data(), std::size_t(acl.size()));
      QCOMPARE(acl.left(int(size)), accessList());
    }
  }

  // What cannot be written is refused with the system's reason, and the file
  // and its folder stay as they were: a read-only file stays read-only even
  // where a rename could replace it, a file nobody may write but not read
  // cannot have its content kept aside, an immutable file refuses both
  // commands, a link loop leads nowhere.
  void refusedWithoutChange_data() {
    QTest::addColumn<FileCommand>("command");
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("reason");
    QTest::newRow("Save, nobody, its read-only file in its own folder")
        << FileCommand::SaveAs << "read only"
        << "Permission denied";
    QTest::newRow("Save, nobody, a file it may write but not read")
        << FileCommand::SaveAs << "write only"
        << "Permission denied";
    QTest::newRow("Save, an immutable file") << FileCommand::SaveAs << "immutable file"
                                             << "Operation not permitted";
    QTest::newRow("Append, an immutable file") << FileCommand::AppendTo << "immutable file"
                                               << "Operation not permitted";
    QTest::newRow("Save, a link to itself") << FileCommand::SaveAs << "loop"
                                            << "Too many levels of symbolic links";
    QTest::newRow("Append, a loop of two links") << FileCommand::AppendTo << "loop of two"
                                                 << "Too many levels of symbolic links";
  }
  void refusedWithoutChange() {
    QFETCH(FileCommand, command);
    QFETCH(QString, setup);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    ::chmod(dir.path().toLocal8Bit().constData(), 0755);
    Unlock unlock;
    const QString name = dir.filePath(QStringLiteral("sheet.txt"));
    const QByteArray old = "old content";
    const bool asNobody = setup == "write only" || setup == "read only";
    if (setup == "read only") {
      ::chown(dir.path().toLocal8Bit().constData(), kNobody, kNobody);
      writeAll(name, old);
      ::chown(name.toLocal8Bit().constData(), kNobody, kNobody);
      ::chmod(name.toLocal8Bit().constData(), 0444);
    } else if (setup == "write only" || setup == "immutable file") {
      writeAll(name, old);
      ::chmod(name.toLocal8Bit().constData(), setup == "write only" ? 0622 : 0644);
      if (setup == "immutable file" && !unlock.lock(name)) {
        QSKIP("this file system cannot make a file immutable (chattr +i)");
      }
    } else if (setup == "loop") {
      fs::create_symlink("sheet.txt", name.toStdString());
    } else {
      fs::create_symlink("other.txt", name.toStdString());
      fs::create_symlink("sheet.txt", dir.filePath(QStringLiteral("other.txt")).toStdString());
    }
    const QStringList namesBefore = namesIn(dir.path());
    const struct stat before = statusOf(name);

    SheetWindowState window{"sheet", "", 1};
    std::optional<Message> result;
    auto write = [&] { result = WriteSheet(command, window, name.toStdString()); };
    if (asNobody) {
      QVERIFY(runAsNobody(write));
    } else {
      write();
    }
    QCOMPARE(shown(result), failure(name, reason));
    QCOMPARE(namesIn(dir.path()), namesBefore);
    const struct stat after = statusOf(name);
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(after.st_mode, before.st_mode);
    if (S_ISREG(after.st_mode)) QCOMPARE(readAll(name), old);
  }
};

QTEST_APPLESS_MAIN(FileIdentityTest)
#include "file_identity_test.moc"
