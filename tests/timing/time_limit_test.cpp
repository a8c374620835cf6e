// SPDX-License-Identifier: GPL-3.0-or-later
// The OK of the time-limit dialog: what it stores, what it refuses, and what
// it does to the clock display and the counts.
#include "timing/time_limit.h"

#include <QTest>

#include "timing/clock.h"

using namespace sumbreeze;

namespace {

DrillState running(std::int16_t clockMode) {
  DrillState state;
  state.ClockMode = clockMode;
  state.Minutes = 4;
  state.Seconds = 0;
  state.clock = {1, 33};
  state.score = {7, 3};
  return state;
}

}  // namespace

class TimeLimitTest : public QObject {
  Q_OBJECT

 private slots:
  void dialogStartsAtFourMinutes() {
    const TimeLimitDialogState dialog;
    QCOMPARE(dialog.minutesText, std::string("4"));
    QCOMPARE(dialog.secondsText, std::string("00"));
  }

  // Texts that make a time limit: each box a number that rounds, halves to
  // even, to a whole number from 0 to 32767.
  void storesTheLimit_data() {
    QTest::addColumn<QString>("minutesText");
    QTest::addColumn<QString>("secondsText");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<int>("seconds");
    auto row = [](const char* name, const char* m, const char* s, int minutes, int seconds) {
      QTest::newRow(name) << QString(m) << QString(s) << minutes << seconds;
    };
    row("the start texts", "4", "00", 4, 0);
    row("2 minutes 5 seconds", "2", "5", 2, 5);
    row("seconds above 59 stay as typed", "1", "90", 1, 90);
    row("halves to even", "4.5", "5.5", 4, 6);
    row("fractions to the nearest", "2.51", "0.49", 3, 0);
    row("no time at all", "0", "0", 0, 0);
    row("the largest", "32767", "32767", 32767, 32767);
    row("just under the largest rounds down", "32767.4", "0", 32767, 0);
    row("blanks around, plus sign, exponent", "  +3 ", "1e1", 3, 10);
    row("minus zero is zero", "-0", "-0.4", 0, 0);
    row("leading zeros", "007", "09", 7, 9);
  }
  void storesTheLimit() {
    QFETCH(QString, minutesText);
    QFETCH(QString, secondsText);
    QFETCH(int, minutes);
    QFETCH(int, seconds);

    DrillState state = running(kTimedTest);
    const DialogOutcome outcome =
        ConfirmTimeLimit(state, {minutesText.toStdString(), secondsText.toStdString()});

    QCOMPARE(outcome, (DialogOutcome{.message = std::nullopt, .closes = true}));
    QCOMPARE(int(state.Minutes), minutes);
    QCOMPARE(int(state.Seconds), seconds);
    QCOMPARE(state.clock, (ClockDisplay{minutes, seconds}));
  }

  // Texts that are no time limit: nothing is stored, nothing changes, and
  // the learner is told.
  void refusesWhatIsNoTimeLimit_data() {
    QTest::addColumn<QString>("minutesText");
    QTest::addColumn<QString>("secondsText");
    auto row = [](const char* name, const char* m, const char* s) {
      QTest::newRow(name) << QString(m) << QString(s);
    };
    row("empty minutes", "", "00");
    row("empty seconds", "4", "");
    row("only blanks", "  ", "00");
    row("a word", "four", "00");
    row("a number and more", "4", "30s");
    row("two numbers", "4 5", "00");
    row("a comma for the point", "4,5", "00");
    row("hexadecimal", "0x10", "00");
    row("negative minutes", "-1", "00");
    row("negative seconds", "4", "-30");
    row("rounds to -1", "-0.6", "00");
    row("one past the largest", "32768", "00");
    row("the largest and a half rounds up to even", "32767.5", "00");
    row("a huge number", "4", "1e10");
    row("too large for any number", "1e999", "00");
    row("both wrong", "x", "y");
  }
  void refusesWhatIsNoTimeLimit() {
    QFETCH(QString, minutesText);
    QFETCH(QString, secondsText);

    for (std::int16_t mode : {kTimedTest, kClock}) {
      DrillState state = running(mode);
      const DialogOutcome outcome =
          ConfirmTimeLimit(state, {minutesText.toStdString(), secondsText.toStdString()});

      QVERIFY(!outcome.closes);  // the dialog stays open with what was typed
      QCOMPARE(outcome.message,
               (Message{.text = "Minutes and seconds must be numbers from 0 to 32767.",
                        .title = "Set Time Limit",
                        .icon = Message::Icon::Warning,
                        .buttons = Message::Buttons::Ok}));
      QCOMPARE(int(state.Minutes), 4);
      QCOMPARE(int(state.Seconds), 0);
      QCOMPARE(state.clock, (ClockDisplay{1, 33}));
      QCOMPARE(state.score.correct, 7);
      QCOMPARE(state.score.wrong, 3);
    }
  }

  // In a timed test the display restarts at the new limit; on the clock it
  // is left alone until the next restart. The counts go to 0 in both.
  void whatTheOkRestarts_data() {
    QTest::addColumn<int>("clockMode");
    QTest::addColumn<qint64>("shownMinutes");
    QTest::addColumn<qint64>("shownSeconds");
    QTest::newRow("timed test") << int(kTimedTest) << qint64(2) << qint64(5);
    QTest::newRow("clock") << int(kClock) << qint64(1) << qint64(33);
  }
  void whatTheOkRestarts() {
    QFETCH(int, clockMode);
    QFETCH(qint64, shownMinutes);
    QFETCH(qint64, shownSeconds);

    DrillState state = running(static_cast<std::int16_t>(clockMode));
    state.FirstNum = 6;
    state.answerText = "5";
    QVERIFY(!ConfirmTimeLimit(state, {"2", "5"}).message);

    QCOMPARE(int(state.Minutes), 2);
    QCOMPARE(int(state.Seconds), 5);
    QCOMPARE(state.clock, (ClockDisplay{shownMinutes, shownSeconds}));
    QCOMPARE(state.score.correct, 0);
    QCOMPARE(state.score.wrong, 0);
    QCOMPARE(int(state.ClockMode), clockMode);
    QCOMPARE(int(state.FirstNum), 6);
    QCOMPARE(state.answerText, std::string("5"));
  }

  void theCommandZeroesTheCounts() {
    DrillState state = running(kClock);
    FinishSetTimer(state);
    QCOMPARE(state.score.correct, 0);
    QCOMPARE(state.score.wrong, 0);
    QCOMPARE(state.clock, (ClockDisplay{1, 33}));
    QCOMPARE(int(state.Minutes), 4);
  }

  // A limit of 0:00 is allowed: the display runs on to -1:59 and the test
  // ends a minute later, on -1:00.
  void noTimeAtAllEndsAMinuteLater() {
    DrillState state = running(kTimedTest);
    QVERIFY(!ConfirmTimeLimit(state, {"0", "00"}).message);
    QCOMPARE(state.clock, (ClockDisplay{0, 0}));
    QCOMPARE(Tick(state), TickOutcome::Ticked);
    QCOMPARE(state.clock, (ClockDisplay{-1, 59}));
    for (int tick = 2; tick < 60; ++tick) QCOMPARE(Tick(state), TickOutcome::Ticked);
    QCOMPARE(Tick(state), TickOutcome::TimeUp);
    QCOMPARE(state.clock, (ClockDisplay{-1, 0}));
  }
};

QTEST_APPLESS_MAIN(TimeLimitTest)
#include "time_limit_test.moc"
