// SPDX-License-Identifier: GPL-3.0-or-later
// The clock, the end of a timed test, the clock-mode commands, the time-limit
// dialog and Start Over, driven through the real app and its windows. The
// clock is ticked by hand (Timer1 is stopped) except where a test waits for
// real ticks while a modal window is open.
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <memory>
#include <vector>

#include "drill/answer_check.h"
#include "modal_answers.h"
#include "test_registry.h"
#include "ui/app.h"
#include "ui/dialogs.h"
#include "ui/main_window.h"
#include "ui/score_window.h"

using namespace sumbreeze;
using sumbreeze::test::ModalAnswers;
using sumbreeze::ui::App;
using sumbreeze::ui::TimeLimitDialog;

namespace {

QMessageBox* asMessageBox(QWidget* modal) { return qobject_cast<QMessageBox*>(modal); }

// Whether a message box shows this text, title, icon and these buttons.
bool shows(QMessageBox* box, const char* text, const char* title, QMessageBox::Icon icon,
           QMessageBox::StandardButtons buttons) {
  return box && box->text() == QLatin1String(text) && box->windowTitle() == QLatin1String(title) &&
         box->icon() == icon && box->standardButtons() == buttons;
}

void click(QMessageBox* box, QMessageBox::StandardButton button) {
  if (box && box->button(button)) box->button(button)->click();
}

// Replaces the text of a box as the learner would: select it all, type.
void retype(QLineEdit* box, const QString& typed) {
  box->selectAll();
  if (typed.isEmpty()) {
    QTest::keyClick(box, Qt::Key_Delete);
  } else {
    QTest::keyClicks(box, typed);
  }
}

}  // namespace

class TimingWindowsTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<EngineRandom> random_;
  std::unique_ptr<App> app_;

  ui::MainWindow* main() const { return app_->mainWindow(); }
  QAction* action(const char* name) const {
    return main()->findChild<QAction*>(QLatin1String(name));
  }
  QLabel* scoreLabel(const char* name) const {
    return app_->scoreWindow()->findChild<QLabel*>(QLatin1String(name));
  }
  // The score window's clock as it reads, "4:00".
  QString clock() const {
    return scoreLabel("lblMinutes")->text() + scoreLabel("lblColon")->text() +
           scoreLabel("lblSeconds")->text();
  }
  QString counts() const {
    return scoreLabel("lblCorrect")->text() + "/" + scoreLabel("lblWrong")->text();
  }
  QString problem() const {
    return main()->lblFirst->text() + main()->lblOperation->text() + main()->lblSecond->text();
  }
  void ticks(int count) {
    for (int i = 0; i < count; ++i) app_->tick();
  }
  void answer(const QString& typed) {
    QTest::keyClicks(main()->txtAnswer, typed);
    QTest::keyClick(main()->txtAnswer, Qt::Key_Return);
  }
  // One right and one wrong answer, so that zeroed counts show.
  void scoreSome() {
    answer(QString::number(TrueAnswer(app_->state())));
    answer(QStringLiteral("99999"));
    QCOMPARE(counts(), QStringLiteral("1/1"));
  }
  static bool centredOnScreen(QWidget* window) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QRect outer = window->frameGeometry();
    return qAbs(outer.center().x() - screen.center().x()) <= 1 &&
           qAbs(outer.center().y() - screen.center().y()) <= 1;
  }

 private slots:
  void init() {
    random_ = std::make_unique<EngineRandom>(20240611u);
    app_ = std::make_unique<App>(random_.get());
    app_->start();
    main()->Timer1->stop();
  }
  void cleanup() {
    app_.reset();
    random_.reset();
  }

  void startsCountingDownFromFour() {
    QCOMPARE(clock(), QStringLiteral("4:00"));
    QVERIFY(action("mnuTimer")->isChecked());
    QVERIFY(!action("mnuClock")->isChecked());
    app_->tick();
    QCOMPARE(clock(), QStringLiteral("3:59"));
    ticks(58);
    QCOMPARE(clock(), QStringLiteral("3:01"));
    app_->tick();
    QCOMPARE(clock(), QStringLiteral("3:00"));
  }

  // The 240th tick shows 0:00 and the two messages; ticks while they are open
  // change nothing; Yes restores 4:00 and the counts, and nothing else.
  void timedTestEndsAndStartsOverOnYes() {
    scoreSome();
    QTest::keyClicks(main()->txtAnswer, QStringLiteral("7"));
    const QString problemBefore = problem();
    ticks(239);
    QCOMPARE(clock(), QStringLiteral("0:01"));
    QVERIFY(!QApplication::activeModalWidget());

    QString clockBehindFirst, clockBehindSecond;
    QMessageBox* first = nullptr;
    ModalAnswers answers({[&](QWidget* modal) {
                            first = asMessageBox(modal);
                            QVERIFY(shows(first, "Check Your Score.", "TIME'S UP!",
                                          QMessageBox::Warning, QMessageBox::Ok));
                            ticks(3);  // no second message, no clock below zero
                            clockBehindFirst = clock();
                            click(first, QMessageBox::Ok);
                          },
                          [&](QWidget* modal) {
                            QMessageBox* box = asMessageBox(modal);
                            QVERIFY(shows(box, "START OVER?", "Time's Up", QMessageBox::Question,
                                          QMessageBox::Yes | QMessageBox::No));
                            ticks(2);
                            clockBehindSecond = clock();
                            click(box, QMessageBox::Yes);
                          }});
    app_->tick();

    QCOMPARE(answers.answered(), std::size_t(2));
    QCOMPARE(answers.unexpected(), 0);
    QCOMPARE(clockBehindFirst, QStringLiteral("0:00"));
    QCOMPARE(clockBehindSecond, QStringLiteral("0:00"));
    QVERIFY(!app_->ended());
    QCOMPARE(clock(), QStringLiteral("4:00"));
    QCOMPARE(counts(), QStringLiteral("0/0"));
    QCOMPARE(problem(), problemBefore);
    QCOMPARE(main()->txtAnswer->text(), QStringLiteral("7"));
    QVERIFY(action("mnuTimer")->isChecked());
    app_->tick();
    QCOMPARE(clock(), QStringLiteral("3:59"));
  }

  // No ends the program at once: every window hidden, every event loop left
  // (the message box's, the time-limit dialog's if it is open, and the main
  // loop), exit status 0.
  void noEndsTheProgram_data() {
    QTest::addColumn<bool>("overTheDialog");
    QTest::newRow("from the main window") << false;
    QTest::newRow("over the time-limit dialog") << true;
  }
  void noEndsTheProgram() {
    QFETCH(bool, overTheDialog);
    ticks(239);
    std::vector<ModalAnswers::Handler> handlers;
    if (overTheDialog) handlers.push_back([this](QWidget*) { app_->tick(); });
    handlers.push_back([](QWidget* modal) { click(asMessageBox(modal), QMessageBox::Ok); });
    handlers.push_back([](QWidget* modal) { click(asMessageBox(modal), QMessageBox::No); });
    ModalAnswers answers(handlers);

    QTimer::singleShot(0, this, [&] {
      if (overTheDialog) {
        action("mnuSetTimer")->trigger();
      } else {
        app_->tick();
      }
    });
    QTimer::singleShot(10000, this, [] { QCoreApplication::exit(1); });  // a hang fails
    const int status = QCoreApplication::exec();
    // Hiding the last window posted a request to quit that the loop left
    // behind; it must not end the modal loops of the tests that follow.
    QCoreApplication::removePostedEvents(qApp, QEvent::Quit);

    QCOMPARE(status, 0);
    QCOMPARE(answers.answered(), handlers.size());
    QCOMPARE(answers.unexpected(), 0);
    QVERIFY(app_->ended());
    QVERIFY(!QApplication::activeModalWidget());
    for (QWidget* window : QApplication::topLevelWidgets()) {
      QVERIFY2(!window->isVisible(), qPrintable(window->objectName()));
    }
  }

  // "Clock" and "Timed Test": the check mark moves, the counts go to 0 (also
  // for the mode in force), the display goes on from where it stood.
  void clockModeCommands() {
    ticks(43);
    QCOMPARE(clock(), QStringLiteral("3:17"));
    scoreSome();

    action("mnuClock")->trigger();
    QVERIFY(action("mnuClock")->isChecked());
    QVERIFY(!action("mnuTimer")->isChecked());
    QCOMPARE(counts(), QStringLiteral("0/0"));
    QCOMPARE(clock(), QStringLiteral("3:17"));
    app_->tick();
    QCOMPARE(clock(), QStringLiteral("3:18"));

    scoreSome();
    action("mnuClock")->trigger();
    QVERIFY(action("mnuClock")->isChecked());
    QCOMPARE(counts(), QStringLiteral("0/0"));

    ticks(42);
    QCOMPARE(clock(), QStringLiteral("4:00"));

    scoreSome();
    action("mnuTimer")->trigger();
    QVERIFY(action("mnuTimer")->isChecked());
    QVERIFY(!action("mnuClock")->isChecked());
    QCOMPARE(counts(), QStringLiteral("0/0"));
    QCOMPARE(clock(), QStringLiteral("4:00"));
    app_->tick();
    QCOMPARE(clock(), QStringLiteral("3:59"));

    scoreSome();
    action("mnuTimer")->trigger();
    QVERIFY(action("mnuTimer")->isChecked());
    QCOMPARE(counts(), QStringLiteral("0/0"));
  }

  // Start Over: counts to 0, a new problem with an empty answer box, the
  // clock restarted (the limit, or 0:01 on the clock); no option changes.
  void startOver_data() {
    QTest::addColumn<bool>("clockMode");
    QTest::addColumn<QString>("restarted");
    QTest::addColumn<QString>("nextTick");
    QTest::newRow("timed test") << false << QStringLiteral("4:00") << QStringLiteral("3:59");
    QTest::newRow("clock") << true << QStringLiteral("0:01") << QStringLiteral("0:02");
  }
  void startOver() {
    QFETCH(bool, clockMode);
    QFETCH(QString, restarted);
    QFETCH(QString, nextTick);
    if (clockMode) action("mnuClock")->trigger();
    ticks(75);
    scoreSome();
    QTest::keyClicks(main()->txtAnswer, QStringLiteral("12"));
    QSignalSpy spy(main()->Timer1, &QTimer::timeout);

    action("mnuReset")->trigger();

    QCOMPARE(counts(), QStringLiteral("0/0"));
    QCOMPARE(clock(), restarted);
    QVERIFY(main()->txtAnswer->text().isEmpty());
    QCOMPARE(action("mnuClock")->isChecked(), clockMode);
    QCOMPARE(action("mnuTimer")->isChecked(), !clockMode);
    for (const char* name : {"mnuMixem", "mnuSet12", "mnuVertical"}) {
      QVERIFY2(action(name)->isChecked(), name);
    }
    QVERIFY(!main()->Timer1->isActive());  // neither started nor stopped
    app_->tick();
    QCOMPARE(clock(), nextTick);
  }

  // The dialog at its first opening: "4" and "00", centred by its outer size.
  // OK stores the limit, hides the dialog, restarts a timed test's clock and
  // zeroes the counts. Reopened, it shows what was typed, where it was left.
  void timeLimitDialogOkAndReopen() {
    ticks(3);
    scoreSome();
    QPointer<TimeLimitDialog> opened;
    ModalAnswers answers({[&](QWidget* modal) {
                            opened = qobject_cast<TimeLimitDialog*>(modal);
                            QVERIFY(opened);
                            QCOMPARE(opened->objectName(), QStringLiteral("frmSetTimer"));
                            QCOMPARE(opened->windowTitle(), QStringLiteral("Set Time Limit"));
                            QCOMPARE(opened->txtMinutes->text(), QStringLiteral("4"));
                            QCOMPARE(opened->txtSeconds->text(), QStringLiteral("00"));
                            QVERIFY(centredOnScreen(opened));
                            retype(opened->txtMinutes, QStringLiteral("2"));
                            retype(opened->txtSeconds, QStringLiteral("5"));
                            opened->move(40, 50);
                            opened->cmdSetTime->click();
                            QVERIFY(!opened->isVisible());
                            // Before the command's own zeroing: the OK did it.
                            QCOMPARE(counts(), QStringLiteral("0/0"));
                          },
                          [&](QWidget* modal) {
                            QCOMPARE(modal, opened.data());
                            QCOMPARE(opened->txtMinutes->text(), QStringLiteral("2"));
                            QCOMPARE(opened->txtSeconds->text(), QStringLiteral("5"));
                            QCOMPARE(opened->pos(), QPoint(40, 50));
                            opened->cmdSetTime->click();
                          }});

    action("mnuSetTimer")->trigger();
    QCOMPARE(answers.answered(), std::size_t(1));
    QVERIFY(app_->timeLimitDialog());
    QVERIFY(!app_->timeLimitDialog()->isVisible());
    QCOMPARE(clock(), QStringLiteral("2:05"));
    QCOMPARE(counts(), QStringLiteral("0/0"));
    ticks(124);
    QCOMPARE(clock(), QStringLiteral("0:01"));

    scoreSome();
    action("mnuSetTimer")->trigger();
    QCOMPARE(answers.answered(), std::size_t(2));
    QCOMPARE(answers.unexpected(), 0);
    QCOMPARE(clock(), QStringLiteral("2:05"));
    QCOMPARE(counts(), QStringLiteral("0/0"));
  }

  // OK in clock mode stores the limit and leaves the running clock alone;
  // the limit shows at the next restart in a timed test.
  void timeLimitOnTheClock() {
    action("mnuClock")->trigger();
    ticks(10);
    QCOMPARE(clock(), QStringLiteral("4:10"));
    ModalAnswers answers({[](QWidget* modal) {
      auto* dialog = qobject_cast<TimeLimitDialog*>(modal);
      QVERIFY(dialog);
      retype(dialog->txtMinutes, QStringLiteral("1"));
      retype(dialog->txtSeconds, QStringLiteral("30"));
      dialog->cmdSetTime->click();
    }});
    action("mnuSetTimer")->trigger();
    QCOMPARE(answers.answered(), std::size_t(1));
    QCOMPARE(clock(), QStringLiteral("4:10"));
    action("mnuReset")->trigger();
    QCOMPARE(clock(), QStringLiteral("0:01"));
    action("mnuTimer")->trigger();
    QCOMPARE(clock(), QStringLiteral("0:01"));
    action("mnuReset")->trigger();
    QCOMPARE(clock(), QStringLiteral("1:30"));
  }

  // The close box stores nothing and destroys the dialog; the command still
  // zeroes the counts; the next opening starts afresh, centred.
  void timeLimitDialogClosedByItsCloseBox() {
    ModalAnswers answers({[](QWidget* modal) {
                            auto* dialog = qobject_cast<TimeLimitDialog*>(modal);
                            QVERIFY(dialog);
                            retype(dialog->txtMinutes, QStringLiteral("9"));
                            dialog->move(30, 20);
                            dialog->close();
                          },
                          [](QWidget* modal) {
                            auto* dialog = qobject_cast<TimeLimitDialog*>(modal);
                            QVERIFY(dialog);
                            QCOMPARE(dialog->txtMinutes->text(), QStringLiteral("4"));
                            QCOMPARE(dialog->txtSeconds->text(), QStringLiteral("00"));
                            QVERIFY(centredOnScreen(dialog));
                            dialog->close();
                          }});
    ticks(5);
    scoreSome();
    action("mnuSetTimer")->trigger();
    QCOMPARE(answers.answered(), std::size_t(1));
    QVERIFY(!app_->timeLimitDialog());
    QCOMPARE(clock(), QStringLiteral("3:55"));
    QCOMPARE(counts(), QStringLiteral("0/0"));
    action("mnuReset")->trigger();
    QCOMPARE(clock(), QStringLiteral("4:00"));  // the limit did not change

    action("mnuSetTimer")->trigger();
    QCOMPARE(answers.answered(), std::size_t(2));
    QCOMPARE(answers.unexpected(), 0);
  }

  // A box that is no time limit: OK stores nothing, tells the learner, and the
  // dialog stays open with what was typed, to be put right.
  void timeLimitDialogRefuses_data() {
    QTest::addColumn<QString>("minutes");
    QTest::addColumn<QString>("seconds");
    auto row = [](const char* name, const char* minutes, const char* seconds) {
      QTest::newRow(name) << QString(minutes) << QString(seconds);
    };
    row("empty", "", "00");
    row("not a number", "abc", "00");
    row("negative", "4", "-5");
    row("too large", "40000", "00");
  }
  void timeLimitDialogRefuses() {
    QFETCH(QString, minutes);
    QFETCH(QString, seconds);
    ticks(2);
    scoreSome();
    ModalAnswers answers({[&](QWidget* modal) {
                            auto* dialog = qobject_cast<TimeLimitDialog*>(modal);
                            QVERIFY(dialog);
                            retype(dialog->txtMinutes, minutes);
                            retype(dialog->txtSeconds, seconds);
                            dialog->cmdSetTime->click();  // the message is answered meanwhile
                            QVERIFY(dialog->isVisible());
                            QCOMPARE(dialog->txtMinutes->text(), minutes);
                            QCOMPARE(dialog->txtSeconds->text(), seconds);
                            QCOMPARE(clock(), QStringLiteral("3:58"));
                            QCOMPARE(counts(), QStringLiteral("1/1"));
                            retype(dialog->txtMinutes, QStringLiteral("3"));
                            retype(dialog->txtSeconds, QStringLiteral("00"));
                            dialog->cmdSetTime->click();
                          },
                          [](QWidget* modal) {
                            QMessageBox* box = asMessageBox(modal);
                            QVERIFY(shows(box,
                                          "Minutes and seconds must be numbers from 0 to 32767.",
                                          "Set Time Limit", QMessageBox::Warning, QMessageBox::Ok));
                            click(box, QMessageBox::Ok);
                          }});
    action("mnuSetTimer")->trigger();
    QCOMPARE(answers.answered(), std::size_t(2));
    QCOMPARE(answers.unexpected(), 0);
    QCOMPARE(clock(), QStringLiteral("3:00"));
  }

  // A test that runs out while the time-limit dialog is open: the messages
  // come over the dialog, and after Yes the dialog is still there, as it was.
  void testEndsWhileTheDialogIsOpen() {
    ticks(239);
    TimeLimitDialog* dialog = nullptr;
    ModalAnswers answers({[&](QWidget* modal) {
                            dialog = qobject_cast<TimeLimitDialog*>(modal);
                            QVERIFY(dialog);
                            retype(dialog->txtMinutes, QStringLiteral("1"));
                            app_->tick();
                            QVERIFY(dialog->isVisible());
                            QCOMPARE(dialog->txtMinutes->text(), QStringLiteral("1"));
                            QCOMPARE(clock(), QStringLiteral("4:00"));
                            dialog->cmdSetTime->click();
                          },
                          [&](QWidget* modal) {
                            QCOMPARE(modal->parentWidget(), dialog);
                            click(asMessageBox(modal), QMessageBox::Ok);
                          },
                          [](QWidget* modal) { click(asMessageBox(modal), QMessageBox::Yes); }});
    action("mnuSetTimer")->trigger();
    QCOMPARE(answers.answered(), std::size_t(3));
    QCOMPARE(answers.unexpected(), 0);
    QCOMPARE(clock(), QStringLiteral("1:00"));
  }

  // Timer1 keeps ticking while a modal window is open: the clock moves by
  // the ticks that came. Waits for one real tick.
  void timerTicksUnderModalWindows_data() {
    QTest::addColumn<QString>("command");
    QTest::newRow("About") << QStringLiteral("mnuAbout");
    QTest::newRow("time-limit dialog") << QStringLiteral("mnuSetTimer");
  }
  void timerTicksUnderModalWindows() {
    QFETCH(QString, command);
    QSignalSpy spy(main()->Timer1, &QTimer::timeout);
    ModalAnswers answers(
        {[](QWidget* modal) { QTimer::singleShot(1500, modal, [modal] { modal->close(); }); }});
    main()->Timer1->start();
    action(qPrintable(command))->trigger();
    main()->Timer1->stop();

    QCOMPARE(answers.answered(), std::size_t(1));
    QVERIFY(spy.count() >= 1);
    const int left = 240 - int(spy.count());
    QCOMPARE(clock(),
             QStringLiteral("%1:%2").arg(left / 60).arg(left % 60, 2, 10, QLatin1Char('0')));
  }
};

SUMBREEZE_TEST(TimingWindowsTest)
#include "timing_windows_test.moc"
