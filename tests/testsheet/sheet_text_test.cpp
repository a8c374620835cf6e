// SPDX-License-Identifier: GPL-3.0-or-later
// The text of a test sheet: replayed draw by draw for rows whose every byte is
// known, and checked for its shape under every kind of option.
#include "testsheet/sheet_text.h"

#include <QRegularExpression>
#include <QStringList>
#include <QTest>
#include <vector>

#include "drill/problem_generator.h"
#include "scripted_random.h"

using namespace sumbreeze;
using sumbreeze::test::ScriptedRandom;

namespace {

// The draw that makes round(draw * n) give `value` (n itself from 0.99).
float share(int value, int n) { return value == n ? 0.99f : float(value) / float(n); }

// Draws of one problem, for mixed operations with the upper limit 12.
std::vector<float> mixed(int operation, int first, int second) {
  const float op[] = {0.0f, share(1, 3), share(2, 3), 0.99f};
  switch (operation) {
    case kAddition:
    case kMultiplication: return {op[operation], share(first, 12), share(second, 12)};
    case kSubtraction: return {op[operation], share(second, 12), share(first - second, 12)};
    default: return {op[operation], share(first / second, 12), share(second - 1, 11)};
  }
}

// The ten problems of one row, one after another.
std::vector<float> concat(std::initializer_list<std::vector<float>> parts) {
  std::vector<float> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

const std::string kAnswerLine = "   ___   ___   ___   ___   ___   ___   ___   ___   ___   ___";

}  // namespace

class SheetTextTest : public QObject {
  Q_OBJECT

 private slots:
  // The two worked rows, each made ten times over, so the whole sheet is
  // known byte for byte. Exactly 100 problems are drawn: one draw too many
  // fails in the scripted source, one too few is left over.
  void workedRows_data() {
    QTest::addColumn<bool>("single");
    QTest::addColumn<int>("operation");
    QTest::addColumn<int>("maxNum");
    QTest::addColumn<std::vector<float>>("rowDraws");
    QTest::addColumn<QString>("firstLine");
    QTest::addColumn<QString>("operatorLine");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("lastProblem");

    const int sums[][2] = {{3, 2}, {10, 4}, {7, 10}, {0, 6}, {5, 5},
                           {8, 1}, {1, 9},  {9, 3},  {6, 0}, {4, 8}};
    std::vector<float> additionDraws;
    for (const auto& sum : sums) {
      additionDraws.push_back(share(sum[0], 10));
      additionDraws.push_back(share(sum[1], 10));
    }
    QTest::newRow("addition only, limit 10")
        << true << int(kAddition) << 10 << additionDraws
        << "    03    10    07    00    05    08    01    09    06    04"
        << "   +02   +04   +10   +06   +05   +01   +09   +03   +00   +08" << 1922 << "4+8";

    const std::vector<float> mixedDraws =
        concat({mixed(kAddition, 7, 5), mixed(kDivision, 144, 12), mixed(kMultiplication, 3, 9),
                mixed(kSubtraction, 15, 8), mixed(kAddition, 0, 12), mixed(kDivision, 18, 6),
                mixed(kMultiplication, 12, 11), mixed(kSubtraction, 9, 9), mixed(kAddition, 10, 1),
                mixed(kDivision, 0, 4)});
    // The dividend 144 widens only its own cell: each first-operand line is
    // 61 characters long, so the sheet grows by one character a row.
    QTest::newRow("mixed, limit 12, a dividend of 144")
        << false << int(kAddition) << 12 << mixedDraws
        << "    07    144    03    15    00    18    12    09    10    00"
        << "   +05   /12   x09   -08   +12   /06   x11   -09   +01   /04" << 1932 << "0/4";
  }
  void workedRows() {
    QFETCH(bool, single);
    QFETCH(int, operation);
    QFETCH(int, maxNum);
    QFETCH(std::vector<float>, rowDraws);
    QFETCH(QString, firstLine);
    QFETCH(QString, operatorLine);
    QFETCH(int, size);
    QFETCH(QString, lastProblem);

    DrillState state;
    state.SingleOperation = single;
    state.Operation = static_cast<std::int16_t>(operation);
    state.MaxNum = static_cast<std::int16_t>(maxNum);
    state.answerText = "17";
    state.score = {3, 1};
    ScriptedRandom random;
    for (int row = 0; row < 10; ++row) {
      for (float draw : rowDraws) random.append(draw);
    }

    const std::string sheet = SheetText(state, random);

    std::string row = firstLine.toStdString() + "\r\n" + operatorLine.toStdString() + "\r\n" +
                      kAnswerLine + "\r\n" + "\r\n\r\n\r\n";
    std::string expected = "\r\n";
    for (int i = 0; i < 10; ++i) expected += row;
    QCOMPARE(sheet, expected);
    QCOMPARE(int(sheet.size()), size);
    QCOMPARE(random.remaining(), std::size_t(0));
    // The hundredth problem stays on show, with an empty answer box; the
    // score is not touched.
    QCOMPARE(QString::number(state.FirstNum) + OperatorSign(state.Operation) +
                 QString::number(state.SecondNum),
             lastProblem);
    QVERIFY(state.answerText.empty());
    QCOMPARE(state.score.correct, 3);
    QCOMPARE(state.score.wrong, 1);
  }

