// SPDX-License-Identifier: GPL-3.0-or-later
// The one-second clock tick by tick: the count-down of a timed test with its
// end, the count-up clock, the two mode commands and the answer to "START OVER?".
#include "timing/clock.h"

#include <QTest>
#include <limits>

#include "drill/lifecycle.h"

using namespace sumbreeze;

namespace {

// The extremes of a 64-bit count, used in the rows below to show that a tick never wraps the
// display past either end.
constexpr qint64 kMax = std::numeric_limits<std::int64_t>::max();
constexpr qint64 kMin = std::numeric_limits<std::int64_t>::min();

// Builds a state whose display differs from its 4:00 limit, so each test can tell whether Tick and
// the commands read the display or the limit.
DrillState showing(std::int16_t clockMode, qint64 minutes, qint64 seconds) {
  DrillState state;
  state.ClockMode = clockMode;
  // The limit stays at 4:00 whatever the display shows; tests that need another limit overwrite
  // Minutes and Seconds after this call.
  state.Minutes = 4;
  state.Seconds = 0;
  state.clock = {minutes, seconds};
  return state;
}

}  // namespace

// Each slot ending in _data declares columns and rows, and Qt Test runs the slot of the same name
// once per row, reading the row with QFETCH in column order.
class ClockTest : public QObject {
  Q_OBJECT

 private slots:
  // One tick of the count-down from a given display.
  void countDownOneTick_data() {
    QTest::addColumn<qint64>("minutes");
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<qint64>("nextMinutes");
    QTest::addColumn<qint64>("nextSeconds");
    QTest::addColumn<bool>("timeUp");
    // Keeps each row on one line; the values must follow the addColumn order above, or QFETCH
    // reads the wrong types.
    auto row = [](const char* name, qint64 m, qint64 s, qint64 nm, qint64 ns, bool up) {
      QTest::newRow(name) << m << s << nm << ns << up;
    };
    row("4:00 rolls over to 3:59", 4, 0, 3, 59, false);
    row("3:59 to 3:58", 3, 59, 3, 58, false);
    // A tick that lands on 0 seconds ends the test only when the minutes are 0 or below: 1:00 and
    // 2:00 go on, 0:00 and -1:00 end.
    row("1:00 to 0:59, no end", 1, 0, 0, 59, false);
    row("2:01 to 2:00, no end", 2, 1, 2, 0, false);
    row("1:01 to 1:00, no end", 1, 1, 1, 0, false);
    row("0:01 to 0:00 ends the test", 0, 1, 0, 0, true);
    // 0:00 itself does not end again: the tick goes to -1:59, and the end comes only when the
    // seconds next reach 0.
    row("0:00 goes below zero", 0, 0, -1, 59, false);
    row("-1:01 to -1:00 ends the test", -1, 1, -1, 0, true);
    row("seconds above 59 count down", 1, 90, 1, 89, false);
    // The minutes cannot go below the lowest value, so only the seconds wrap from 0 to 59, and no
    // end is reported.
    row("lowest minutes stay", kMin, 0, kMin, 59, false);
  }
  void countDownOneTick() {
    QFETCH(qint64, minutes);
    QFETCH(qint64, seconds);
    QFETCH(qint64, nextMinutes);
    QFETCH(qint64, nextSeconds);
    QFETCH(bool, timeUp);

    DrillState state = showing(kTimedTest, minutes, seconds);
    const TickOutcome outcome = Tick(state);

    QCOMPARE(state.clock, (ClockDisplay{nextMinutes, nextSeconds}));
    // Checked together with the flag below: endOfTestShowing is set exactly on the tick that
    // returns TimeUp.
    QCOMPARE(outcome == TickOutcome::TimeUp, timeUp);
    QCOMPARE(state.endOfTestShowing, timeUp);
  }

