// SPDX-License-Identifier: GPL-3.0-or-later
// The drill dialog (frmDrill), where the learner picks the number to drill
// on, through the real windows: as declared, its text box and scroll bar in
// step, its close box, and the upper limit that moves it.
#include <QAbstractSlider>
#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include "controls.h"
#include "declared.h"
#include "dialog_checks.h"
#include "modal_answers.h"
#include "ui/app_test_access.h"

using sumbreeze::ui::AppTestAccess;

using namespace sumbreeze;
using namespace sumbreeze::test;
using declared::px;

namespace {

// The drill dialog's object name, which is also its key in the declared table.
constexpr const char* kDialog = "frmDrill";

// Fails the test unless the modal window given to a handler is the drill dialog.
QDialog* drill(QWidget* modal) { return dialogNamed(modal, kDialog); }
QLineEdit* numberBox(QWidget* dialog) { return child<QLineEdit>(dialog, "txtDrill"); }
QScrollBar* scrollBar(QWidget* dialog) { return child<QScrollBar>(dialog, "vscDrill"); }
QPushButton* okButton(QWidget* dialog) { return child<QPushButton>(dialog, "cmdOK"); }

// Types `limit` into the upper-limit dialog and presses its OK.
ModalAnswers::Handler setUpperLimit(const QString& limit) {
  // limit is captured by value because the handler runs later, once the menu item opens the
  // upper-limit dialog.
  return [limit](QWidget* modal) {
    QDialog* d = dialogNamed(modal, "frmSetMaxNum");
    typeOver(child<QLineEdit>(d, "txtSetMaxNum"), limit);
    child<QPushButton>(d, "cmdOK")->click();
  };
}

}  // namespace

