// SPDX-License-Identifier: GPL-3.0-or-later
// NewProblem replayed draw by draw with a scripted source, and one
// statistical check of the program's own source.
#include "drill/problem_generator.h"

#include <QTest>
#include <array>
#include <map>

#include "scripted_random.h"

using namespace sumbreeze;
using sumbreeze::test::ScriptedRandom;

// Each draw is a float from 0 up to but not including 1; the rows show operands as a draw times a
// limit, rounded half to even.
class ProblemGeneratorTest : public QObject {
  Q_OBJECT

 private slots:
  // Each row: the options, the draws, and the problem they must give. The
  // draw count is checked both ways: one draw too many fails in the source,
  // one too few leaves a draw unused.
  void problems_data() {
    QTest::addColumn<bool>("single");
    QTest::addColumn<int>("operation");
    QTest::addColumn<int>("maxNum");
    QTest::addColumn<QString>("drill");  // empty: drill mode off
    // The draws are fed to the scripted source in order, and NewProblem must take all of them and
    // no more.
    QTest::addColumn<std::vector<float>>("draws");
    QTest::addColumn<int>("first");
    QTest::addColumn<QString>("sign");
    QTest::addColumn<int>("second");

    auto row = [](const char* name, bool single, int operation, int maxNum, const char* drill,
                  std::vector<float> draws, int first, const char* sign, int second) {
      QTest::newRow(name) << single << operation << maxNum << QString::fromLatin1(drill) << draws
                          << first << QString::fromLatin1(sign) << second;
    };
    // Operands are the draws times MaxNum, rounded: 0.5 x 12 = 6 and 0.25 x 12 = 3.
    row("addition", true, kAddition, 12, "", {0.5f, 0.25f}, 6, "+", 3);
    row("addition ends of range", true, kAddition, 12, "", {0.0f, 0.99f}, 0, "+", 12);
    // 0.25 x 10 = 2.5 rounds to the even 2, not up to 3.
    row("tie rounds to even", true, kAddition, 10, "", {0.25f, 0.15f}, 2, "+", 2);
    // 0.35f * 10 is 3.5 in single precision (3.4999999... in double): 4, not 3.
    row("product in single precision", true, kAddition, 10, "", {0.35f, 0.35f}, 4, "+", 4);
    row("multiplication", true, kMultiplication, 12, "", {0.75f, 0.5f}, 9, "x", 6);
    // With a drill number both operands are still drawn, and a third draw picks the one the drill
    // number replaces: 0.1 and 0.2 give 1 and 2; 0.51 replaces the first, leaving 7 + 2, while 0.5
    // replaces the second, leaving 1 + 7.
    row("addition drill first place", true, kAddition, 12, "7", {0.1f, 0.2f, 0.51f}, 7, "+", 2);
    row("addition drill second place", true, kAddition, 12, "7", {0.1f, 0.2f, 0.5f}, 1, "+", 7);
    row("multiplication drill", true, kMultiplication, 12, "9", {0.5f, 0.5f, 0.9f}, 9, "x", 6);
    // Subtraction is built from a sum: 0.5 and 0.25 give 6 and 3, and the problem is their sum 9
    // minus 6, so its answer is the second draw's operand.
    row("subtraction", true, kSubtraction, 12, "", {0.5f, 0.25f}, 9, "-", 6);
    row("subtraction largest", true, kSubtraction, 12, "", {0.99f, 0.99f}, 24, "-", 12);
    // In drill mode subtraction draws once: 0.99 of 12 rounds to 12, and 12 + 7 gives 19 - 7.
    row("subtraction drill", true, kSubtraction, 12, "7", {0.99f}, 19, "-", 7);
    row("subtraction drill smallest", true, kSubtraction, 12, "7", {0.0f}, 7, "-", 7);
    // Division draws the quotient from 0 to MaxNum and the divisor as round(r x (MaxNum - 1) + 1):
    // 0.5 gives 6 and 6.5, which rounds to the even 6, so the problem is 36 / 6.
    row("division", true, kDivision, 12, "", {0.5f, 0.5f}, 36, "/", 6);
    row("division divisor from 1", true, kDivision, 12, "", {0.25f, 0.0f}, 3, "/", 1);
    row("division with limit 1", true, kDivision, 1, "", {0.99f, 0.99f}, 1, "/", 1);
    // With limit 0 the divisor formula gives round(0.25) = 0, yet the row expects the divisor 1.
    row("division with limit 0", true, kDivision, 0, "", {0.5f, 0.75f}, 0, "/", 1);
    row("division drill", true, kDivision, 12, "7", {0.5f}, 42, "/", 7);
    // A drill number 0 is replaced by the divisor 1, and the quotient 6 gives 6 / 1.
    row("division drill 0 gives divisor 1", true, kDivision, 12, "0", {0.5f}, 6, "/", 1);
    // Drill text is read as a number and rounded to even, so 2.5 becomes 2.
    row("drill text rounded", true, kDivision, 12, "2.5", {0.5f}, 12, "/", 2);
    // Text that is no number, or too large for a 16-bit integer, acts as the drill number 0.
    row("drill text not a number", true, kSubtraction, 12, "abc", {0.5f}, 6, "-", 0);
    row("drill text too large for 16 bits", true, kSubtraction, 12, "1e9", {0.5f}, 6, "-", 0);
    // In mixed mode a first draw picks the operation as round(r x 3), ignoring the Operation set
    // beforehand: 0.1 gives 0.3 and addition, 0.2 gives 0.6 and subtraction, 0.9 gives 2.7 and
    // division.
    row("mixed draws addition", false, kDivision, 12, "", {0.1f, 0.5f, 0.5f}, 6, "+", 6);
    row("mixed draws subtraction", false, kAddition, 12, "", {0.2f, 0.5f, 0.5f}, 12, "-", 6);
    // 0.5 x 3 = 1.5 rounds to the even 2, which is multiplication.
    row("mixed tie 1.5 gives multiplication", false, kAddition, 12, "", {0.5f, 0.5f, 0.5f}, 6, "x",
        6);
    row("mixed draws division", false, kAddition, 12, "", {0.9f, 0.5f, 0.5f}, 36, "/", 6);
    row("mixed with drill", false, kAddition, 12, "5", {0.9f, 0.5f}, 30, "/", 5);
    // An operation code beyond the four is taken as division.
    row("out-of-range code is division", true, 7, 12, "", {0.5f, 0.5f}, 36, "/", 6);
  }
  void problems() {
    QFETCH(bool, single);
    QFETCH(int, operation);
    QFETCH(int, maxNum);
    QFETCH(QString, drill);
    QFETCH(std::vector<float>, draws);
    QFETCH(int, first);
    QFETCH(QString, sign);
    QFETCH(int, second);

    DrillState state;
    state.SingleOperation = single;
    state.Operation = static_cast<std::int16_t>(operation);
    state.MaxNum = static_cast<std::int16_t>(maxNum);
    if (!drill.isEmpty()) {
      state.range = RangeChoice::Drill;
      state.drillText = drill.toStdString();
    }
    // Left-over text shows that a new problem empties the answer box.
    state.answerText = "left over";
    ScriptedRandom random;
    for (float draw : draws) random.append(draw);

    NewProblem(state, random);

    QCOMPARE(int(state.FirstNum), first);
    QCOMPARE(QString::fromLatin1(OperatorSign(state.Operation)), sign);
    QCOMPARE(int(state.SecondNum), second);
    QCOMPARE(random.remaining(), std::size_t(0));
    QVERIFY(state.answerText.empty());
  }

