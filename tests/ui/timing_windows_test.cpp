// SPDX-License-Identifier: GPL-3.0-or-later
// The clock, the end of a timed test, the clock-mode commands and Start
// Over, driven through the real app and its windows. The clock is ticked by
// hand (Timer1 is stopped) except where a test waits for real ticks while a
// modal window is open.
#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>
#include <memory>
#include <vector>

#include "clock_fixture.h"
#include "controls.h"
#include "drill/answer_check.h"
#include "modal_answers.h"
#include "ui/app.h"
#include "ui/app_test_access.h"

using sumbreeze::ui::AppTestAccess;

using namespace sumbreeze;
using namespace sumbreeze::test;
using sumbreeze::ui::App;

class TimingWindowsTest : public QObject, ClockFixture {
  Q_OBJECT

 private:
  QAction* action(const char* name) const { return child<QAction>(main(), name); }
  QTimer* timer() const { return child<QTimer>(main(), "Timer1"); }
  // The caption a message box gives a standard button.
  static QString box(QMessageBox::StandardButton which) {
    QMessageBox probe;
    probe.setStandardButtons(which);
    return probe.button(which)->text();
  }

 private slots:
  void init() { startClockApp(); }
  void cleanup() { endClockApp(); }

  void startsCountingDownFromFour() {
    QCOMPARE(clock(), QStringLiteral("4:00"));
    QVERIFY(action("mnuTimer")->isChecked());
    QVERIFY(!action("mnuClock")->isChecked());
    AppTestAccess::tick(*app_);
    QCOMPARE(clock(), QStringLiteral("3:59"));
    ticks(58);
    QCOMPARE(clock(), QStringLiteral("3:01"));
    AppTestAccess::tick(*app_);
    QCOMPARE(clock(), QStringLiteral("3:00"));
  }

  // The 240th tick shows 0:00 and the two messages; ticks while they are open
  // change nothing; Yes restores 4:00 and the counts, and nothing else.
  void timedTestEndsAndStartsOverOnYes() {
    scoreSome();
    QTest::keyClicks(child<QLineEdit>(main(), "txtAnswer"), QStringLiteral("7"));
    const QString problemBefore = problem(main());
    ticks(239);
    QCOMPARE(clock(), QStringLiteral("0:01"));
    QVERIFY(!QApplication::activeModalWidget());

    QString clockBehindFirst, clockBehindSecond;
    ModalAnswers answers(
        {[&](QWidget* modal) {
           checkMessage(modal, QStringLiteral("TIME'S UP!"), QStringLiteral("Check Your Score."),
                        QMessageBox::Warning, QMessageBox::Ok);
           ticks(3);  // no second message, no clock below zero
           clockBehindFirst = clock();
           press(modal, QMessageBox::Ok);
         },
         [&](QWidget* modal) {
           checkMessage(modal, QStringLiteral("Time's Up"), QStringLiteral("START OVER?"),
                        QMessageBox::Question, QMessageBox::Yes | QMessageBox::No);
           ticks(2);
           clockBehindSecond = clock();
           press(modal, QMessageBox::Yes);
         }});
    AppTestAccess::tick(*app_);

    QCOMPARE(answers.answered(), std::size_t(2));
    QCOMPARE(answers.unexpected(), 0);
    QCOMPARE(clockBehindFirst, QStringLiteral("0:00"));
    QCOMPARE(clockBehindSecond, QStringLiteral("0:00"));
    QVERIFY(!app_->ended());
    QCOMPARE(clock(), QStringLiteral("4:00"));
    QCOMPARE(counts(), QStringLiteral("0/0"));
    QCOMPARE(problem(main()), problemBefore);
    QCOMPARE(text(main(), "txtAnswer"), QStringLiteral("7"));
    QVERIFY(action("mnuTimer")->isChecked());
    AppTestAccess::tick(*app_);
    QCOMPARE(clock(), QStringLiteral("3:59"));
  }