  // A whole test: how many ticks it lasts and where it ends.
  void countDownToTheEnd_data() {
    QTest::addColumn<qint64>("minutes");
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<int>("ticks");
    QTest::addColumn<qint64>("endMinutes");
    QTest::addColumn<qint64>("endSeconds");
    // 4:00 lasts 4 * 60 = 240 ticks, and 2:05 lasts 125.
    QTest::newRow("4:00, the start") << qint64(4) << qint64(0) << 240 << qint64(0) << qint64(0);
    QTest::newRow("2:05") << qint64(2) << qint64(5) << 125 << qint64(0) << qint64(0);
    QTest::newRow("0:45") << qint64(0) << qint64(45) << 45 << qint64(0) << qint64(0);
    // 1:90 reaches 1:00 after 90 ticks without ending, then needs 60 more to reach 0:00, so 150 in
    // all.
    QTest::newRow("1:90 passes 1:00") << qint64(1) << qint64(90) << 150 << qint64(0) << qint64(0);
    // 0:00 steps to -1:59, then runs 59 more ticks to -1:00, so 60 ticks in all.
    QTest::newRow("0:00 ends a minute later")
        << qint64(0) << qint64(0) << 60 << qint64(-1) << qint64(0);
    // At -2:30 the minutes are already below 0, so the first time the seconds reach 0 ends the
    // test, after 30 ticks.
    QTest::newRow("-2:30 ends at once")
        << qint64(-2) << qint64(30) << 30 << qint64(-2) << qint64(0);
  }
  void countDownToTheEnd() {
    QFETCH(qint64, minutes);
    QFETCH(qint64, seconds);
    QFETCH(int, ticks);
    QFETCH(qint64, endMinutes);
    QFETCH(qint64, endSeconds);

    DrillState state = showing(kTimedTest, minutes, seconds);
    // Every tick but the last must be Ticked, and the last must be TimeUp, so an end that comes
    // one tick early or late fails.
    for (int tick = 1; tick < ticks; ++tick) {
      QVERIFY2(Tick(state) == TickOutcome::Ticked, qPrintable(QString("tick %1").arg(tick)));
    }
    QCOMPARE(Tick(state), TickOutcome::TimeUp);
    QCOMPARE(state.clock, (ClockDisplay{endMinutes, endSeconds}));
  }

  // One tick of the count-up clock.
  void countUpOneTick_data() {
    QTest::addColumn<int>("clockMode");
    QTest::addColumn<qint64>("minutes");
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<qint64>("nextMinutes");
    QTest::addColumn<qint64>("nextSeconds");
    auto row = [](const char* name, int mode, qint64 m, qint64 s, qint64 nm, qint64 ns) {
      QTest::newRow(name) << mode << m << s << nm << ns;
    };
    row("05 to 06", kClock, 0, 5, 0, 6);
    // The seconds roll over only from exactly 59; 4:90 on the row below goes to 4:91.
    row("0:59 rolls over to 1:00", kClock, 0, 59, 1, 0);
    row("12:59 to 13:00", kClock, 12, 59, 13, 0);
    // There is no hours field, so the minutes go on past 59.
    row("no hours: 59:59 to 60:00", kClock, 59, 59, 60, 0);
    row("0:00 to 0:01", kClock, 0, 0, 0, 1);
    row("seconds above 59 do not roll over", kClock, 4, 90, 4, 91);
    // A display left below zero by a timed test rolls up through 0:00 like any other minute.
    row("-1:59 to 0:00 after a test ran below zero", kClock, -1, 59, 0, 0);
    // A mode value other than the two named constants also counts up.
    row("any mode but 0 counts up", 1, 2, 17, 2, 18);
    // Seconds already at the highest value stay there rather than overflowing.
    row("highest seconds stay", kClock, 0, kMax, 0, kMax);
    // The minutes cannot go up past the highest value, but the seconds still wrap from 59 to 0.
    row("highest minutes stay", kClock, kMax, 59, kMax, 0);
  }
  void countUpOneTick() {
    QFETCH(int, clockMode);
    QFETCH(qint64, minutes);
    QFETCH(qint64, seconds);
    QFETCH(qint64, nextMinutes);
    QFETCH(qint64, nextSeconds);

    DrillState state = showing(static_cast<std::int16_t>(clockMode), minutes, seconds);
    QCOMPARE(Tick(state), TickOutcome::Ticked);
    QCOMPARE(state.clock, (ClockDisplay{nextMinutes, nextSeconds}));
  }

  void clockNeverEnds() {
    DrillState state = showing(kClock, 0, 1);
    // 2 * 3600 ticks from 0:01 give 7201 seconds, which is 120:01 on the display; no tick on the
    // way ends anything.
    for (int tick = 0; tick < 2 * 3600; ++tick) QCOMPARE(Tick(state), TickOutcome::Ticked);
    QCOMPARE(state.clock, (ClockDisplay{120, 1}));
    QVERIFY(!state.endOfTestShowing);
  }

