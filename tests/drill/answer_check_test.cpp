// SPDX-License-Identifier: GPL-3.0-or-later
// Judging typed answers, and the score that follows.
#include "drill/answer_check.h"

#include <QTest>
#include <limits>

#include "scripted_random.h"

using namespace sumbreeze;
using sumbreeze::test::ScriptedRandom;

// Each test fills a DrillState by hand, calls the drill functions directly and reads the score,
// the problem and the answer box back; no application object is made.
class AnswerCheckTest : public QObject {
  Q_OBJECT

 private slots:
  void judging_data() {
    QTest::addColumn<int>("operation");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("correct");
    auto row = [](const char* name, int op, int first, int second, const QString& typed,
                  bool correct) {
      QTest::newRow(name) << op << first << second << typed << correct;
    };
    row("7 + 5 = 12", kAddition, 7, 5, "12", true);
    // The typed text is read as its leading number, so "   12", "12 apples", "012", "1 2" and
    // "1.2e1" all come to 12, while "12.5" and "13" do not.
    row("blanks before", kAddition, 7, 5, "   12", true);
    row("word after", kAddition, 7, 5, "12 apples", true);
    row("leading zero", kAddition, 7, 5, "012", true);
    row("blank between digits", kAddition, 7, 5, "1 2", true);
    row("fraction", kAddition, 7, 5, "12.5", false);
    row("off by one", kAddition, 7, 5, "13", false);
    row("exponent", kAddition, 7, 5, "1.2e1", true);
    // An empty answer reads as 0, so it is right only when the problem's answer is 0, as in 5 - 5,
    // 0 x 9 and 0 / 4.
    row("empty is 0, wrong", kAddition, 7, 5, "", false);
    row("empty is 0, right for 5 - 5", kSubtraction, 5, 5, "", true);
    row("empty for 0 x 9", kMultiplication, 0, 9, "", true);
    row("empty for 0 / 4", kDivision, 0, 4, "", true);
    row("subtraction", kSubtraction, 19, 7, "12", true);
    row("multiplication", kMultiplication, 99, 99, "9801", true);
    row("division", kDivision, 56, 7, "8", true);
    row("division typed the dividend", kDivision, 56, 7, "56", false);
    row("negative typed", kSubtraction, 5, 5, "-0", true);
    // "1e999" and a run of 100000 nines both read as an infinite value, which equals no answer.
    row("huge number", kAddition, 7, 5, "1e999", false);
    row("very long text", kAddition, 7, 5, QString(100000, QChar('9')), false);
    row("junk", kAddition, 0, 0, "#%&!", true);
    row("divisor 0 never divides", kDivision, 0, 0, "0", true);
  }
  void judging() {
    QFETCH(int, operation);
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(QString, typed);
    QFETCH(bool, correct);

    DrillState state;
    state.SingleOperation = true;
    state.Operation = static_cast<std::int16_t>(operation);
    state.FirstNum = static_cast<std::int16_t>(first);
    state.SecondNum = static_cast<std::int16_t>(second);
    state.MaxNum = 12;
    state.score = {3, 4};
    state.answerText = typed.toStdString();
    ScriptedRandom random;
    // Only a right answer draws the next problem; in single-operation mode without a drill number
    // each of these operations takes two draws, and a wrong answer gets an empty script, so any
    // draw it made would fail inside the source.
    if (correct) random.script({0.5f, 0.5f});  // the next problem

    AnswerEntered(state, random);

    // The score starts at 3 right and 4 wrong: a right answer makes it 4 and 4, a wrong one 3 and
    // 5.
    QCOMPARE(state.score.correct, correct ? 4 : 3);
    QCOMPARE(state.score.wrong, correct ? 4 : 5);
    QVERIFY(state.answerText.empty());
    // No draw left over shows that a right answer drew exactly one new problem.
    QCOMPARE(random.remaining(), std::size_t(0));
    if (!correct) {  // the same problem stays for another try
      QCOMPARE(int(state.FirstNum), first);
      QCOMPARE(int(state.SecondNum), second);
    }
  }

  void wrongAgainCountsAgain() {
    DrillState state;
    state.SingleOperation = true;
    state.FirstNum = 2;
    state.SecondNum = 2;
    ScriptedRandom random;
    // 2 and 2 give 4, 0, 4 or 1 whatever the operation, so "5" is wrong on every try; the empty
    // script shows that no new problem is drawn between tries.
    for (int i = 0; i < 3; ++i) {
      state.answerText = "5";
      AnswerEntered(state, random);
    }
    QCOMPARE(state.score.wrong, 3);
    QCOMPARE(state.score.correct, 0);
  }

  // From the largest value less one, the first call reaches the largest value and the second
  // leaves it there instead of overflowing.
  void countsStopAtTheirLargestValue() {
    std::int64_t count = std::numeric_limits<std::int64_t>::max() - 1;
    CountOneMore(count);
    CountOneMore(count);
    QCOMPARE(count, std::numeric_limits<std::int64_t>::max());
  }
};

QTEST_APPLESS_MAIN(AnswerCheckTest)
#include "answer_check_test.moc"
