// SPDX-License-Identifier: GPL-3.0-or-later
// The drill dialog's two rules, the text rule and the scroll rule, which call
// each other through the text and the scroll value. Every kind of text is
// tried, one at a time and in long random sequences, and every exchange must
// come to an end with the dialog in step.
#include "options/drill_number.h"

#include <QTest>
#include <random>

#include "drill/problem_generator.h"
#include "drill/text_rules.h"

using namespace sumbreeze;

namespace {

QString text(const std::string& value) { return QString::fromStdString(value); }

// The dialog in step after the learner settled on `number`.
DrillDialogState settledOn(DrillState& state, int maxLimit, int number) {
  state.MaxLimit = static_cast<std::int16_t>(maxLimit);
  state.drillText = DecimalText(number);
  return DrillDialogState{maxLimit, maxLimit - number, static_cast<std::int16_t>(number)};
}

// What must hold whenever the rules have run: the number the problems use is
// the last accepted number, within 0..MaxLimit, and the scroll bar shows it.
void verifyInStep(const DrillState& state, const DrillDialogState& dialog) {
  const double number = LeadingNumber(state.drillText);
  QVERIFY2(number >= 0 && number <= state.MaxLimit, state.drillText.c_str());
  QCOMPARE(int(DrillNumber(state)), int(dialog.LastDrill));
  QCOMPARE(dialog.scrollValue, state.MaxLimit - dialog.LastDrill);
  QCOMPARE(dialog.scrollMaximum, int(state.MaxLimit));
}

}  // namespace

class DrillNumberTest : public QObject {
  Q_OBJECT

 private slots:
  // A text replacing the whole box at once (as a paste does). `start` is the
  // number the dialog had settled on; -1 means a dialog just created (text
  // "1", LastDrill 0).
  void textChange_data() {
    QTest::addColumn<int>("maxLimit");
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expectText");
    QTest::addColumn<int>("expectValue");

    auto row = [](const char* name, int maxLimit, int start, const QString& typed,
                  const char* expectText, int expectValue) {
      QTest::newRow(name) << maxLimit << start << typed << QString::fromLatin1(expectText)
                          << expectValue;
    };
    auto s = [](const char* value) { return QString::fromLatin1(value); };
    row("in range", 12, 1, s("7"), "7", 5);
    row("the largest moves the bar to the top", 12, 1, s("12"), "12", 0);
    row("0 moves the bar to the bottom", 12, 1, s("0"), "0", 12);
    row("above the limit is put back", 12, 1, s("13"), "1", 11);
    row("negative is put back", 12, 1, s("-1"), "1", 11);
    row("small negative fraction is put back", 12, 5, s("-0.4"), "5", 7);
    row("minus zero is 0", 12, 5, s("-0"), "0", 12);
    row("tie 2.5 gives 2", 12, 1, s("2.5"), "2", 10);
    row("tie 3.5 gives 4", 12, 1, s("3.5"), "4", 8);
    row("tie 0.5 gives 0", 12, 1, s("0.5"), "0", 12);
    row("7.6 gives 8", 12, 1, s("7.6"), "8", 4);
    row("11.6 gives 12", 12, 1, s("11.6"), "12", 0);
    row("12.4 is above the limit", 12, 1, s("12.4"), "1", 11);
    row("12.5 is above the limit before rounding", 12, 1, s("12.5"), "1", 11);
    row("number then letters", 12, 1, s("5abc"), "5", 7);
    row("blanks are skipped", 12, 1, s(" 1 1 "), "11", 1);
    row("exponent", 12, 1, s("1e1"), "10", 2);
    row("empty is 0", 12, 7, s(""), "0", 12);
    row("junk is 0", 12, 7, s("abc"), "0", 12);
    row("a lone sign is 0", 12, 7, s("-"), "0", 12);
    row("huge is put back", 12, 7, s("1e999"), "7", 5);
    row("huge negative is put back", 12, 7, s("-1e999"), "7", 5);
    row("too large for 16 bits is put back", 12, 7, s("99999"), "7", 5);
    row("very long number is put back", 12, 7, QString(5000, QLatin1Char('9')), "7", 5);
    row("very long zeros then a digit", 12, 1, QString(5000, QLatin1Char('0')) + s("3"), "3", 9);
    row("very long junk is 0", 12, 7, QString(5000, QLatin1Char('x')), "0", 12);
    // A number whose scroll value is already set is not rewritten.
    row("same number with a fraction stays as typed", 12, 1, s("1.2"), "1.2", 11);
    row("same number with letters stays as typed", 12, 5, s("5 apples"), "5 apples", 7);
    row("same number zero from empty stays empty", 12, 0, s(""), "", 12);
    // A dialog just created puts back LastDrill 0, not the "1" it shows.
    row("first bad entry puts back 0", 12, -1, s("13"), "0", 12);
    row("first good entry", 12, -1, s("4"), "4", 8);
    // Created afresh after a larger limit, the bar spans 0..MaxLimit.
    row("fresh with limit 50 takes 30", 50, -1, s("30"), "30", 20);
    row("limit 99 takes 99", 99, 1, s("99"), "99", 0);
    row("limit 99 puts back 100", 99, 1, s("100"), "1", 98);
    row("limit 0 takes only 0", 0, 0, s("1"), "0", 0);
    row("limit 0 puts back a fraction", 0, 0, s("0.4"), "0", 0);
  }
  void textChange() {
    QFETCH(int, maxLimit);
    QFETCH(int, start);
    QFETCH(QString, typed);
    QFETCH(QString, expectText);
    QFETCH(int, expectValue);

    DrillState state;
    DrillDialogState dialog;
    if (start < 0) {
      state.MaxLimit = static_cast<std::int16_t>(maxLimit);
      CreateDrillDialog(state, dialog);
    } else {
      dialog = settledOn(state, maxLimit, start);
    }

    DrillTextChanged(state, dialog, typed.toStdString());

    QCOMPARE(text(state.drillText), expectText);
    QCOMPARE(dialog.scrollValue, expectValue);
    verifyInStep(state, dialog);
  }