  // "Clock" and "Timed Test": the mode changes and the counts go to 0, even
  // for the mode already in force; the limit and the display stay, and the
  // next tick runs the other way from where the display stood.
  void chooseClockMode_data() {
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<qint64>("nextSeconds");
    // The display stands at 2:17 in every row, so the next tick shows 2:18 when counting up and
    // 2:16 when counting down.
    QTest::newRow("Clock during a test") << int(kTimedTest) << int(kClock) << qint64(18);
    QTest::newRow("Timed Test while counting up") << int(kClock) << int(kTimedTest) << qint64(16);
    QTest::newRow("Clock again") << int(kClock) << int(kClock) << qint64(18);
    QTest::newRow("Timed Test again") << int(kTimedTest) << int(kTimedTest) << qint64(16);
  }
  void chooseClockMode() {
    QFETCH(int, before);
    QFETCH(int, chosen);
    QFETCH(qint64, nextSeconds);

    // Display 2:17, limit 3:30 and score 6/2 all differ, so the checks below show which of them
    // the command touches.
    DrillState state = showing(static_cast<std::int16_t>(before), 2, 17);
    state.Minutes = 3;
    state.Seconds = 30;
    state.score = {6, 2};
    state.FirstNum = 8;
    state.answerText = "1";

    ChooseClockMode(state, static_cast<std::int16_t>(chosen));

    QCOMPARE(int(state.ClockMode), chosen);
    QCOMPARE(state.score.correct, 0);
    QCOMPARE(state.score.wrong, 0);
    QCOMPARE(state.clock, (ClockDisplay{2, 17}));
    QCOMPARE(int(state.Minutes), 3);
    QCOMPARE(int(state.Seconds), 30);
    QCOMPARE(int(state.FirstNum), 8);
    QCOMPARE(state.answerText, std::string("1"));

    // The first tick after the switch runs in the newly chosen direction from the unchanged
    // display.
    Tick(state);
    QCOMPARE(state.clock, (ClockDisplay{2, nextSeconds}));
  }

  // The mark stands on "Timed Test" exactly while ClockMode is the timed
  // test's value; any other value counts up, so "Clock" carries it.
  void checkedClockMode_data() {
    QTest::addColumn<int>("clockMode");
    QTest::addColumn<int>("checked");
    QTest::newRow("timed test") << int(kTimedTest) << int(kTimedTest);
    QTest::newRow("clock") << int(kClock) << int(kClock);
    QTest::newRow("another true value") << 1 << int(kClock);
    // -32768 is the lowest 16-bit value; like 1, it puts the mark on the clock item.
    QTest::newRow("the smallest value") << -32768 << int(kClock);
  }
  void checkedClockMode() {
    QFETCH(int, clockMode);
    QFETCH(int, checked);
    DrillState state;
    state.ClockMode = static_cast<std::int16_t>(clockMode);
    QCOMPARE(int(CheckedClockMode(state)), checked);
  }

  void timedTestFromTheClockEndsAtZero() {
    // The display is left at 0:45 by the switch, so the timed test ends after 45 ticks rather than
    // at the 4:00 limit.
    DrillState state = showing(kClock, 0, 45);
    ChooseClockMode(state, kTimedTest);
    for (int tick = 1; tick < 45; ++tick) QCOMPARE(Tick(state), TickOutcome::Ticked);
    QCOMPARE(Tick(state), TickOutcome::TimeUp);
    QCOMPARE(state.clock, (ClockDisplay{0, 0}));
  }

  void endOfTestMessages() {
    // Message is compared field by field, so any change to the text, title, icon or buttons fails
    // here.
    QCOMPARE(TimeUpMessage(), (Message{.text = "Check Your Score.",
                                       .title = "TIME'S UP!",
                                       .icon = Message::Icon::Warning,
                                       .buttons = Message::Buttons::Ok}));
    QCOMPARE(StartOverQuestion(), (Message{.text = "START OVER?",
                                           .title = "Time's Up",
                                           .icon = Message::Icon::Question,
                                           .buttons = Message::Buttons::YesNo}));
  }

  // While the two messages are open the clock stands: no second "time is
  // up", no display running on below zero.
  void ticksWaitWhileTheMessagesAreOpen() {
    DrillState state = showing(kTimedTest, 0, 1);
    QCOMPARE(Tick(state), TickOutcome::TimeUp);
    // Once TimeUp is reported, endOfTestShowing holds the display at 0:00, and no further tick
    // reports TimeUp until the answer clears the flag.
    for (int tick = 0; tick < 120; ++tick) QCOMPARE(Tick(state), TickOutcome::Ticked);
    QCOMPARE(state.clock, (ClockDisplay{0, 0}));
    QVERIFY(state.endOfTestShowing);
  }