  // Under every kind of option a sheet is 100 problems in 10 rows of 10 in
  // the fixed frame of lines, whatever the widths of the numbers. Every cell
  // is read back and checked against the rules of its operation.
  void shape_data() {
    QTest::addColumn<bool>("single");
    QTest::addColumn<int>("operation");
    QTest::addColumn<int>("maxNum");
    QTest::addColumn<QString>("drill");  // empty: drill mode off
    QTest::addColumn<QString>("signs");  // the signs that may appear

    QTest::newRow("mixed, 12") << false << 0 << 12 << ""
                               << "+-x/";
    QTest::newRow("addition only, 10") << true << int(kAddition) << 10 << ""
                                       << "+";
    QTest::newRow("subtraction only, 12") << true << int(kSubtraction) << 12 << ""
                                          << "-";
    QTest::newRow("multiplication only, 99") << true << int(kMultiplication) << 99 << ""
                                             << "x";
    QTest::newRow("division only, 99: up to four digits") << true << int(kDivision) << 99 << ""
                                                          << "/";
    QTest::newRow("upper limit 0: only zeros") << false << 0 << 0 << ""
                                               << "+-x/";
    QTest::newRow("mixed drill on 7") << false << 0 << 12 << "7"
                                      << "+-x/";
    QTest::newRow("subtraction drill on -5: minus signs") << true << int(kSubtraction) << 12 << "-5"
                                                          << "-";
  }
  void shape() {
    QFETCH(bool, single);
    QFETCH(int, operation);
    QFETCH(int, maxNum);
    QFETCH(QString, drill);
    QFETCH(QString, signs);

    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
      DrillState state;
      state.SingleOperation = single;
      state.Operation = static_cast<std::int16_t>(operation);
      state.MaxNum = static_cast<std::int16_t>(maxNum);
      if (!drill.isEmpty()) {
        state.range = RangeChoice::Drill;
        state.drillText = drill.toStdString();
      }
      EngineRandom random(seed);
      const std::string sheet = SheetText(state, random);

      for (unsigned char c : sheet)
        QVERIFY2(c < 0x80 && (c >= ' ' || c == '\r' || c == '\n'), "not plain ASCII");
      QVERIFY(!QByteArray::fromStdString(sheet).replace("\r\n", "").contains('\n'));
      QVERIFY(!QByteArray::fromStdString(sheet).replace("\r\n", "").contains('\r'));
      const QStringList lines = QString::fromStdString(sheet).split(QStringLiteral("\r\n"));
      // An empty first line, six lines a row, and the four CR LF at the end
      // leave one empty piece after the last.
      QCOMPARE(lines.size(), 1 + 60 + 1);
      QCOMPARE(lines.first(), QString());
      QCOMPARE(lines.last(), QString());

      static const QRegularExpression firstCell(QStringLiteral("    (-?\\d\\d+)"));
      static const QRegularExpression operatorCell(QStringLiteral("   ([-+x/])(-?\\d\\d+)"));
      int first = 0, second = 0;
      QChar sign;
      for (int row = 0; row < 10; ++row) {
        const QString firstLine = lines[1 + 6 * row];
        const QString operatorLine = lines[2 + 6 * row];
        QCOMPARE(lines[3 + 6 * row], QString::fromStdString(kAnswerLine));
        for (int empty = 4; empty <= 6; ++empty) QCOMPARE(lines[empty + 6 * row], QString());

        int at = 0;
        int operatorAt = 0;
        for (int cell = 0; cell < 10; ++cell) {
          const auto f = firstCell.match(firstLine, at, QRegularExpression::NormalMatch,
                                         QRegularExpression::AnchorAtOffsetMatchOption);
          const auto o =
              operatorCell.match(operatorLine, operatorAt, QRegularExpression::NormalMatch,
                                 QRegularExpression::AnchorAtOffsetMatchOption);
          QVERIFY2(f.hasMatch() && o.hasMatch(), qPrintable(firstLine + "\n" + operatorLine));
          at = f.capturedEnd();
          operatorAt = o.capturedEnd();
          first = f.captured(1).toInt();
          sign = o.captured(1).at(0);
          second = o.captured(2).toInt();
          QVERIFY(signs.contains(sign));
          if (sign == u'/') QCOMPARE(first % second, 0);
          if (sign == u'-') QVERIFY(first >= second);
        }
        QCOMPARE(at, firstLine.size());
        QCOMPARE(operatorAt, operatorLine.size());
      }
      // The last cell is the problem left on show.
      QCOMPARE(first, int(state.FirstNum));
      QCOMPARE(QString(sign), QString::fromLatin1(OperatorSign(state.Operation)));
      QCOMPARE(second, int(state.SecondNum));
    }
  }

  // A new sheet replaces the whole text, edits included, leaves the
  // remembered file name alone, and hides the File menu's Print item.
  void makeTestReplacesTheText() {
    DrillState state;
    state.SingleOperation = true;
    state.Operation = kAddition;
    state.MaxNum = 10;
    SheetWindowState window{"typed by the learner", "/tmp/sheet", 4};
    EngineRandom random(3);
    MakeTest(state, random, window);
    QCOMPARE(window.text.substr(0, 6), std::string("\r\n    "));
    QCOMPARE(int(window.text.size()), 1922);
    QCOMPARE(window.rememberedName, std::string("/tmp/sheet"));
    QCOMPARE(window.sheetNumber, 5);
    QVERIFY(!window.printItemShown);
  }
};

QTEST_APPLESS_MAIN(SheetTextTest)
#include "sheet_text_test.moc"
