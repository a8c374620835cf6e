// SPDX-License-Identifier: GPL-3.0-or-later
// The range commands, the upper-limit dialog's OK and the typed limit that
// the main window takes over.
#include "options/range_menu.h"

#include <QTest>

#include "options/drill_number.h"
#include "options/upper_limit.h"

using namespace sumbreeze;

Q_DECLARE_METATYPE(sumbreeze::RangeChoice)
Q_DECLARE_METATYPE(sumbreeze::RangeDialog)

namespace {

// A drill in progress: a typed limit of 40 in force, a score, a problem.
DrillState inProgress() {
  DrillState state;
  state.MaxNum = 37;
  state.MaxLimit = 40;
  state.range = RangeChoice::TypedLimit;
  state.score = {5, 2};
  state.clock = {3, 9};
  state.FirstNum = 8;
  state.SecondNum = 3;
  state.Operation = kSubtraction;
  return state;
}

QString text(const std::string& value) { return QString::fromStdString(value); }

}  // namespace

class RangeMenuTest : public QObject {
  Q_OBJECT

 private slots:
  // The part of each command before its dialog (if any): the mark, MaxNum
  // and the score. No command makes a new problem or touches MaxLimit.
  void choose_data() {
    QTest::addColumn<RangeChoice>("choice");
    QTest::addColumn<int>("maxNum");
    QTest::addColumn<bool>("zeroed");
    QTest::addColumn<RangeDialog>("dialog");
    QTest::newRow("upper limit of 10") << RangeChoice::Limit10 << 10 << true << RangeDialog::None;
    QTest::newRow("upper limit of 12") << RangeChoice::Limit12 << 12 << true << RangeDialog::None;
    QTest::newRow("set upper limit, before its dialog")
        << RangeChoice::TypedLimit << 37 << false << RangeDialog::UpperLimit;
    QTest::newRow("drill, before its dialog")
        << RangeChoice::Drill << 37 << false << RangeDialog::Drill;
  }
  void choose() {
    QFETCH(RangeChoice, choice);
    QFETCH(int, maxNum);
    QFETCH(bool, zeroed);
    QFETCH(RangeDialog, dialog);

    DrillState state = inProgress();
    QCOMPARE(ChooseRange(state, choice), dialog);

    QCOMPARE(state.range, choice);
    QCOMPARE(state.drillMode(), choice == RangeChoice::Drill);
    QCOMPARE(int(state.MaxNum), maxNum);
    QCOMPARE(state.score.correct, zeroed ? 0 : 5);
    QCOMPARE(state.score.wrong, zeroed ? 0 : 2);
    QCOMPARE(int(state.MaxLimit), 40);
    QCOMPARE(int(state.FirstNum), 8);
    QCOMPARE(int(state.SecondNum), 3);
    QCOMPARE(state.clock, (ClockDisplay{3, 9}));
  }

  // "Drill..." zeroes the counts once its dialog is gone; "Set Upper Limit"
  // never does.
  void finishing() {
    DrillState state = inProgress();
    FinishDrill(state);
    QCOMPARE(state.score.correct, 0);
    QCOMPARE(state.score.wrong, 0);

    state = inProgress();
    FinishTypedLimit(state, UpperLimitDialogState{"20"});
    QCOMPARE(int(state.MaxNum), 20);
    QCOMPARE(state.score.correct, 5);
    QCOMPARE(state.score.wrong, 2);
  }

  // Every kind of typed limit: OK brings it into 0..99 (with a message when
  // it had to), and the main window then takes the same number into MaxNum.
  void typedLimit_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("title");  // empty: no message

