// SPDX-License-Identifier: GPL-3.0-or-later
// A save ended at any moment: a child process saves and is killed (SIGKILL)
// before each step of the write in turn. What it leaves is the old content,
// the new content, or the old content in the copy beside the file: never a
// mix without that copy, never part of a sheet under a name of its own, and
// no temporary file that the next save does not remove. With unnamed
// temporary files where the file system has them, and with named ones as
// where it has not.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <QTest>
#include <filesystem>

#include "file_fixtures.h"
#include "files/file_writing.h"
#include "files/sheet_writer.h"

using namespace sumbreeze;
using namespace sumbreeze::test;

namespace {

// Contents of several pieces, so that a kill comes between them.
QByteArray content(char letter, int size) {
  QByteArray bytes(size, letter);
  for (int i = 0; i < size; i += 1000) bytes[i] = '\n';
  return bytes;
}

bool isTemporary(const QString& name) {
  return name.startsWith(QLatin1String(".sumbreeze-")) && name.endsWith(QLatin1String(".tmp"));
}

// Saves `bytes` to `path` in a child process that kills itself before its
// step number `killAt` (counting from 1). Returns true when it was killed,
// false when it ended the save first.
bool saveKilledAt(const QString& path, const QByteArray& bytes, int killAt, bool named,
                  bool& failed) {
  const pid_t child = ::fork();
  if (child == 0) {
    int steps = 0;
    WriteControl control;
    control.step = [&](WriteStep step) {
      if (named && step == WriteStep::Create) return EOPNOTSUPP;
      if (++steps == killAt) ::kill(::getpid(), SIGKILL);
      return 0;
    };
    const auto failure = ReplaceFile(path.toStdString(), bytes.toStdString(), control);
    ::_exit(failure ? 1 : 0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  failed = WIFEXITED(status) && WEXITSTATUS(status) != 0;
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

}  // namespace

class WriteEndingsTest : public QObject {
  Q_OBJECT

 private slots:
  // The copy of the old content stands beside the file under its name; a
  // name too long for that is cut at a character's start.
  void backupNames_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("name");
    QTest::newRow("first") << "/home/a/sheet.txt" << 1 << "/home/a/sheet.txt.sumbreeze-backup";
    QTest::newRow("second") << "sheet.txt" << 2 << "sheet.txt.sumbreeze-backup-2";
    const QString longName = QString(236, u'a') + QStringLiteral("\u00e9\u00e9.txt");  // 246 bytes
    QTest::newRow("too long") << "/f/" + longName << 1
                              << "/f/" + QString(236, u'a') +
                                     QStringLiteral("\u00e9.sumbreeze-backup");
  }
  void backupNames() {
    QFETCH(QString, path);
    QFETCH(int, number);
    QFETCH(QString, name);
    const std::string made = BackupName(path.toStdString(), number);
    QCOMPARE(QString::fromStdString(made), name);
    QVERIFY(std::filesystem::path(made).filename().string().size() <= 255);
  }

  // A copy of the old content that an earlier save left beside the file:
  // one holding other content than the file is told of in the message the
  // learner sees, whether the save succeeds or fails, and kept; one holding
  // just what the save replaced goes, untold. A save by rename and a save
  // in place alike.
  void anEarlierCopyIsTold_data() {
    QTest::addColumn<bool>("secondName");
    QTest::addColumn<bool>("sameContent");
    QTest::addColumn<bool>("fails");
    for (const bool secondName : {false, true}) {
      const char* how = secondName ? "in place" : "by rename";
      QTest::newRow(qPrintable(QStringLiteral("other content, %1").arg(how)))
          << secondName << false << false;
      QTest::newRow(qPrintable(QStringLiteral("other content, failed, %1").arg(how)))
          << secondName << false << true;
      QTest::newRow(qPrintable(QStringLiteral("the same content, %1").arg(how)))
          << secondName << true << false;
    }
  }
  void anEarlierCopyIsTold() {
    QFETCH(bool, secondName);
    QFETCH(bool, sameContent);
    QFETCH(bool, fails);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sheet.txt"));
    const QString backup = QString::fromStdString(BackupName(path.toStdString()));
    const QByteArray old = "the content before the interrupted save\n";
    QVERIFY(writeAll(path, sameContent ? old : "half new, half old\n"));
    QVERIFY(writeAll(backup, old));
    if (secondName) QCOMPARE(::link(qPrintable(path), qPrintable(dir.filePath("other.txt"))), 0);
    WriteControl control;
    control.step = [fails](WriteStep step) { return fails && step == WriteStep::Sync ? EIO : 0; };
    const auto message = RunFileWrite({path.toStdString(), "new sheet\n", true}, control);
    const QString told = QStringLiteral(
                             "\n\nAn earlier save of this file did not end: the content the "
                             "file had before it is kept in\n") +
                         backup;
    if (sameContent) {
      QCOMPARE(shown(message), QStringLiteral("(no message)"));
    } else if (fails) {
      QCOMPARE(shown(message), failure(path, QStringLiteral("Input/output error") + told));
    } else {
      QCOMPARE(
          shown(message),
          shown(Message{"The test sheet was written to\n" + path.toStdString() + told.toStdString(),
                        "Saved", Message::Icon::Information, Message::Buttons::Ok}));
    }
    QCOMPARE(QFileInfo::exists(backup), !sameContent);
    if (!sameContent) QCOMPARE(readAll(backup), old);
  }

  void killedAtEachStep_data() {
    QTest::addColumn<QString>("setup");
    QTest::addColumn<bool>("named");
    for (const bool named : {false, true}) {
      const QString how = named ? QStringLiteral(", named temporary files") : QString();
      QTest::newRow(qPrintable("a file with one name" + how)) << "one name" << named;
      QTest::newRow(qPrintable("a file with a second name" + how)) << "second name" << named;
      QTest::newRow(qPrintable("a new file" + how)) << "new" << named;
    }
  }
  void killedAtEachStep() {
    QFETCH(QString, setup);
    QFETCH(bool, named);
    const QByteArray old = content('o', 300 * 1024);
    const QByteArray sheet = content('n', 600 * 1024);
    int kills = 0;
    for (int killAt = 1;; ++killAt) {
      QTemporaryDir dir;
      const QString path = dir.filePath(QStringLiteral("sheet.txt"));
      const QString other = dir.filePath(QStringLiteral("other.txt"));
      const QString backup = QString::fromStdString(BackupName(path.toStdString()));
      if (setup != "new") QVERIFY(writeAll(path, old));
      if (setup == "second name") QCOMPARE(::link(qPrintable(path), qPrintable(other)), 0);

      bool failed = false;
      const bool killed = saveKilledAt(path, sheet, killAt, named, failed);
      QVERIFY(!failed);
      const QString at = QStringLiteral("killed before step %1").arg(killAt);

      // What a person finds.
      const bool hasBackup = QFileInfo::exists(backup);
      const QByteArray found = QFileInfo::exists(path) ? readAll(path) : QByteArray("(none)");
      if (hasBackup) QVERIFY2(readAll(backup) == old, qPrintable(at));
      if (setup == "new") {
        QVERIFY2(found == "(none)" || found == sheet, qPrintable(at));
      } else if (!hasBackup) {
        QVERIFY2(found == old || found == sheet, qPrintable(at));
      }
      if (setup == "second name") QVERIFY2(readAll(other) == found, qPrintable(at));
      QVERIFY2(!hasBackup || setup == "second name", qPrintable(at));
      for (const QString& name : namesIn(dir.path())) {
        QVERIFY2(name == "sheet.txt" || name == "other.txt" ||
                     name == QFileInfo(backup).fileName() || (named && isTemporary(name)),
                 qPrintable(at + ": " + name));
      }

      // The next save removes what the killed one left of its own, and keeps
      // the copy of the old content, telling where it is; a copy that holds
      // just what the file held (the kill came before the file changed)
      // goes with the save that replaced that content.
      const bool kept = hasBackup && found != old;
      std::string told;
      WriteControl next;
      next.notice = [&told](const std::string& notice) { told += notice; };
      QCOMPARE(ReplaceFile(path.toStdString(), "next", next), std::nullopt);
      QCOMPARE(readAll(path), QByteArray("next"));
      for (const QString& name : namesIn(dir.path()))
        QVERIFY2(!isTemporary(name), qPrintable(name));
      if (kept) QVERIFY(readAll(backup) == old);
      QCOMPARE(QFileInfo::exists(backup), kept);
      QCOMPARE(told.find(backup.toStdString()) != std::string::npos, kept);

      if (!killed) break;
      ++kills;
    }
    // Every step was ended once: creating, copying aside, three pieces,
    // syncing, committing, as the path has them.
    QVERIFY2(kills >= 4, qPrintable(QString::number(kills)));
  }
};

QTEST_APPLESS_MAIN(WriteEndingsTest)
#include "write_endings_test.moc"
