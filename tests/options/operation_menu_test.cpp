// SPDX-License-Identifier: GPL-3.0-or-later
// The five operation commands: what each writes, the check mark it leads to,
// the zeroed score and the new problem, replayed draw by draw.
#include "options/operation_menu.h"

#include <QTest>
#include <vector>

#include "drill/problem_generator.h"
#include "scripted_random.h"

using namespace sumbreeze;
using sumbreeze::test::ScriptedRandom;

Q_DECLARE_METATYPE(sumbreeze::OperationChoice)

class OperationMenuTest : public QObject {
  Q_OBJECT

 private slots:
  // Each row starts from a drill in progress (a score, a running clock, a
  // typed answer, some other range) and chooses one item; `before` is the
  // item checked before, so rows that repeat the checked item run it again.
  void choose_data() {
    QTest::addColumn<OperationChoice>("before");
    QTest::addColumn<OperationChoice>("choice");
    QTest::addColumn<std::vector<float>>("draws");
    QTest::addColumn<bool>("single");
    QTest::addColumn<int>("first");
    QTest::addColumn<QString>("sign");
    QTest::addColumn<int>("second");

    using C = OperationChoice;
    auto row = [](const char* name, C before, C choice, std::vector<float> draws, bool single,
                  int first, const char* sign, int second) {
      QTest::newRow(name) << before << choice << draws << single << first
                          << QString::fromLatin1(sign) << second;
    };
    // Mixed mode draws the operation afresh: 3 x 0.1 rounds to 0, addition.
    row("mix after division draws the operation", C::Division, C::Mixed, {0.1f, 0.5f, 0.25f}, false,
        6, "+", 3);
    row("mix again draws again", C::Mixed, C::Mixed, {0.9f, 0.5f, 0.5f}, false, 36, "/", 6);
    row("addition", C::Mixed, C::Addition, {0.5f, 0.25f}, true, 6, "+", 3);
    row("subtraction", C::Multiplication, C::Subtraction, {0.5f, 0.25f}, true, 9, "-", 6);
    row("multiplication", C::Addition, C::Multiplication, {0.75f, 0.5f}, true, 9, "x", 6);
    row("division", C::Mixed, C::Division, {0.5f, 0.5f}, true, 36, "/", 6);
    row("division again", C::Division, C::Division, {0.25f, 0.0f}, true, 3, "/", 1);
  }
  void choose() {
    QFETCH(OperationChoice, before);
    QFETCH(OperationChoice, choice);
    QFETCH(std::vector<float>, draws);
    QFETCH(bool, single);
    QFETCH(int, first);
    QFETCH(QString, sign);
    QFETCH(int, second);

    DrillState state;
    state.MaxNum = 12;
    state.MaxLimit = 30;
    state.range = RangeChoice::TypedLimit;
    state.ClockMode = kTimedTest;
    ScriptedRandom setUp{0.5f, 0.5f, 0.5f};
    ChooseOperation(state, setUp, before);
    QCOMPARE(CheckedOperation(state), before);
    state.score = {5, 2};
    state.clock = {2, 17};
    state.answerText = "4";
    ScriptedRandom random;
    for (float draw : draws) random.append(draw);

    ChooseOperation(state, random, choice);

    QCOMPARE(CheckedOperation(state), choice);
    QCOMPARE(state.SingleOperation, single);
    QCOMPARE(state.score.correct, 0);
    QCOMPARE(state.score.wrong, 0);
    QCOMPARE(int(state.FirstNum), first);
    QCOMPARE(QString::fromLatin1(OperatorSign(state.Operation)), sign);
    QCOMPARE(int(state.SecondNum), second);
    QVERIFY(state.answerText.empty());
    QCOMPARE(random.remaining(), std::size_t(0));
    // Nothing else: not the clock, the range or the limits.
    QCOMPARE(state.clock, (ClockDisplay{2, 17}));
    QCOMPARE(state.range, RangeChoice::TypedLimit);
    QCOMPARE(int(state.MaxNum), 12);
    QCOMPARE(int(state.MaxLimit), 30);
    QCOMPARE(int(state.ClockMode), int(kTimedTest));
  }

  // The single-operation items write the code the generator keeps using;
  // "Mix 'em up" leaves the code alone (the generator overwrites it).
  void singleOperationKeepsItsCode() {
    DrillState state;
    state.MaxNum = 12;
    ScriptedRandom random{0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f};
    ChooseOperation(state, random, OperationChoice::Subtraction);
    QCOMPARE(int(state.Operation), int(kSubtraction));
    NewProblem(state, random);  // the next problem is again a subtraction
    QCOMPARE(int(state.Operation), int(kSubtraction));
    QCOMPARE(QString::fromLatin1(OperatorSign(state.Operation)), QStringLiteral("-"));
  }
};

QTEST_APPLESS_MAIN(OperationMenuTest)
#include "operation_menu_test.moc"