  // The scroll bar runs upside down: value 0 (top) is MaxLimit, the bottom is
  // 0, and the up arrow (one value less) raises the number by one.
  void scroll_data() {
    QTest::addColumn<int>("maxLimit");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("expectText");
    QTest::newRow("top") << 12 << 0 << QStringLiteral("12");
    QTest::newRow("bottom") << 12 << 12 << QStringLiteral("0");
    QTest::newRow("up arrow from 1") << 12 << 10 << QStringLiteral("2");
    QTest::newRow("limit 99 top") << 99 << 0 << QStringLiteral("99");
  }
  void scroll() {
    QFETCH(int, maxLimit);
    QFETCH(int, value);
    QFETCH(QString, expectText);

    DrillState state;
    DrillDialogState dialog = settledOn(state, maxLimit, 1);
    state.drillText = "1.2";  // left as typed; any move rewrites it
    DrillScrolled(state, dialog, value);
    QCOMPARE(text(state.drillText), expectText);
    QCOMPARE(int(dialog.LastDrill), expectText.toInt());
    verifyInStep(state, dialog);
  }

  // Created afresh, the dialog shows "1" with the bar one step above its
  // bottom end, over the range that MaxLimit allows.
  void created_data() {
    QTest::addColumn<int>("maxLimit");
    QTest::addColumn<int>("expectValue");
    QTest::newRow("at start, limit 12") << 12 << 11;
    QTest::newRow("limit 50") << 50 << 49;
    QTest::newRow("limit 1") << 1 << 0;
    QTest::newRow("limit 0") << 0 << 0;
  }
  void created() {
    QFETCH(int, maxLimit);
    QFETCH(int, expectValue);
    DrillState state;
    state.MaxLimit = static_cast<std::int16_t>(maxLimit);
    state.drillText = "9";
    DrillDialogState dialog{maxLimit, 3, 9};
    CreateDrillDialog(state, dialog);
    QCOMPARE(text(state.drillText), QStringLiteral("1"));
    QCOMPARE(dialog.scrollMaximum, maxLimit);
    QCOMPARE(dialog.scrollValue, expectValue);
    QCOMPARE(int(dialog.LastDrill), 0);
  }

  // Long random runs of texts and scroll moves over every limit: each change
  // must return, and the dialog must be in step after it. A rule that called
  // the other without end would never return here (or overflow the stack).
  // Only real changes are made, as the windows report only those.
  void anyTextEnds() {
    std::mt19937 engine(4242);
    const std::vector<std::string> pieces{"0",  "1", "2",   "5",     "9",   "12",  "99", "100",
                                          ".",  "-", "+",   "e",     "E",   "5e",  "e1", " ",
                                          "\t", "x", "abc", "1e999", "0.5", "2.5", "-0", "00000"};
    auto randomText = [&] {
      std::string result;
      const int parts = std::uniform_int_distribution<int>(0, 5)(engine);
      for (int i = 0; i < parts; ++i) {
        result += pieces[std::uniform_int_distribution<std::size_t>(0, pieces.size() - 1)(engine)];
      }
      return result;
    };
    for (int maxLimit : {0, 1, 2, 7, 12, 50, 99}) {
      DrillState state;
      state.MaxLimit = static_cast<std::int16_t>(maxLimit);
      DrillDialogState dialog;
      CreateDrillDialog(state, dialog);
      for (int step = 0; step < 20000; ++step) {
        if (engine() % 4 == 0 && dialog.scrollMaximum > 0) {
          const int value = std::uniform_int_distribution<int>(0, dialog.scrollMaximum)(engine);
          if (value == dialog.scrollValue) continue;
          DrillScrolled(state, dialog, value);
        } else {
          const std::string typed = randomText();
          if (typed == state.drillText) continue;
          DrillTextChanged(state, dialog, typed);
        }
        verifyInStep(state, dialog);
        if (QTest::currentTestFailed()) {
          qWarning("limit %d, step %d, text \"%s\"", maxLimit, step, state.drillText.c_str());
          return;
        }
      }
    }
  }

  // Every number from -3 to 103 in quarter steps, typed over every settled
  // number, for the limits that matter.
  void everyNumberEnds() {
    for (int maxLimit : {0, 1, 12, 99}) {
      for (int start = 0; start <= maxLimit; ++start) {
        for (int quarter = -12; quarter <= 412; ++quarter) {
          DrillState state;
          DrillDialogState dialog = settledOn(state, maxLimit, start);
          const double typed = quarter / 4.0;
          DrillTextChanged(state, dialog, QString::number(typed, 'f', 2).toStdString());
          verifyInStep(state, dialog);
          const bool accepted = typed >= 0 && typed <= maxLimit;
          QCOMPARE(int(dialog.LastDrill), accepted ? int(*RoundToInteger(typed)) : start);
          if (QTest::currentTestFailed()) return;
        }
      }
    }
  }
};

QTEST_APPLESS_MAIN(DrillNumberTest)
#include "drill_number_test.moc"