  // The problem as a screen reader says it.
  void phrase_data() {
    QTest::addColumn<int>("operation");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<QString>("phrase");
    QTest::newRow("addition") << int(kAddition) << 7 << 5 << "7 plus 5";
    QTest::newRow("subtraction") << int(kSubtraction) << 7 << 4 << "7 minus 4";
    QTest::newRow("multiplication") << int(kMultiplication) << 12 << 10 << "12 times 10";
    QTest::newRow("division") << int(kDivision) << 56 << 8 << "56 divided by 8";
    // The phrase also reads an out-of-range code as division.
    QTest::newRow("an out-of-range code is division") << 7 << 0 << 1 << "0 divided by 1";
  }
  void phrase() {
    QFETCH(int, operation);
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(QString, phrase);
    DrillState state;
    state.Operation = static_cast<std::int16_t>(operation);
    state.FirstNum = static_cast<std::int16_t>(first);
    state.SecondNum = static_cast<std::int16_t>(second);
    QCOMPARE(QString::fromStdString(ProblemPhrase(state)), phrase);
  }

  // A problem changes nothing but the problem and the answer box.
  void touchesNothingElse() {
    DrillState state;
    state.MaxNum = 12;
    state.score = {5, 2};
    state.clock = {2, 17};
    state.range = RangeChoice::TypedLimit;
    state.MaxLimit = 40;
    // Three draws cover the mixed mode's choice of operation and two operands, whichever operation
    // is picked.
    ScriptedRandom random{0.5f, 0.5f, 0.5f};
    NewProblem(state, random);
    QCOMPARE(state.score.correct, 5);
    QCOMPARE(state.score.wrong, 2);
    QCOMPARE(state.clock, (ClockDisplay{2, 17}));
    QCOMPARE(state.range, RangeChoice::TypedLimit);
    QCOMPARE(int(state.MaxLimit), 40);
    QVERIFY(!state.SingleOperation);
  }