  // "START OVER?" has Yes as its default, with the keys on it, in whichever
  // order the desktop lays the buttons out (under GNOME's theme No comes
  // first): Enter answers Yes. Escape and the close box leave the question
  // open, so no key ends the drill by surprise; OK-only messages close on
  // Enter as on Escape.
  void startOverQuestionKeys_data() {
    QTest::addColumn<int>("key");  // pressed on "START OVER?" before Enter
    QTest::addColumn<bool>("closeBox");
    QTest::newRow("Enter") << 0 << false;
    QTest::newRow("Escape, then Enter") << int(Qt::Key_Escape) << false;
    QTest::newRow("the close box, then Enter") << 0 << true;
  }
  void startOverQuestionKeys() {
    QFETCH(int, key);
    QFETCH(bool, closeBox);
    scoreSome();
    ticks(239);
    bool stayedOpen = false;
    QString focused, defaultButton;
    ModalAnswers answers(
        {[](QWidget*) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); },
         [&](QWidget* modal) {
           auto* box = qobject_cast<QMessageBox*>(modal);
           QVERIFY(box);
           defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
           focused = QApplication::focusWidget()
                         ? QApplication::focusWidget()->property("text").toString()
                         : QString();
           if (key) QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
           if (closeBox) modal->close();
           QApplication::processEvents();
           stayedOpen = modal->isVisible() && !app_->ended();
           QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
         }});
    AppTestAccess::tick(*app_);
    QVERIFY(answers.allAnswered());
    QCOMPARE(defaultButton, box(QMessageBox::Yes));
    QCOMPARE(focused, box(QMessageBox::Yes));
    QVERIFY(stayedOpen);
    QVERIFY(!app_->ended());
    QCOMPARE(clock(), QStringLiteral("4:00"));
    QCOMPARE(counts(), QStringLiteral("0/0"));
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
    ModalAnswers answers;
    if (overTheDialog) answers.expect([this](QWidget*) { AppTestAccess::tick(*app_); });
    answers.expect([](QWidget* modal) { press(modal, QMessageBox::Ok); });
    answers.expect([](QWidget* modal) { press(modal, QMessageBox::No); });

    QTimer::singleShot(0, this, [&] {
      if (overTheDialog) {
        action("mnuSetTimer")->trigger();
      } else {
        AppTestAccess::tick(*app_);
      }
    });
    QTimer::singleShot(10000, this, [] { QCoreApplication::exit(1); });  // a hang fails
    const int status = QCoreApplication::exec();
    // Hiding the last window posted a request to quit that the loop left
    // behind; it must not end the modal loops of the tests that follow.
    QCoreApplication::removePostedEvents(qApp, QEvent::Quit);

    QCOMPARE(status, 0);
    QVERIFY(answers.allAnswered());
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
    AppTestAccess::tick(*app_);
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
    AppTestAccess::tick(*app_);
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
    QTest::keyClicks(child<QLineEdit>(main(), "txtAnswer"), QStringLiteral("12"));

    action("mnuReset")->trigger();

    QCOMPARE(counts(), QStringLiteral("0/0"));
    QCOMPARE(clock(), restarted);
    QVERIFY(text(main(), "txtAnswer").isEmpty());
    QCOMPARE(action("mnuClock")->isChecked(), clockMode);
    QCOMPARE(action("mnuTimer")->isChecked(), !clockMode);
    for (const char* name : {"mnuMixem", "mnuSet12", "mnuVertical"}) {
      QVERIFY2(action(name)->isChecked(), name);
    }
    QVERIFY(!timer()->isActive());  // neither started nor stopped
    AppTestAccess::tick(*app_);
    QCOMPARE(clock(), nextTick);
  }

  // Timer1 keeps ticking while a modal window is open: the clock moves by
  // the ticks that came. The test sets Timer1 to tick every 20 ms and waits
  // for two real ticks; MainWindowTest checks the interval of 1000 ms.
  void timerTicksUnderModalWindows_data() {
    QTest::addColumn<QString>("command");
    QTest::newRow("About") << QStringLiteral("mnuAbout");
    QTest::newRow("time-limit dialog") << QStringLiteral("mnuSetTimer");
  }
  void timerTicksUnderModalWindows() {
    QFETCH(QString, command);
    QSignalSpy spy(timer(), &QTimer::timeout);
    ModalAnswers answers({[&spy](QWidget* modal) {
      QVERIFY(QTest::qWaitFor([&spy] { return spy.count() >= 2; }));
      modal->close();
    }});
    timer()->setInterval(20);
    timer()->start();
    action(qPrintable(command))->trigger();
    timer()->stop();

    QVERIFY(answers.allAnswered());
    QVERIFY(spy.count() >= 2);
    const int left = 240 - int(spy.count());
    QCOMPARE(clock(),
             QStringLiteral("%1:%2").arg(left / 60).arg(left % 60, 2, 10, QLatin1Char('0')));
  }
};

QTEST_MAIN(TimingWindowsTest)
#include "timing_windows_test.moc"
