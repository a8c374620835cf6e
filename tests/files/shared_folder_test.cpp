// SPDX-License-Identifier: GPL-3.0-or-later
// Saving in a sticky folder that anyone may write to (the shared temporary
// folder, a class's shared folder): a link there is followed only when it
// belongs to the saver or to the folder's owner, and a file of another user
// there is not written into; elsewhere, and for the saver's own links, links
// are followed as before. A copy of the old content in the shared
// temporary folder cannot be blocked. The other user is played by making
// files belong to other user ids, which needs root; without it the test is
// skipped.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <cstdlib>

#include "file_fixtures.h"
#include "files/file_writing.h"
#include "files/sheet_writer.h"

using namespace sumbreeze;
using namespace sumbreeze::test;

namespace {

// Nobody's and another unused user id, as other users.
constexpr uid_t kOtherUser = 65534;
constexpr uid_t kFolderOwner = 65533;

const QByteArray kTeachers = "the teacher's own file\n";

const QString kForeignLink = QStringLiteral(
    "The name is a link that another user made in a shared folder: it was not followed, and "
    "nothing was written");
const QString kForeignFile = QStringLiteral(
    "The file belongs to another user and stands in a shared folder: nothing was written into it");

}  // namespace

class SharedFolderTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    if (::geteuid() != 0) QSKIP("making files of other users needs root");
  }

  // The shared folder holds sheet.txt, planted as `planted`; the file the
  // link leads to (target.txt) lies in a private folder of the saver's.
  void plantedNames_data() {
    QTest::addColumn<QString>("planted");
    QTest::addColumn<QString>("folder");  // "sticky" 1777, "open" 0777 without the sticky bit
    QTest::addColumn<bool>("folderOfOther");
    QTest::addColumn<uid_t>("owner");      // of the link or file planted
    QTest::addColumn<QString>("refusal");  // empty: the save goes through
    const QString none;
    QTest::newRow("another user's link") << "link"
                                         << "sticky" << false << kOtherUser << kForeignLink;
    QTest::newRow("another user's dangling link")
        << "dangling"
        << "sticky" << false << kOtherUser << kForeignLink;
    QTest::newRow("another user's link last in a chain of the saver's")
        << "chain"
        << "sticky" << false << kOtherUser << kForeignLink;
    QTest::newRow("another user's file") << "file"
                                         << "sticky" << false << kOtherUser << kForeignFile;
    QTest::newRow("the saver's own link") << "link"
                                          << "sticky" << false << uid_t(0) << none;
    QTest::newRow("the saver's own dangling link") << "dangling"
                                                   << "sticky" << false << uid_t(0) << none;
    QTest::newRow("the saver's own chain") << "chain"
                                           << "sticky" << false << uid_t(0) << none;
    QTest::newRow("the folder owner's link") << "link"
                                             << "sticky" << true << kFolderOwner << none;
    QTest::newRow("the folder owner's file") << "file"
                                             << "sticky" << true << kFolderOwner << none;
    QTest::newRow("another user's link, folder not sticky")
        << "link"
        << "open" << false << kOtherUser << none;
  }
  void plantedNames() {
    QFETCH(QString, planted);
    QFETCH(QString, folder);
    QFETCH(bool, folderOfOther);
    QFETCH(uid_t, owner);
    QFETCH(QString, refusal);
    QTemporaryDir own;
    QTemporaryDir sharedDir;
    const QString shared = sharedDir.path();
    QCOMPARE(::chmod(qPrintable(shared), folder == "sticky" ? 01777 : 0777), 0);
    if (folderOfOther) QCOMPARE(::chown(qPrintable(shared), kFolderOwner, kFolderOwner), 0);
    const QString target = own.filePath(QStringLiteral("target.txt"));
    const QString name = QDir(shared).filePath(QStringLiteral("sheet.txt"));
    if (planted != "dangling") QVERIFY(writeAll(target, kTeachers));
    if (planted == "file") {
      QVERIFY(writeAll(name, kTeachers));
      QCOMPARE(::chown(qPrintable(name), owner, owner), 0);
    } else {
      // A chain: sheet.txt -> step.txt (the saver's, in the shared folder) -> target.
      const QString step = QDir(shared).filePath(QStringLiteral("step.txt"));
      const QString first = planted == "chain" ? step : target;
      QCOMPARE(::symlink(qPrintable(first), qPrintable(name)), 0);
      if (planted == "chain") QCOMPARE(::symlink(qPrintable(target), qPrintable(step)), 0);
      QCOMPARE(::lchown(qPrintable(planted == "chain" ? step : name), owner, owner), 0);
    }
    const QString written = planted == "file" ? name : target;
    const QStringList before = namesIn(shared);

    for (const bool replace : {true, false}) {
      const QByteArray was = QFileInfo::exists(written) ? readAll(written) : QByteArray();
      const auto message =
          RunFileWrite({name.toStdString(), replace ? "new sheet\n" : "more\n", replace});
      if (refusal.isEmpty()) {
        QCOMPARE(shown(message), QStringLiteral("(no message)"));
        QCOMPARE(readAll(written), replace ? QByteArray("new sheet\n") : was + "more\n");
      } else {
        QCOMPARE(shown(message), failure(name, refusal));
        QCOMPARE(QFileInfo::exists(written), planted != "dangling");
        if (planted != "dangling") QCOMPARE(readAll(written), kTeachers);
      }
      QCOMPARE(namesIn(shared), before);
    }
  }

  // A file with a second name in a folder that takes no new file keeps its
  // old content in the temporary folder while it is written in place, under
  // a name nobody can take first: another user who made every name the copy
  // used to get (NAME.sumbreeze-backup, -2 ... -100) blocks nothing. The
  // saver is another user id in a child process, which the folder refuses.
  void aCopyInTheTemporaryFolderCannotBeBlocked() {
    QTemporaryDir temporaryDir;
    QTemporaryDir folderDir;
    const QString temporary = temporaryDir.path();
    const QString folder = folderDir.path();
    QCOMPARE(::chmod(qPrintable(temporary), 01777), 0);
    QCOMPARE(::chmod(qPrintable(folder), 0555), 0);
    QStringList blockers;
    for (int number = 1; number <= 100; ++number) {
      const QString name = QString::fromStdString(
          BackupName(QDir(temporary).filePath("sheet.txt").toStdString(), number));
      QVERIFY(writeAll(name, "blocking\n"));
      QCOMPARE(::chown(qPrintable(name), kFolderOwner, kFolderOwner), 0);
      blockers << QFileInfo(name).fileName();
    }
    blockers.sort();
    const QString path = QDir(folder).filePath(QStringLiteral("sheet.txt"));
    QVERIFY(writeAll(path, kTeachers));
    QCOMPARE(::link(qPrintable(path), qPrintable(QDir(folder).filePath("other.txt"))), 0);
    QCOMPARE(::chown(qPrintable(path), kOtherUser, kOtherUser), 0);

    const pid_t child = ::fork();
    if (child == 0) {
      ::setenv("TMPDIR", qPrintable(temporary), 1);
      if (::setgid(kOtherUser) != 0 || ::setuid(kOtherUser) != 0) ::_exit(2);
      // Before the copy goes: it stands in the temporary folder under the
      // blocked name and twelve more signs.
      bool copySeen = false;
      WriteControl control;
      control.step = [&](WriteStep step) {
        if (step != WriteStep::Commit) return 0;
        const std::string start = BackupName("sheet.txt") + "-";
        for (const QString& name : namesIn(temporary)) {
          const std::string found = name.toStdString();
          copySeen = copySeen || (found.size() == start.size() + 12 && found.rfind(start, 0) == 0 &&
                                  readAll(QDir(temporary).filePath(name)) == kTeachers);
        }
        return 0;
      };
      const auto failure = ReplaceFile(path.toStdString(), "new sheet\n", control);
      if (failure) std::fprintf(stderr, "%s\n", failure->c_str());
      ::_exit(failure ? 1 : copySeen ? 0 : 3);
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0);
    QCOMPARE(readAll(path), QByteArray("new sheet\n"));
    QCOMPARE(namesIn(temporary), blockers);
  }
};

QTEST_APPLESS_MAIN(SharedFolderTest)
#include "shared_folder_test.moc"