  // In mixed mode "+" and "/" each come up about 1/6 of the time and "-" and
  // "x" about 1/3; operands 0 and N come up about half as often as the values
  // between. Draws are never 1.
  void mixedModeFrequencies() {
    // A fixed seed makes every run draw the same problems.
    EngineRandom random(20261212);
    DrillState state;
    state.MaxNum = 12;
    constexpr int kProblems = 120000;
    std::array<int, 4> operations{};
    std::map<int, int> addends;
    for (int i = 0; i < kProblems; ++i) {
      NewProblem(state, random);
      ++operations.at(state.Operation);
      // Only addition and multiplication are counted, since both of their operands come straight
      // from round(r x MaxNum); subtraction and division derive one operand from the others.
      if (state.Operation == kAddition || state.Operation == kMultiplication) {
        ++addends[state.FirstNum];
        ++addends[state.SecondNum];
      }
    }
    // round(r x 3) gives the first code for r below 1/6, the middle two for widths of 1/3 each and
    // the last for r from 5/6, hence these shares in code order.
    const std::array<double, 4> expected{1.0 / 6, 1.0 / 3, 1.0 / 3, 1.0 / 6};
    for (int op = 0; op < 4; ++op) {
      const double share = double(operations[op]) / kProblems;
      QVERIFY2(std::abs(share - expected[op]) < 0.01,
               qPrintable(QStringLiteral("operation %1: %2").arg(op).arg(share)));
    }
    // Both ends are reached and nothing outside 0 to 12 appears.
    QCOMPARE(addends.begin()->first, 0);
    QCOMPARE(addends.rbegin()->first, 12);
    // round(r x 12) gives 0 only for r below 1/24, and 12 only from 23/24, half the width of 1/12
    // that each value between gets, so each end should come to about half the mean of the values
    // between.
    double between = 0;
    for (int value = 1; value <= 11; ++value) between += addends[value];
    between /= 11;
    for (int end : {0, 12}) {
      const double ratio = addends[end] / between;
      QVERIFY2(std::abs(ratio - 0.5) < 0.05,
               qPrintable(QStringLiteral("operand %1: ratio %2").arg(end).arg(ratio)));
    }
  }

  void drawsAreBelowOne() {
    EngineRandom random(1);
    for (int i = 0; i < 1'000'000; ++i) {
      // Written as a negation, the test also catches a NaN draw.
      const float r = random.draw();
      if (!(r >= 0.0f && r < 1.0f)) QFAIL("a draw outside 0 <= r < 1");
    }
  }
};

QTEST_APPLESS_MAIN(ProblemGeneratorTest)
#include "problem_generator_test.moc"
