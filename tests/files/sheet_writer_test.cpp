// SPDX-License-Identifier: GPL-3.0-or-later
// The writer's thread at the program's end: a save asked for before goes on
// and ends within the end limit, one that cannot is put back as it was, and
// one held up in a system call beyond it does not hold up the end. The
// thread never takes the signals that end the program.
#include "files/sheet_writer.h"

#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <thread>

#include "file_fixtures.h"

using namespace sumbreeze;
using namespace sumbreeze::test;
using namespace std::chrono_literals;

// A child process that ends through exit() frees nothing of what the test
// program made before the fork; under LeakSanitizer it turns the leak check
// off (the sanitizer asks this function at the check), so that the child's
// end is judged by what it wrote, not by what it never freed.
namespace {
bool childEndsThroughExit = false;
}
extern "C" int __lsan_is_turned_off() { return childEndsThroughExit ? 1 : 0; }

namespace {

const QByteArray kOld = "the old sheet\r\n";

FileWrite save(const QString& path, std::string bytes) {
  return {path.toStdString(), std::move(bytes), true};
}

// The signals blocked for the writer's thread, from /proc: empty when no
// thread has its name.
QByteArray writerSignalMask() {
  const QDir tasks(QStringLiteral("/proc/self/task"));
  for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    if (readAll(tasks.filePath(task + "/comm")).trimmed() != "sheet writer") continue;
    for (const QByteArray& line : readAll(tasks.filePath(task + "/status")).split('\n')) {
      if (line.startsWith("SigBlk:")) return line.mid(7).trimmed();
    }
  }
  return {};
}

// Steps that take their time: each sleeps `pause`; `begun` and `count` tell
// how many began and ended.
struct SlowSteps {
  WriteStep slow;
  std::chrono::milliseconds pause;
  std::shared_ptr<std::atomic<int>> begun = std::make_shared<std::atomic<int>>(0);
  std::shared_ptr<std::atomic<int>> count = std::make_shared<std::atomic<int>>(0);
  WriteControl control() const {
    WriteControl made;
    made.step = [slow = slow, pause = pause, begun = begun, count = count](WriteStep step) {
      if (step == slow) {
        ++*begun;
        std::this_thread::sleep_for(pause);
        ++*count;
      }
      return 0;
    };
    return made;
  }
};

}  // namespace

class SheetWriterTest : public QObject {
  Q_OBJECT

 private slots:
  void endLimit() { QCOMPARE(kEndLimit, 5000ms); }