    const QString above = QStringLiteral("Exceeded Maximum Value Limit");
    const QString below = QStringLiteral("Below Minimum Value Limit");
    auto row = [](const char* typed, int limit, const QString& title) {
      QTest::newRow(typed[0] ? typed : "(empty)") << QString::fromLatin1(typed) << limit << title;
    };
    row("12", 12, {});
    row("8", 8, {});
    row("99", 99, {});
    row("100", 99, above);
    row("150", 99, above);
    row("98.5", 98, {});     // halves to even
    row("99.5", 99, above);  // rounds to 100 first
    row("99.4", 99, {});
    row("32767", 99, above);
    row("99999", 99, above);  // does not fit 16 bits
    row("1E9", 99, above);
    row("1e999", 99, above);  // beyond any double
    row("0", 0, {});          // allowed: the divisor is kept at 1 or more
    row("-0.4", 0, {});       // rounds to 0
    row("-0.6", 0, below);
    row("-5", 0, below);
    row("-99999", 0, below);
    row("-1e999", 0, below);
    row("", 0, {});  // not a number counts as 0
    row("abc", 0, {});
    row(" 4 2 ", 42, {});  // blanks are skipped
    row("7 apples", 7, {});
    row("3e1", 30, {});
  }
  void typedLimit() {
    QFETCH(QString, typed);
    QFETCH(int, limit);
    QFETCH(QString, title);

    const UpperLimitDialogState dialog{typed.toStdString()};
    DrillState state = inProgress();
    state.drillText = "1";
    DrillDialogState drill{state.MaxLimit, state.MaxLimit - 1, 1};

    const DialogOutcome outcome = ConfirmUpperLimit(state, dialog, drill);
    QVERIFY(outcome.closes);  // the limit is always taken, brought into range
    const auto& message = outcome.message;
    QCOMPARE(int(state.MaxLimit), limit);
    QCOMPARE(message ? text(message->title) : QString(), title);
    if (message) {
      QCOMPARE(message->icon, Message::Icon::Information);
      QCOMPARE(message->buttons, Message::Buttons::Ok);
      QCOMPARE(text(message->text), title.startsWith(QLatin1String("Exceeded"))
                                        ? QStringLiteral("Maximum Value is limited to 99")
                                        : QStringLiteral("Minimum Value is 0"));
    }

    FinishTypedLimit(state, dialog);
    QCOMPARE(int(state.MaxNum), limit);
    QCOMPARE(state.range, RangeChoice::TypedLimit);
  }

  // OK of the upper-limit dialog brings the drill dialog into the new range:
  // the scroll bar spans 0..limit, and the drill number stays when it lies
  // below the limit, else it becomes 0.
  void drillFollowsLimit_data() {
    QTest::addColumn<int>("maxLimit");
    QTest::addColumn<QString>("drillText");  // the drill dialog's text before OK
    QTest::addColumn<int>("scrollValue");    // its scroll value before OK
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expectText");
    QTest::addColumn<int>("expectValue");

    auto row = [](const char* name, int maxLimit, const char* drillText, int scrollValue,
                  const char* typed, const char* expectText, int expectValue) {
      QTest::newRow(name) << maxLimit << QString::fromLatin1(drillText) << scrollValue
                          << QString::fromLatin1(typed) << QString::fromLatin1(expectText)
                          << expectValue;
    };
    row("drill 5 below 8 stays", 12, "5", 7, "8", "5", 3);
    row("drill 10 above 8 becomes 0", 12, "10", 2, "8", "0", 8);
    row("drill 8 equal to 8 becomes 0", 12, "8", 4, "8", "0", 8);
    // The scroll value stays 2, yet the drill number must not stay 10.
    row("drill 10 with limit 2 becomes 0", 12, "10", 2, "2", "0", 2);
    row("drill 12 with limit 0 becomes 0", 12, "12", 0, "0", "0", 0);
    row("a larger limit keeps the number", 12, "1", 11, "50", "1", 49);
    row("same limit changes nothing", 12, "7", 5, "12", "7", 5);
    row("limit above 99 is 99", 12, "7", 5, "150", "7", 92);
    row("limit below 0 is 0", 12, "7", 5, "-5", "0", 0);
    row("fraction left by typing is made whole", 12, "7.4", 5, "20", "7", 13);
    // A drill text that is not a whole number text counts as 0.
    row("empty drill text counts as 0", 12, "", 12, "20", "0", 20);
    row("junk after the number counts as 0", 12, "5x", 7, "20", "0", 20);
    row("blanks around the number are fine", 12, " 6 ", 6, "20", "6", 14);
    row("from limit 50 back to 12", 50, "30", 20, "12", "0", 12);
  }
  void drillFollowsLimit() {
    QFETCH(int, maxLimit);
    QFETCH(QString, drillText);
    QFETCH(int, scrollValue);
    QFETCH(QString, typed);
    QFETCH(QString, expectText);
    QFETCH(int, expectValue);

    DrillState state = inProgress();
    state.MaxLimit = static_cast<std::int16_t>(maxLimit);
    state.drillText = drillText.toStdString();
    DrillDialogState drill{maxLimit, scrollValue,
                           static_cast<std::int16_t>(maxLimit - scrollValue)};

    ConfirmUpperLimit(state, UpperLimitDialogState{typed.toStdString()}, drill);

    QCOMPARE(drill.scrollMaximum, int(state.MaxLimit));
    QCOMPARE(text(state.drillText), expectText);
    QCOMPARE(drill.scrollValue, expectValue);
    QCOMPARE(int(drill.LastDrill), expectText.toInt());
    // The other range values and the score stay.
    QCOMPARE(int(state.MaxNum), 37);
    QCOMPARE(state.score.correct, 5);
  }

  // The upper-limit dialog may be confirmed before the drill dialog was ever
  // shown: the drill dialog then starts from its declared contents.
  void drillDialogNeverShown() {
    DrillState state = inProgress();
    state.MaxLimit = 12;
    DrillDialogState drill;
    QCOMPARE(drill.scrollMaximum, 12);
    QCOMPARE(drill.scrollValue, 11);
    QCOMPARE(int(drill.LastDrill), 0);
    QCOMPARE(text(state.drillText), QStringLiteral("1"));

    ConfirmUpperLimit(state, UpperLimitDialogState{"8"}, drill);
    QCOMPARE(text(state.drillText), QStringLiteral("1"));
    QCOMPARE(drill.scrollMaximum, 8);
    QCOMPARE(drill.scrollValue, 7);
    QCOMPARE(int(drill.LastDrill), 1);
  }
};

QTEST_APPLESS_MAIN(RangeMenuTest)
#include "range_menu_test.moc"