// Each test starts its own app on a fixed seed. Handlers queued on ModalAnswers are each given a
// modal window that a menu choice opens, in the order queued.
class DrillNumberWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // px() divides twips by 15, which matches pixels only at 96 dpi. On another screen every
  // geometry comparison would be meaningless.
  void initTestCase() {
    // The pixel values below are for a 96-dpi screen.
    QCOMPARE(QGuiApplication::primaryScreen()->logicalDotsPerInchY(), 96.0);
  }

  // The dialog as declared; OK keeps the number, zeroes the counts, and the
  // next problems use it.
  void declaredLookAndOk() {
    EngineRandom random(21);
    auto app = startApp(random);
    QMainWindow* w = mainWindow(*app);
    // A wrong answer, so the wrong count is 1 before the dialog opens and the 0 read after OK
    // shows the counts were zeroed.
    answer(w, QStringLiteral("-1"));
    ModalAnswers answers;
    answers.expect([w](QWidget* modal) {
      QDialog* d = drill(modal);
      QLabel* caption = child<QLabel>(d, "lblDrill");
      QLineEdit* box = numberBox(d);
      QScrollBar* bar = scrollBar(d);
      QPushButton* ok = okButton(d);
      QCOMPARE(d->windowTitle(), QStringLiteral("Drill on..."));
      verifyFixedBorder(d, px(declared::clientSize(kDialog)));
      QCOMPARE(d->pos(), px(declared::place(kDialog).topLeft()));
      verifyWindowColour(d, QColor(128, 255, 255));
      // The drill item is already checked while its dialog is still open.
      QVERIFY(child<QAction>(w, "mnuDrill")->isChecked());

      QCOMPARE(caption->text(), QStringLiteral("Enter the number you wish to drill on:"));
      QCOMPARE(caption->geometry(), px(declared::place(kDialog, "lblDrill")));
      QCOMPARE(caption->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
      verifyFont(caption, 12, true);
      // The box starts on 1. The bar runs upside down, with value = maximum − number, so 1 with
      // maximum 12 shows as 11.
      QCOMPARE(box->text(), QStringLiteral("1"));
      QCOMPARE(box->geometry(), px(declared::place(kDialog, "txtDrill")));
      QCOMPARE(box->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
      verifyFont(box, 12, true);
      QCOMPARE(box->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Base));
      QCOMPARE(bar->geometry(), px(declared::place(kDialog, "vscDrill")));
      QCOMPARE(bar->orientation(), Qt::Vertical);
      QCOMPARE(bar->minimum(), 0);
      QCOMPARE(bar->maximum(), 12);
      QCOMPARE(bar->value(), 11);
      QCOMPARE(bar->singleStep(), 1);
      QCOMPARE(bar->pageStep(), 1);
      QCOMPARE(ok->text(), QStringLiteral("OK"));
      QCOMPARE(ok->geometry(), px(declared::place(kDialog, "cmdOK")));
      verifyFont(ok, 12, true);
      // With neither default nor autoDefault, Enter has no button to press; this is what
      // verifyEnterAndEscapeDoNothing relies on.
      QVERIFY(!ok->isDefault());
      QVERIFY(!ok->autoDefault());

      // Only the box, the bar and OK take Tab focus, in that order; the caption is skipped.
      QCOMPARE(tabOrder(d), QList<QWidget*>({box, bar, ok}));
      QCOMPARE(d->focusWidget(), box);
      verifyEnterAndEscapeDoNothing(d);

      // Typing 7 moves the bar to 12 − 7 = 5.
      typeOver(box, QStringLiteral("7"));
      QCOMPARE(bar->value(), 5);
      // Enter cannot press OK, so the button is focused and pressed with Space.
      ok->setFocus();
      QTest::keyClick(ok, Qt::Key_Space);
      QVERIFY(!d->isVisible());
    });
    choose(w, "mnuDrill");
    QVERIFY(answers.allAnswered());
    // OK zeroed the wrong count left by the −1 answer.
    QCOMPARE(text(scoreWindow(*app), "lblWrong"), QStringLiteral("0"));
    // In the range group, mnuDrill now carries the check in place of mnuSet12.
    QCOMPARE(checkedItems(w), QStringList({"mnuMixem", "mnuDrill", "mnuVertical", "mnuTimer"}));

    // Subtraction in drill mode always takes the drill number away.
    choose(w, "mnuSubtraction");
    // Each reset draws a new problem; 50 draws make a second number other than 7 unlikely to slip
    // by.
    for (int i = 0; i < 50; ++i) {
      QCOMPARE(text(w, "lblSecond"), QStringLiteral("7"));
      choose(w, "mnuReset");
    }

    // OK only hid the dialog: it opens again as it was left.
    answers.expect([](QWidget* modal) {
      // Box and bar still read 7 and 5, so OK only hid the dialog and kept its state.
      QDialog* d = drill(modal);
      QCOMPARE(numberBox(d)->text(), QStringLiteral("7"));
      QCOMPARE(scrollBar(d)->value(), 5);
      okButton(d)->click();
    });
    choose(w, "mnuDrill");
    QVERIFY(answers.allAnswered());

    // Another range command ends drill mode.
    choose(w, "mnuSet12");
    // Choosing a range item clears drill mode in the app's state, not only the menu check.
    QVERIFY(!AppTestAccess::state(*app).drillMode());
  }

  // The text and the scroll bar keep each other in step through the real
  // widgets, for texts pasted whole and typed key by key, and for moves of
  // the scroll bar. `start` is the number settled on first (-1: the dialog
  // as created).
  void textAndScrollBar_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("how");  // paste, type, or a scroll action
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expectText");
    QTest::addColumn<int>("expectValue");
    // One row: the start, how the change is made, the input, and the text and bar value expected
    // after it.
    auto row = [](const char* name, int start, const char* how, const QString& input,
                  const char* expectText, int expectValue) {
      QTest::newRow(name) << start << QString::fromLatin1(how) << input
                          << QString::fromLatin1(expectText) << expectValue;
    };
    auto s = [](const char* value) { return QString::fromLatin1(value); };
    // 13 is above the limit of 12, so the box goes back to the settled 1 and the bar stays at 11.
    row("paste 13 puts back", 1, "paste", s("13"), "1", 11);
    row("paste 12 goes to the top", 1, "paste", s("12"), "12", 0);
    row("paste -1 puts back", 1, "paste", s("-1"), "1", 11);
    // Halves go to even: 2.5 gives 2 (bar 10) and 3.5 gives 4 (bar 8).
    row("paste 2.5 gives 2", 1, "paste", s("2.5"), "2", 10);
    row("paste 3.5 gives 4", 1, "paste", s("3.5"), "4", 8);
    // Only the leading number is read, so 5abc settles on 5, bar 12 − 5 = 7.
    row("paste 5abc gives 5", 1, "paste", s("5abc"), "5", 7);
    // An emptied box, or text with no number, counts as 0 with the bar at 12.
    row("delete all gives 0", 6, "paste", QString(), "0", 12);
    row("paste junk gives 0", 6, "paste", s("junk"), "0", 12);
    // A value too large to read, or a text too long, puts back the last settled number, 6.
    row("paste huge puts back", 6, "paste", s("1e999"), "6", 6);
    row("paste very long puts back", 6, "paste", QString(20000, QLatin1Char('9')), "6", 6);
    // With no settling move, the dialog's settled number is 0 even though its box shows 1, so a
    // bad entry puts back 0.
    row("first bad entry puts back 0", -1, "paste", s("13"), "0", 12);
    // Typed key by key, the text ends as 7.6 and is rounded to 8; the bar is 12 − 8 = 4.
    row("type 7.6 gives 8", 1, "type", s("7.6"), "8", 4);
    row("type 13 puts back 1", 1, "type", s("13"), "1", 11);
    // Typed, 5x is left in the box as it stands, while the bar follows its leading 5 to value 7.
    row("type 5x stays as typed", 1, "type", s("5x"), "5x", 7);
    row("type -3 ends on 3", 1, "type", s("-3"), "3", 9);
    // SliderSingleStepSub lowers the bar's value, which raises the number because value 0 stands
    // for 12.
    row("up arrow raises by one", 1, "up", QString(), "2", 10);
    row("down arrow lowers by one", 1, "down", QString(), "0", 12);
    // Number 0 is value 12, the bar's maximum, so a further step down has no room.
    row("down arrow stops at 0", 0, "down", QString(), "0", 12);
    row("top end is 12", 1, "top", QString(), "12", 0);
    // The Up key moves the bar one step toward value 0, raising the number from 4 to 5.
    row("up key raises by one", 4, "key up", QString(), "5", 7);
  }
  void textAndScrollBar() {
    QFETCH(int, start);
    QFETCH(QString, how);
    QFETCH(QString, input);
    QFETCH(QString, expectText);
    QFETCH(int, expectValue);

    EngineRandom random(13);
    auto app = startApp(random);
    ModalAnswers answers({[&](QWidget* modal) {
      QDialog* d = drill(modal);
      QLineEdit* box = numberBox(d);
      QScrollBar* bar = scrollBar(d);
      if (start >= 0) {
        // Settle on `start` by moving the bar (from wherever it is).
        bar->setValue(0);
        // Setting 0 first makes this a real change, and QScrollBar emits valueChanged only on a
        // change. The box is therefore always updated, and 12 − start stands for start.
        bar->setValue(12 - start);
        QCOMPARE(box->text(), QString::number(start));
      }
      // Exactly one of these branches runs, as chosen by the row's how.
      if (how == QLatin1String("paste")) paste(box, input);
      if (how == QLatin1String("type")) typeOver(box, input);
      if (how == QLatin1String("up")) bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
      if (how == QLatin1String("down")) bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
      if (how == QLatin1String("top")) bar->triggerAction(QAbstractSlider::SliderToMinimum);
      if (how == QLatin1String("key up")) QTest::keyClick(bar, Qt::Key_Up);
      QCOMPARE(box->text(), expectText);
      QCOMPARE(bar->value(), expectValue);
      okButton(d)->click();
    }});
    choose(mainWindow(*app), "mnuDrill");
    QVERIFY(answers.allAnswered());
    // The app's state keeps the text that OK left in the box.
    QCOMPARE(QString::fromStdString(AppTestAccess::state(*app).drillText), expectText);
  }

  // The close box destroys the drill dialog: the drill number goes back to
  // "1", and the new dialog's scroll bar spans the numbers MaxLimit allows
  // (0..12 at first; 0..50 after a limit of 50).
  void closeBox_data() {
    QTest::addColumn<QString>("limit");  // empty: no typed limit
    QTest::addColumn<int>("maximum");
    // With no typed limit, the bar spans 0..12.
    QTest::newRow("limit 12") << QString() << 12;
    QTest::newRow("limit 50") << QStringLiteral("50") << 50;
  }
  void closeBox() {
    QFETCH(QString, limit);
    QFETCH(int, maximum);

    EngineRandom random(17);
    auto app = startApp(random);
    QMainWindow* w = mainWindow(*app);
    ModalAnswers answers;
    if (!limit.isEmpty()) {
      // The upper limit is set before the drill dialog is first made, so the dialog made later
      // spans the new range.
      answers.expect(setUpperLimit(limit));
      choose(w, "mnuSetMaxNum");
      QVERIFY(answers.allAnswered());
    }
    answers.expect([](QWidget* modal) {
      QDialog* d = drill(modal);
      paste(numberBox(d), QStringLiteral("9"));
      okButton(d)->click();
    });
    choose(w, "mnuDrill");
    // QPointer turns null once the dialog is destroyed, so the test can watch for that after the
    // close.
    QPointer<QDialog> first = drillDialog(*app);

    // A wrong answer, so the close box has a count to zero.
    answer(w, QStringLiteral("-1"));
    answers.expect([](QWidget* modal) {
      QDialog* d = drill(modal);
      paste(numberBox(d), QStringLiteral("4"));
      // close() acts as the close box; the pasted 4 is not kept.
      d->close();
    });
    choose(w, "mnuDrill");
    QVERIFY(answers.allAnswered());
    // The app no longer holds a drill dialog. QTRY_VERIFY waits, since the old one's deletion may
    // come through the event loop.
    QVERIFY(!AppTestAccess::drillDialog(*app));
    QTRY_VERIFY(first.isNull());
    // The drill number is back to 1 and the counts are zeroed, yet drill mode stays chosen.
    QCOMPARE(QString::fromStdString(AppTestAccess::state(*app).drillText), QStringLiteral("1"));
    QCOMPARE(text(scoreWindow(*app), "lblWrong"), QStringLiteral("0"));
    QVERIFY(child<QAction>(w, "mnuDrill")->isChecked());

    answers.expect([maximum](QWidget* modal) {
      QDialog* d = drill(modal);
      QLineEdit* box = numberBox(d);
      QScrollBar* bar = scrollBar(d);
      QCOMPARE(box->text(), QStringLiteral("1"));
      QCOMPARE(bar->maximum(), maximum);
      // maximum − 1 stands for the number 1 on the new bar.
      QCOMPARE(bar->value(), maximum - 1);
      QCOMPARE(d->focusWidget(), box);
      // A typed number within the range stays as typed.
      paste(box, QStringLiteral("10"));
      QCOMPARE(box->text(), QStringLiteral("10"));
      // A pasted 10 within range is kept, with the bar at maximum − 10.
      QCOMPARE(bar->value(), maximum - 10);
      okButton(d)->click();
    });
    choose(w, "mnuDrill");
    QVERIFY(answers.allAnswered());
  }

  // The upper-limit OK brings the (hidden) drill dialog into the new range.
  void upperLimitMovesIt_data() {
    QTest::addColumn<QString>("drill");
    QTest::addColumn<QString>("limit");
    QTest::addColumn<QString>("expectText");
    QTest::addColumn<int>("expectValue");
    // Bar value is limit minus number: 8 − 5 = 3.
    QTest::newRow("5 below 8 stays") << "5"
                                     << "8"
                                     << "5" << 3;
    // A number above the new limit becomes 0, the bar's maximum value.
    QTest::newRow("10 above 8 becomes 0") << "10"
                                          << "8"
                                          << "0" << 8;
    // A number equal to the new limit is also reset to 0.
    QTest::newRow("8 equal to 8 becomes 0") << "8"
                                            << "8"
                                            << "0" << 8;
    QTest::newRow("10 above 2 becomes 0") << "10"
                                          << "2"
                                          << "0" << 2;
    // An empty box counts as 0, so the bar sits at value 20.
    QTest::newRow("left empty counts as 0") << ""
                                            << "20"
                                            << "0" << 20;
  }
  void upperLimitMovesIt() {
    QFETCH(QString, drill);
    QFETCH(QString, limit);
    QFETCH(QString, expectText);
    QFETCH(int, expectValue);

    EngineRandom random(19);
    auto app = startApp(random);
    QMainWindow* w = mainWindow(*app);
    // Handlers answer in order: first the drill dialog that mnuDrill opens, then the upper-limit
    // dialog.
    ModalAnswers answers({[&](QWidget* modal) {
                            // ::drill names the helper function, since the fetched QString drill
                            // hides it here.
                            QDialog* d = ::drill(modal);
                            typeOver(numberBox(d), drill);
                            okButton(d)->click();
                          },
                          setUpperLimit(limit)});
    choose(w, "mnuDrill");
    choose(w, "mnuSetMaxNum");
    QVERIFY(answers.allAnswered());

    // The dialog still exists while hidden, so the upper limit's effect can be read from it
    // directly.
    QDialog* d = drillDialog(*app);
    QVERIFY(d);
    QVERIFY(!d->isVisible());
    QCOMPARE(numberBox(d)->text(), expectText);
    // The bar's maximum follows the new limit.
    QCOMPARE(scrollBar(d)->maximum(), limit.toInt());
    QCOMPARE(scrollBar(d)->value(), expectValue);
  }
};

QTEST_MAIN(DrillNumberWindowTest)
#include "drill_number_window_test.moc"