  // Writes asked for one after another are written in that order, each told.
  void writesInOrder() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sheet.txt"));
    SheetWriter writer;
    QSignalSpy written(&writer, &SheetWriter::written);
    writer.write(save(path, "first"));
    writer.write({path.toStdString(), "+second", false});
    writer.write({path.toStdString(), "+third", false});
    QTRY_COMPARE(written.count(), 3);
    QCOMPARE(readAll(path), QByteArray("first+second+third"));
    for (const auto& arguments : written) {
      QVERIFY(!arguments.at(0).value<std::optional<Message>>());
    }
  }

  // The program ends while a save is on its way: it goes on, and the writer
  // waits for it before the process ends.
  void aSaveEndsAfterTheEnd() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sheet.txt"));
    QVERIFY(writeAll(path, kOld));
    SlowSteps sync{WriteStep::Sync, 300ms};
    {
      SheetWriter writer(sync.control());
      writer.write(save(path, "new sheet"));
      writer.write({path.toStdString(), "+appended", false});
      writer.finishWithin(10s);
    }
    QCOMPARE(*sync.count, 2);
    QCOMPARE(readAll(path), QByteArray("new sheet+appended"));
  }

  // A save that cannot end within the limit is put back: a file with a
  // second name, written in place piece by piece on a slow disk, has its old
  // content again, and its copy is gone. When the writer returns the putting
  // back may still be going on (on a loaded machine it can take longer than
  // its share of the limit): then the copy beside the file holds the old
  // content.
  void aSaveThatCannotEndIsPutBack() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sheet.txt"));
    QVERIFY(writeAll(path, kOld));
    QCOMPARE(::link(qPrintable(path), qPrintable(dir.filePath(QStringLiteral("other.txt")))), 0);
    const QString backup = QString::fromStdString(BackupName(path.toStdString()));
    SlowSteps pieces{WriteStep::Write, 100ms};
    {
      SheetWriter writer(pieces.control());
      writer.write(save(path, std::string(40 * 256 * 1024, 'n')));  // 40 pieces, 4 s
      QTRY_VERIFY(*pieces.begun > 0);
      writer.finishWithin(500ms);
    }
    QVERIFY2(*pieces.count < 40, qPrintable(QString::number(*pieces.count)));
    // The copy goes only after the old content is back.
    QVERIFY(readAll(backup) == kOld || readAll(path) == kOld);
    QTRY_COMPARE(readAll(path), kOld);
    QTRY_COMPARE(namesIn(dir.path()),
                 (QStringList{QStringLiteral("other.txt"), QStringLiteral("sheet.txt")}));
  }

  // The program ends while a save in place copies the old content aside:
  // the overwrite never begins, the file keeps its old content and nothing
  // is left beside it.
  void noOverwriteBeginsAfterTheEnd() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sheet.txt"));
    QVERIFY(writeAll(path, kOld));
    QCOMPARE(::link(qPrintable(path), qPrintable(dir.filePath(QStringLiteral("other.txt")))), 0);
    SlowSteps backup{WriteStep::Backup, 300ms};
    {
      SheetWriter writer(backup.control());
      writer.write(save(path, "new sheet"));
      QTRY_COMPARE(*backup.begun, 1);
      writer.finishWithin(10s);
    }
    QCOMPARE(*backup.count, 1);
    QCOMPARE(readAll(path), kOld);
    QCOMPARE(namesIn(dir.path()),
             (QStringList{QStringLiteral("other.txt"), QStringLiteral("sheet.txt")}));
  }

  // A save in place cancelled part-way, when less of the new content is left
  // than the old content it would write back, finishes the new content; the
  // end waits for it beyond the end limit, and the file is whole when the
  // writer returns.
  void anOverwriteUnderWayEndsTheShorterWay() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sheet.txt"));
    const QByteArray old(12 * 256 * 1024, 'o');    // 12 pieces
    const std::string sheet(8 * 256 * 1024, 'n');  // 8 pieces, 100 ms each
    QVERIFY(writeAll(path, old));
    QCOMPARE(::link(qPrintable(path), qPrintable(dir.filePath(QStringLiteral("other.txt")))), 0);
    SlowSteps pieces{WriteStep::Write, 100ms};
    {
      SheetWriter writer(pieces.control());
      writer.write(save(path, sheet));
      QTRY_VERIFY(*pieces.begun > 0);
      // Cancelled after about 5 pieces, left at 0.6 s, held until 1.2 s.
      writer.finishWithin(600ms);
    }
    QCOMPARE(*pieces.count, 8);
    QCOMPARE(readAll(path), QByteArray::fromStdString(sheet));
    QCOMPARE(namesIn(dir.path()),
             (QStringList{QStringLiteral("other.txt"), QStringLiteral("sheet.txt")}));
  }

  // The process ends through exit() while a write is on its way (as Qt's X11
  // platform ends it when the X server goes away): the write ends as at
  // Quit before the process is gone. A save in place, a save by rename and
  // an append, each in a child process.
  void exitEndsTheWritesAsQuitDoes_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("in place") << "in place";
    QTest::newRow("by rename") << "rename";
    QTest::newRow("append") << "append";
  }
  void exitEndsTheWritesAsQuitDoes() {
    QFETCH(QString, how);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sheet.txt"));
    QVERIFY(writeAll(path, kOld));
    QStringList names{QStringLiteral("sheet.txt")};
    if (how == "in place") {
      QCOMPARE(::link(qPrintable(path), qPrintable(dir.filePath(QStringLiteral("other.txt")))), 0);
      names.prepend(QStringLiteral("other.txt"));
    }
    const std::string sheet(6 * 256 * 1024, 'n');  // 6 pieces, 50 ms each
    const pid_t child = ::fork();
    if (child == 0) {
      childEndsThroughExit = true;
      SlowSteps pieces{WriteStep::Write, 50ms};
      auto* writer = new SheetWriter(pieces.control());
      writer->write({path.toStdString(), sheet, how != "append"});
      while (*pieces.begun == 0) std::this_thread::sleep_for(1ms);
      std::exit(1);  // the writer is never destroyed
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(readAll(path), how == "append" ? kOld + QByteArray::fromStdString(sheet)
                                            : QByteArray::fromStdString(sheet));
    QCOMPARE(namesIn(dir.path()), names);
  }

  // A save held up in one system call (a sync that takes its time and cannot
  // be interrupted) does not hold up the end: the writer returns while the
  // call goes on. When the call returns at last, the save gives up and the
  // old file stays, with nothing beside it.
  void aBlockedCallDoesNotHoldUpTheEnd() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sheet.txt"));
    QVERIFY(writeAll(path, kOld));
    SlowSteps sync{WriteStep::Sync, 1500ms};
    {
      SheetWriter writer(sync.control());
      writer.write(save(path, "new sheet"));
      QTRY_COMPARE(*sync.begun, 1);
      writer.finishWithin(200ms);
    }
    QCOMPARE(*sync.count, 0);  // still in the call
    QTRY_COMPARE_WITH_TIMEOUT(*sync.count, 1, 10000);
    QTRY_COMPARE(namesIn(dir.path()), QStringList{QStringLiteral("sheet.txt")});
    QCOMPARE(readAll(path), kOld);
  }

  // SIGHUP (1), SIGINT (2) and SIGTERM (15) are blocked on the writer's
  // thread, whatever the thread that asked for the write had.
  void writerTakesNoEndingSignal() {
    QTemporaryDir dir;
    std::atomic<bool> release{false};
    WriteControl control;
    control.step = [&release](WriteStep) {
      while (!release) std::this_thread::sleep_for(1ms);
      return 0;
    };
    SheetWriter writer(control);
    writer.write(save(dir.filePath(QStringLiteral("sheet.txt")), "sheet"));
    QTRY_VERIFY(!writerSignalMask().isEmpty());
    const qulonglong mask = writerSignalMask().toULongLong(nullptr, 16);
    release = true;
    for (const int signal : {SIGHUP, SIGINT, SIGTERM}) {
      QVERIFY2(mask & (1ull << (signal - 1)), qPrintable(QString::number(mask, 16)));
    }
  }
};

QTEST_MAIN(SheetWriterTest)
#include "sheet_writer_test.moc"
