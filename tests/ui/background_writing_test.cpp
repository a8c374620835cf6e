// SPDX-License-Identifier: GPL-3.0-or-later
// Saving never stops the windows: while a file is being written (here to a
// pipe whose reader takes nothing) answers are still judged, the write gives
// up with a message after the stall limit without progress, a reader that
// goes away is a failed save rather than a dead program, and quitting
// meanwhile hides every window at once while the save goes on.
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <chrono>
#include <thread>

#include "controls.h"
#include "drill/random_source.h"
#include "files/sheet_writer.h"
#include "modal_answers.h"
#include "save_dialog.h"
#include "ui/app.h"
#include "ui/app_test_access.h"

using sumbreeze::ui::AppTestAccess;

using namespace sumbreeze;
using namespace sumbreeze::test;
using namespace std::chrono_literals;

namespace {

// A named pipe with a reader of its own that reads nothing, until closed.
class StuckPipe {
 public:
  explicit StuckPipe(const QString& path) : path_(path) {
    if (::mkfifo(path.toLocal8Bit().constData(), 0600) == 0) {
      reader_ = ::open(path.toLocal8Bit().constData(), O_RDONLY | O_NONBLOCK);
    }
  }
  ~StuckPipe() { closeReader(); }
  bool ready() const { return reader_ >= 0; }
  // The bytes written into the pipe and not read.
  int waiting() const {
    int bytes = 0;
    return reader_ >= 0 && ::ioctl(reader_, FIONREAD, &bytes) == 0 ? bytes : 0;
  }
  void closeReader() {
    if (reader_ >= 0) ::close(reader_);
    reader_ = -1;
  }
  // Reads everything until the writer closes its end; the bytes read.
  std::size_t readToTheEnd() {
    std::size_t total = 0;
    char buffer[65536];
    for (;;) {
      const ssize_t n = ::read(reader_, buffer, sizeof buffer);
      if (n > 0) {
        total += std::size_t(n);
      } else if (n == 0) {
        return total;
      } else if (errno == EAGAIN) {
        pollfd ready{reader_, POLLIN, 0};
        ::poll(&ready, 1, 100);
      } else if (errno != EINTR) {
        return total;
      }
    }
  }

 private:
  QString path_;
  int reader_ = -1;
};

// A sheet larger than a pipe holds (64 KiB), typed into the output window:
// 300 KiB, and the CR LF that ends every file.
constexpr std::size_t kBigSheetBytes = 300 * 1024 + 2;
QMainWindow* bigSheet(ui::App& app) {
  choose(mainWindow(app), "mnuPrint");
  QMainWindow* output = outputWindow(app);
  child<QPlainTextEdit>(output, "txtText")->setPlainText(QString(300 * 1024, QLatin1Char('7')));
  return output;
}

}  // namespace

class BackgroundWritingTest : public QObject {
  Q_OBJECT

 private slots:
  void windowsAnswerWhileAPipeTakesNothing() {
    QTemporaryDir dir;
    StuckPipe pipe(dir.filePath(QStringLiteral("pipe.txt")));
    QVERIFY(pipe.ready());
    EngineRandom random(5);
    auto app = startApp(random);
    AppTestAccess::setStallLimit(*app, 1500ms);
    QMainWindow* output = bigSheet(*app);
    QString reason;
    ModalAnswers answers(
        {typeName(dir.filePath(QStringLiteral("pipe.txt"))), [&reason](QWidget* modal) {
           auto* box = qobject_cast<QMessageBox*>(modal);
           QVERIFY(box);
           QCOMPARE(box->windowTitle(), QStringLiteral("Save Failed"));
           reason = box->text();
           box->button(QMessageBox::Ok)->click();
         }});
    QElapsedTimer clock;
    clock.start();
    choose(output, "mnuSaveAs");
    // The command has returned while the write waits on the pipe: the save
    // dialog was answered, and no message yet.
    QCOMPARE(answers.answered(), std::size_t(1));
    QTRY_VERIFY(pipe.waiting() > 0);

    // Meanwhile the drill goes on.
    answer(mainWindow(*app), QStringLiteral("999"));
    QCOMPARE(text(scoreWindow(*app), "lblWrong"), QStringLiteral("1"));
    AppTestAccess::tick(*app);
    QCOMPARE(clockText(scoreWindow(*app)), QStringLiteral("3:59"));
    QCOMPARE(answers.answered(), std::size_t(1));

    QTRY_VERIFY_WITH_TIMEOUT(answers.allAnswered(), 10000);
    QVERIFY2(clock.elapsed() >= 1500, qPrintable(QString::number(clock.elapsed())));
    QVERIFY2(reason.endsWith(QLatin1String("stopped reading: it took nothing for 1.5 seconds")),
             qPrintable(reason));
  }

  void aReaderThatGoesAwayIsAFailedSave() {
    QTemporaryDir dir;
    StuckPipe pipe(dir.filePath(QStringLiteral("pipe.txt")));
    QVERIFY(pipe.ready());
    EngineRandom random(6);
    auto app = startApp(random);
    QMainWindow* output = bigSheet(*app);
    QString reason;
    ModalAnswers answers(
        {typeName(dir.filePath(QStringLiteral("pipe.txt"))), [&reason](QWidget* modal) {
           reason = qobject_cast<QMessageBox*>(modal)->text();
           modal->close();
         }});
    choose(output, "mnuSaveAs");
    QTRY_VERIFY(pipe.waiting() > 0);  // the write has begun
    pipe.closeReader();
    QTRY_VERIFY(answers.allAnswered());
    QVERIFY2(reason.contains(QLatin1String("Broken pipe")), qPrintable(reason));
    QVERIFY(!app->ended());
  }

  // Quitting while a save waits on the pipe hides every window at once; the
  // save goes on, with no message, and the app waits for it as it goes: a
  // reader that reads only now gets the whole sheet.
  void quittingHidesTheWindowsAndFinishesTheSave() {
    QTemporaryDir dir;
    StuckPipe pipe(dir.filePath(QStringLiteral("pipe.txt")));
    QVERIFY(pipe.ready());
    EngineRandom random(7);
    auto app = startApp(random);
    QMainWindow* output = bigSheet(*app);
    ModalAnswers answers({typeName(dir.filePath(QStringLiteral("pipe.txt")))});
    choose(output, "mnuSaveAs");
    QVERIFY(answers.allAnswered());
    QTRY_VERIFY(pipe.waiting() > 0);

    choose(mainWindow(*app), "mnuQuit");
    QVERIFY(app->ended());
    for (QWidget* window : QApplication::topLevelWidgets()) {
      QVERIFY2(!window->isVisible(), qPrintable(window->objectName()));
    }
    std::size_t received = 0;
    std::thread reader([&] { received = pipe.readToTheEnd(); });
    QElapsedTimer clock;
    clock.start();
    app.reset();
    reader.join();
    QCOMPARE(received, kBigSheetBytes);
    // Within the end limit; it took a moment.
    QVERIFY2(clock.elapsed() < kEndLimit.count(), qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(answers.unexpected(), 0);  // and no message about it
  }
};

QTEST_MAIN(BackgroundWritingTest)
#include "background_writing_test.moc"