  // Yes: the limit on the display and the counts at 0, nothing else; the
  // count-down goes on from the limit at the next tick.
  void yesStartsOverAtTheLimit_data() {
    QTest::addColumn<int>("minutes");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<qint64>("nextMinutes");
    QTest::addColumn<qint64>("nextSeconds");
    QTest::newRow("4:00") << 4 << 0 << qint64(3) << qint64(59);
    QTest::newRow("2:05") << 2 << 5 << qint64(2) << qint64(4);
    // A limit of 0:00 restarts at 0:00, and the next tick runs below zero to -1:59.
    QTest::newRow("0:00 runs below zero") << 0 << 0 << qint64(-1) << qint64(59);
  }
  void yesStartsOverAtTheLimit() {
    QFETCH(int, minutes);
    QFETCH(int, seconds);
    QFETCH(qint64, nextMinutes);
    QFETCH(qint64, nextSeconds);

    // The display 0:01 makes the first tick end the test; the limit to restart from is set just
    // after.
    DrillState state = showing(kTimedTest, 0, 1);
    state.Minutes = static_cast<std::int16_t>(minutes);
    state.Seconds = static_cast<std::int16_t>(seconds);
    state.score = {12, 3};
    state.FirstNum = 9;
    state.SecondNum = 4;
    state.Operation = kMultiplication;
    state.answerText = "3";
    state.range = RangeChoice::Limit10;
    state.MaxNum = 10;
    QCOMPARE(Tick(state), TickOutcome::TimeUp);

    // true means the learner chose Yes and the program carries on.
    QVERIFY(StartOverAfterTimeUp(state, true));

    // The display takes the limit's values; every field checked after the counts keeps the value
    // it had before the answer.
    QCOMPARE(state.clock, (ClockDisplay{minutes, seconds}));
    QCOMPARE(state.score.correct, 0);
    QCOMPARE(state.score.wrong, 0);
    QCOMPARE(int(state.FirstNum), 9);
    QCOMPARE(int(state.SecondNum), 4);
    QCOMPARE(int(state.Operation), int(kMultiplication));
    QCOMPARE(state.answerText, std::string("3"));
    QCOMPARE(state.range, RangeChoice::Limit10);
    QCOMPARE(int(state.MaxNum), 10);
    QCOMPARE(int(state.ClockMode), int(kTimedTest));
    QCOMPARE(int(state.Minutes), minutes);
    QVERIFY(!state.endOfTestShowing);

    QCOMPARE(Tick(state), TickOutcome::Ticked);
    QCOMPARE(state.clock, (ClockDisplay{nextMinutes, nextSeconds}));
  }

  void noEndsTheProgram() {
    DrillState state = showing(kTimedTest, 0, 1);
    state.score = {1, 1};
    QCOMPARE(Tick(state), TickOutcome::TimeUp);
    // false on No is what ends the program.
    QVERIFY(!StartOverAfterTimeUp(state, false));
  }

  // A second test after Yes ends as the first did.
  void testsRepeatAfterYes() {
    // With the limit at 0:03, each round lasts three ticks, and Yes must clear endOfTestShowing,
    // or the next round's ticks would stand at 0:00.
    DrillState state = showing(kTimedTest, 0, 3);
    state.Minutes = 0;
    state.Seconds = 3;
    for (int round = 0; round < 3; ++round) {
      QCOMPARE(Tick(state), TickOutcome::Ticked);
      QCOMPARE(Tick(state), TickOutcome::Ticked);
      QCOMPARE(Tick(state), TickOutcome::TimeUp);
      QVERIFY(StartOverAfterTimeUp(state, true));
      QCOMPARE(state.clock, (ClockDisplay{0, 3}));
    }
  }

  // Start Over restarts the display; the clock counts on from it.
  void startOverRestartsTheClock_data() {
    QTest::addColumn<int>("clockMode");
    QTest::addColumn<qint64>("shownSeconds");
    QTest::addColumn<qint64>("nextSeconds");
    QTest::newRow("timed test at 2:05") << int(kTimedTest) << qint64(5) << qint64(4);
    QTest::newRow("clock at 0:01") << int(kClock) << qint64(1) << qint64(2);
  }
  void startOverRestartsTheClock() {
    QFETCH(int, clockMode);
    QFETCH(qint64, shownSeconds);
    QFETCH(qint64, nextSeconds);

    // The display 7:44 differs from the 2:05 limit, so the checks show what StartOver restores in
    // each mode.
    DrillState state = showing(static_cast<std::int16_t>(clockMode), 7, 44);
    state.Minutes = 2;
    state.Seconds = 5;
    state.MaxNum = 12;
    state.score = {4, 4};
    EngineRandom random(7);

    // StartOver takes a random source as well as the state.
    StartOver(state, random);
    // A timed test restarts at the limit's 2 minutes and the clock at 0 minutes; the seconds come
    // from the row: 5 for the limit, 1 for the clock.
    const qint64 minutes = clockMode == kTimedTest ? 2 : 0;
    QCOMPARE(state.clock, (ClockDisplay{minutes, shownSeconds}));
    QCOMPARE(state.score.correct, 0);
    QCOMPARE(state.score.wrong, 0);

    Tick(state);
    QCOMPARE(state.clock, (ClockDisplay{minutes, nextSeconds}));
  }
};

// Runs the slots without creating a QApplication, since nothing here uses widgets.
QTEST_APPLESS_MAIN(ClockTest)
#include "clock_test.moc"
