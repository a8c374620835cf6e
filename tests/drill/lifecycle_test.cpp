// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up of the drill state, and Start Over.
#include "drill/lifecycle.h"

#include <QTest>

#include "scripted_random.h"

using namespace sumbreeze;
using sumbreeze::test::ScriptedRandom;

// Both start-up and Start Over draw a problem, so the draws are scripted to make that problem
// known.
class LifecycleTest : public QObject {
  Q_OBJECT

 private slots:
  void startUp() {
    DrillState state;
    ScriptedRandom random{0.9f, 0.5f, 0.25f};  // a division 6 x ... by the mixed draw
    StartUp(state, random);
    // Start-up turns the mixed mode on, sets the timed test to 4:00 and sets the limit to 12.
    QVERIFY(!state.SingleOperation);
    QCOMPARE(int(state.ClockMode), int(kTimedTest));
    QCOMPARE(int(state.MaxLimit), 12);
    QCOMPARE(int(state.MaxNum), 12);
    QCOMPARE(int(state.Minutes), 4);
    QCOMPARE(int(state.Seconds), 0);
    QCOMPARE(int(state.Operation), int(kDivision));
    QCOMPARE(int(state.SecondNum), 4);  // round(0.25 x 11 + 1)
    // In mixed mode the first draw 0.9 picks division; 0.5 of the limit 12 gives the quotient 6,
    // and 6 times the divisor 4 gives 24.
    QCOMPARE(int(state.FirstNum), 24);
    QCOMPARE(state.range, RangeChoice::Limit12);
    QCOMPARE(state.drillText, std::string("1"));
    QCOMPARE(state.clock, (ClockDisplay{4, 0}));
    QCOMPARE(state.score.correct, 0);
    QCOMPARE(random.remaining(), std::size_t(0));
  }

  void startOver_data() {
    QTest::addColumn<int>("clockMode");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<qint64>("shownMinutes");
    QTest::addColumn<qint64>("shownSeconds");
    // In a timed test the clock goes back to the set limit; in clock mode it shows 0:01 whatever
    // limit is set.
    QTest::newRow("timed test, default limit")
        << int(kTimedTest) << 4 << 0 << qint64(4) << qint64(0);
    QTest::newRow("timed test, 2:05") << int(kTimedTest) << 2 << 5 << qint64(2) << qint64(5);
    QTest::newRow("clock shows one second") << int(kClock) << 2 << 5 << qint64(0) << qint64(1);
  }
  void startOver() {
    QFETCH(int, clockMode);
    QFETCH(int, minutes);
    QFETCH(int, seconds);
    QFETCH(qint64, shownMinutes);
    QFETCH(qint64, shownSeconds);

    DrillState state;
    state.ClockMode = static_cast<std::int16_t>(clockMode);
    state.Minutes = static_cast<std::int16_t>(minutes);
    state.Seconds = static_cast<std::int16_t>(seconds);
    state.SingleOperation = true;
    state.Operation = kSubtraction;
    state.MaxNum = 12;
    state.range = RangeChoice::Drill;
    state.drillText = "7";
    state.score = {5, 2};
    state.clock = {1, 33};
    state.answerText = "4";
    // One draw is enough, because subtraction in drill mode draws only the operand that is added
    // to the drill number.
    ScriptedRandom random{0.5f};

    StartOver(state, random);

    // Start Over resets the score, the clock, the problem and the answer box: the score of 5 and 2
    // goes back to 0 and 0.
    QCOMPARE(state.score.correct, 0);
    QCOMPARE(state.score.wrong, 0);
    QCOMPARE(state.clock, (ClockDisplay{shownMinutes, shownSeconds}));
    QCOMPARE(int(state.FirstNum), 13);  // a new drill problem: 6 + 7, minus 7
    QCOMPARE(int(state.SecondNum), 7);
    QVERIFY(state.answerText.empty());
    // No option changes.
    QCOMPARE(int(state.Operation), int(kSubtraction));
    QCOMPARE(state.range, RangeChoice::Drill);
    QCOMPARE(int(state.ClockMode), clockMode);
    QCOMPARE(int(state.Minutes), minutes);
  }
};

QTEST_APPLESS_MAIN(LifecycleTest)
#include "lifecycle_test.moc"
