// SPDX-License-Identifier: GPL-3.0-or-later
// The option commands through the real windows: the operation and range
// menus, the three dialogs as declared, the two layouts and the About box.
// Modal dialogs and message boxes are answered from inside their own event
// loop; a check that fails there closes the window, so the command returns.
#include <QAbstractSlider>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "scripted_random.h"
#include "test_registry.h"
#include "ui/app.h"
#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/main_window.h"
#include "ui/score_window.h"

using namespace sumbreeze;
using namespace sumbreeze::ui;
using sumbreeze::test::ScriptedRandom;

namespace {

// Twips as pixels of a 96-dpi screen, 15 twips a pixel. Every declared
// value of these windows is a whole number of pixels there.
int px(int twips) { return twips / 15; }
QPoint at(int left, int top) { return {px(left), px(top)}; }
QSize sized(int width, int height) { return {px(width), px(height)}; }
QRect rect(int left, int top, int width, int height) {
  return {at(left, top), sized(width, height)};
}

std::unique_ptr<App> startApp(RandomSource& random) {
  auto app = std::make_unique<App>(&random);
  app->start();
  // The tests advance the clock by hand.
  app->mainWindow()->Timer1->stop();
  return app;
}

// Runs `act` on the modal window that opens next, from inside its event
// loop. Sets `ran` so the caller can tell that a window did open.
void onModal(bool& ran, std::function<void(QWidget*)> act) {
  ran = false;
  QTimer::singleShot(0, qApp, [&ran, act] {
    QPointer<QWidget> modal = QApplication::activeModalWidget();
    ran = modal != nullptr;
    act(modal);
    if (modal && modal->isVisible() && QTest::currentTestFailed()) modal->close();
  });
}

// Answers the message box that opens next with OK, after checking it.
void expectMessage(bool& ran, const QString& title, const QString& text) {
  onModal(ran, [title, text](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    QVERIFY(box);
    QCOMPARE(box->windowTitle(), title);
    QCOMPARE(box->text(), text);
    QCOMPARE(box->icon(), QMessageBox::Information);
    QCOMPARE(box->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
    box->button(QMessageBox::Ok)->click();
  });
}

// The names of the menu items that carry a check mark.
QStringList checkedItems(MainWindow* w) {
  QStringList names;
  for (QActionGroup* group : {w->operationGroup, w->rangeGroup, w->layoutGroup, w->clockGroup}) {
    for (QAction* action : group->actions()) {
      if (action->isChecked()) names << action->objectName();
    }
  }
  return names;
}

// The widgets that Tab visits, in order, starting after `window`.
QList<QWidget*> tabOrder(QWidget* window) {
  QList<QWidget*> order;
  for (QWidget* w = window->nextInFocusChain(); w != window; w = w->nextInFocusChain()) {
    if (w->focusPolicy() & Qt::TabFocus) order << w;
  }
  return order;
}

// Replaces the whole text of a box at once, as a paste does.
void paste(QLineEdit* box, const QString& text) {
  box->selectAll();
  if (text.isEmpty()) {
    QTest::keyClick(box, Qt::Key_Delete);
  } else {
    box->insert(text);
  }
}

// Types over the whole text, one key at a time.
void typeOver(QLineEdit* box, const QString& text) {
  box->selectAll();
  if (text.isEmpty()) QTest::keyClick(box, Qt::Key_Delete);
  QTest::keyClicks(box, text);
}

// A fixed dialog: a title bar with a close box only, and no resizing.
void verifyFixedBorder(QWidget* dialog, QSize client) {
  QCOMPARE(dialog->size(), client);
  QCOMPARE(dialog->minimumSize(), client);
  QCOMPARE(dialog->maximumSize(), client);
  const Qt::WindowFlags flags = dialog->windowFlags();
  QVERIFY(flags & Qt::WindowCloseButtonHint);
  QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
  QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
  QVERIFY(dialog->isModal());
}

void verifyFont(QWidget* widget, qreal points, bool bold) {
  QCOMPARE(widget->font().family(), QStringLiteral("MS Sans Serif"));
  QCOMPARE(widget->font().pointSizeF(), points);
  QCOMPARE(widget->font().bold(), bold);
}

// Enter and Escape, on the dialog and on each of its controls, leave the
// dialog open; so does Enter on its OK button.
void verifyEnterAndEscapeDoNothing(QDialog* dialog) {
  QList<QWidget*> targets = tabOrder(dialog);
  targets << dialog;
  for (QWidget* target : targets) {
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
      QTest::keyClick(target, key);
      QVERIFY2(dialog->isVisible(), qPrintable(target->objectName()));
    }
  }
  QCOMPARE(dialog->result(), int(QDialog::Rejected));
}

}  // namespace

class OptionsWindowsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // The pixel values below are for a 96-dpi screen.
    QCOMPARE(QGuiApplication::primaryScreen()->logicalDotsPerInchY(), 96.0);
  }

  // Each operation command from a drill in progress: the mark moves, both
  // counts show 0, a new problem of the chosen kind is shown at once, and the
  // clock, the range and the layout stay.
  void operationMenu_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<std::vector<float>>("draws");
    QTest::addColumn<QString>("problem");  // first, sign, second
    auto row = [](const char* item, std::vector<float> draws, const char* problem) {
      QTest::newRow(item) << QString::fromLatin1(item) << draws << QString::fromLatin1(problem);
    };
    row("mnuMixem", {0.9f, 0.5f, 0.5f}, "36 / 6");
    row("mnuAddition", {0.5f, 0.25f}, "6 + 3");
    row("mnuSubtraction", {0.5f, 0.25f}, "9 - 6");
    row("mnuMultiplication", {0.75f, 0.5f}, "9 x 6");
    row("mnuDivision", {0.25f, 0.0f}, "3 / 1");
  }
  void operationMenu() {
    QFETCH(QString, item);
    QFETCH(std::vector<float>, draws);
    QFETCH(QString, problem);

    // Start on 6 + 3 (mixed), answer it right (next: 6 + 3 again), then
    // twice wrong, and let the clock run three seconds.
    ScriptedRandom random{0.1f, 0.5f, 0.25f, 0.1f, 0.5f, 0.25f};
    auto app = startApp(random);
    MainWindow* w = app->mainWindow();
    ScoreWindow* score = app->scoreWindow();
    QTest::keyClicks(w->txtAnswer, QStringLiteral("9"));
    QTest::keyClick(w->txtAnswer, Qt::Key_Return);
    for (int i = 0; i < 2; ++i) {
      QTest::keyClicks(w->txtAnswer, QStringLiteral("99"));
      QTest::keyClick(w->txtAnswer, Qt::Key_Return);
    }
    for (int i = 0; i < 3; ++i) app->tick();
    QTest::keyClicks(w->txtAnswer, QStringLiteral("5"));  // typed, not sent
    QCOMPARE(score->lblCorrect->text(), QStringLiteral("1"));
    QCOMPARE(score->lblWrong->text(), QStringLiteral("2"));
    for (float draw : draws) random.append(draw);

    w->findChild<QAction*>(item)->trigger();

    QCOMPARE(checkedItems(w), QStringList({item, "mnuSet12", "mnuVertical", "mnuTimer"}));
    QCOMPARE(score->lblCorrect->text(), QStringLiteral("0"));
    QCOMPARE(score->lblWrong->text(), QStringLiteral("0"));
    QCOMPARE(QStringList({w->lblFirst->text(), w->lblOperation->text(), w->lblSecond->text()})
                 .join(QLatin1Char(' ')),
             problem);
    QCOMPARE(w->txtAnswer->text(), QString());
    QCOMPARE(random.remaining(), std::size_t(0));
    QCOMPARE(score->lblMinutes->text(), QStringLiteral("3"));
    QCOMPARE(score->lblSeconds->text(), QStringLiteral("57"));
  }

  // Choosing the checked item again runs the whole command again.
  void operationChosenAgain() {
    ScriptedRandom random{0.1f, 0.5f, 0.25f, 0.5f, 0.5f, 0.25f, 0.0f};  // 6 + 3, 36 / 6, 3 / 1
    auto app = startApp(random);
    MainWindow* w = app->mainWindow();
    w->mnuDivision->trigger();
    QCOMPARE(w->lblFirst->text(), QStringLiteral("36"));
    QTest::keyClicks(w->txtAnswer, QStringLiteral("1"));
    QTest::keyClick(w->txtAnswer, Qt::Key_Return);
    QCOMPARE(app->scoreWindow()->lblWrong->text(), QStringLiteral("1"));

    w->mnuDivision->trigger();
    QVERIFY(w->mnuDivision->isChecked());
    QCOMPARE(app->scoreWindow()->lblWrong->text(), QStringLiteral("0"));
    QCOMPARE(w->lblFirst->text() + w->lblOperation->text() + w->lblSecond->text(),
             QStringLiteral("3/1"));
    QCOMPARE(random.remaining(), std::size_t(0));
  }

  // The fixed limits: the mark moves, the counts show 0, the problem on
  // show stays, and only the next problem follows the new limit.
  void fixedLimits() {
    EngineRandom random(11);
    auto app = startApp(random);
    MainWindow* w = app->mainWindow();
    QTest::keyClicks(w->txtAnswer, QStringLiteral("-1"));
    QTest::keyClick(w->txtAnswer, Qt::Key_Return);
    const QString problem = w->lblFirst->text() + w->lblOperation->text() + w->lblSecond->text();

    w->mnuSet10->trigger();
    QCOMPARE(checkedItems(w), QStringList({"mnuMixem", "mnuSet10", "mnuVertical", "mnuTimer"}));
    QCOMPARE(app->scoreWindow()->lblWrong->text(), QStringLiteral("0"));
    QCOMPARE(w->lblFirst->text() + w->lblOperation->text() + w->lblSecond->text(), problem);
    QCOMPARE(int(app->state().MaxNum), 10);
    QCOMPARE(int(app->state().MaxLimit), 12);
    w->mnuAddition->trigger();
    for (int i = 0; i < 200; ++i) {
      QVERIFY(w->lblFirst->text().toInt() <= 10 && w->lblSecond->text().toInt() <= 10);
      w->mnuReset->trigger();
    }

    w->mnuSet12->trigger();
    QCOMPARE(checkedItems(w), QStringList({"mnuAddition", "mnuSet12", "mnuVertical", "mnuTimer"}));
    QCOMPARE(int(app->state().MaxNum), 12);
  }

  // The upper-limit dialog as declared, and the keys that must not press OK.
  void upperLimitDialog() {
    EngineRandom random(3);
    auto app = startApp(random);
    bool ran = false;
    onModal(ran, [](QWidget* modal) {
      auto* d = qobject_cast<UpperLimitDialog*>(modal);
      QVERIFY(d);
      QCOMPARE(d->objectName(), QStringLiteral("frmSetMaxNum"));
      QCOMPARE(d->windowTitle(), QStringLiteral("Set Maximum Number"));
      verifyFixedBorder(d, sized(4065, 1410));
      QCOMPARE(d->pos(), at(7380, 6240));
      QCOMPARE(d->palette().color(QPalette::Window), QColor(192, 255, 192));
      QVERIFY(d->autoFillBackground());

      QCOMPARE(d->lblSetMaxNum->text(),
               QStringLiteral("Set the Maximum Number used by Sumbreeze (<100):"));
      QCOMPARE(d->lblSetMaxNum->geometry(), rect(120, 120, 2655, 1095));
      QCOMPARE(d->lblSetMaxNum->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
      QVERIFY(d->lblSetMaxNum->wordWrap());
      verifyFont(d->lblSetMaxNum, 12, true);
      QCOMPARE(d->txtSetMaxNum->text(), QStringLiteral("12"));
      QCOMPARE(d->txtSetMaxNum->geometry(), rect(2880, 120, 855, 495));
      QCOMPARE(d->txtSetMaxNum->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
      verifyFont(d->txtSetMaxNum, 12, true);
      // The text box keeps the system's colour, not the window's.
      QCOMPARE(d->txtSetMaxNum->palette().color(QPalette::Base),
               QApplication::palette().color(QPalette::Base));
      QCOMPARE(d->cmdOK->text(), QStringLiteral("OK"));
      QCOMPARE(d->cmdOK->geometry(), rect(2880, 720, 855, 495));
      verifyFont(d->cmdOK, 12, true);
      QVERIFY(!d->cmdOK->isDefault());
      QVERIFY(!d->cmdOK->autoDefault());

      QCOMPARE(tabOrder(d), QList<QWidget*>({d->txtSetMaxNum, d->cmdOK}));
      QCOMPARE(d->focusWidget(), d->txtSetMaxNum);
      QVERIFY(QTest::qWaitForWindowActive(d));
      QCOMPARE(QApplication::focusWidget(), d->txtSetMaxNum);

      verifyEnterAndEscapeDoNothing(d);
      // Space on the focused OK presses it.
      d->cmdOK->setFocus();
      QTest::keyClick(d->cmdOK, Qt::Key_Space);
      QVERIFY(!d->isVisible());
    });
    app->mainWindow()->mnuSetMaxNum->trigger();
    QVERIFY(ran);
    QVERIFY(app->upperLimitDialog());
    QVERIFY(!app->upperLimitDialog()->isVisible());
  }

  // Every kind of typed limit, through the dialog: the message (if any),
  // then the limit the main window takes over. The score stays; the mark
  // is on "Set Upper Limit to .....".
  void typedLimit_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    const QString above = QStringLiteral("Exceeded Maximum Value Limit");
    const QString aboveText = QStringLiteral("Maximum Value is limited to 99");
    const QString below = QStringLiteral("Below Minimum Value Limit");
    const QString belowText = QStringLiteral("Minimum Value is 0");
    QTest::newRow("8") << "8" << 8 << QString() << QString();
    QTest::newRow("99") << "99" << 99 << QString() << QString();
    QTest::newRow("150") << "150" << 99 << above << aboveText;
    QTest::newRow("99999") << "99999" << 99 << above << aboveText;
    QTest::newRow("1E9") << "1E9" << 99 << above << aboveText;
    QTest::newRow("-5") << "-5" << 0 << below << belowText;
    QTest::newRow("-99999") << "-99999" << 0 << below << belowText;
    QTest::newRow("0") << "0" << 0 << QString() << QString();
    QTest::newRow("empty") << "" << 0 << QString() << QString();
    QTest::newRow("junk") << "many" << 0 << QString() << QString();
    QTest::newRow("7.5") << "7.5" << 8 << QString() << QString();
  }
  void typedLimit() {
    QFETCH(QString, typed);
    QFETCH(int, limit);
    QFETCH(QString, title);
    QFETCH(QString, text);

    EngineRandom random(5);
    auto app = startApp(random);
    MainWindow* w = app->mainWindow();
    QTest::keyClicks(w->txtAnswer, QStringLiteral("-1"));
    QTest::keyClick(w->txtAnswer, Qt::Key_Return);
    const QString problem = w->lblFirst->text() + w->lblOperation->text() + w->lblSecond->text();

    bool ran = false;
    bool messageRan = false;
    onModal(ran, [&](QWidget* modal) {
      auto* d = qobject_cast<UpperLimitDialog*>(modal);
      QVERIFY(d);
      QVERIFY(w->mnuSetMaxNum->isChecked());
      typeOver(d->txtSetMaxNum, typed);
      if (!title.isEmpty()) expectMessage(messageRan, title, text);
      d->cmdOK->click();
      QCOMPARE(messageRan, !title.isEmpty());
      QVERIFY(!d->isVisible());
    });
    w->mnuSetMaxNum->trigger();
    QVERIFY(ran);

    QCOMPARE(int(app->state().MaxNum), limit);
    QCOMPARE(int(app->state().MaxLimit), limit);
    QCOMPARE(checkedItems(w), QStringList({"mnuMixem", "mnuSetMaxNum", "mnuVertical", "mnuTimer"}));
    QCOMPARE(app->scoreWindow()->lblWrong->text(), QStringLiteral("1"));
    QCOMPARE(w->lblFirst->text() + w->lblOperation->text() + w->lblSecond->text(), problem);

    // OK only hid the dialog: it opens again with what was typed.
    onModal(ran, [&](QWidget* modal) {
      auto* d = qobject_cast<UpperLimitDialog*>(modal);
      QVERIFY(d);
      QCOMPARE(d->txtSetMaxNum->text(), typed);
      if (!title.isEmpty()) expectMessage(messageRan, title, text);
      d->cmdOK->click();
    });
    w->mnuSetMaxNum->trigger();
    QVERIFY(ran);
  }

  // The close box destroys the dialog: nothing of OK runs, the main window
  // reads the declared "12", and the next use starts from "12" again.
  void upperLimitCloseBox() {
    EngineRandom random(8);
    auto app = startApp(random);
    MainWindow* w = app->mainWindow();
    bool ran = false;
    onModal(ran, [](QWidget* modal) {
      auto* d = qobject_cast<UpperLimitDialog*>(modal);
      QVERIFY(d);
      typeOver(d->txtSetMaxNum, QStringLiteral("40"));
      d->cmdOK->click();
    });
    w->mnuSetMaxNum->trigger();
    QCOMPARE(int(app->state().MaxNum), 40);
    QPointer<UpperLimitDialog> first = app->upperLimitDialog();

    onModal(ran, [](QWidget* modal) {
      auto* d = qobject_cast<UpperLimitDialog*>(modal);
      QVERIFY(d);
      QCOMPARE(d->txtSetMaxNum->text(), QStringLiteral("40"));
      typeOver(d->txtSetMaxNum, QStringLiteral("5"));
      d->close();
    });
    w->mnuSetMaxNum->trigger();
    QVERIFY(ran);
    QCOMPARE(int(app->state().MaxNum), 12);
    QCOMPARE(int(app->state().MaxLimit), 40);  // OK did not run
    QVERIFY(!app->upperLimitDialog());
    QTRY_VERIFY(first.isNull());

    onModal(ran, [](QWidget* modal) {
      auto* d = qobject_cast<UpperLimitDialog*>(modal);
      QVERIFY(d);
      QCOMPARE(d->txtSetMaxNum->text(), QStringLiteral("12"));
      QCOMPARE(d->pos(), at(7380, 6240));
      QCOMPARE(d->focusWidget(), d->txtSetMaxNum);
      d->cmdOK->click();
    });
    w->mnuSetMaxNum->trigger();
    QVERIFY(ran);
    QCOMPARE(int(app->state().MaxNum), 12);
    QCOMPARE(int(app->state().MaxLimit), 12);
  }

  // The drill dialog as declared; OK keeps the number, zeroes the counts,
  // and the next problems use it.
  void drillDialog() {
    EngineRandom random(21);
    auto app = startApp(random);
    MainWindow* w = app->mainWindow();
    QTest::keyClicks(w->txtAnswer, QStringLiteral("-1"));
    QTest::keyClick(w->txtAnswer, Qt::Key_Return);
    bool ran = false;
    onModal(ran, [w](QWidget* modal) {
      auto* d = qobject_cast<DrillDialog*>(modal);
      QVERIFY(d);
      QCOMPARE(d->objectName(), QStringLiteral("frmDrill"));
      QCOMPARE(d->windowTitle(), QStringLiteral("Drill on..."));
      verifyFixedBorder(d, sized(4920, 2115));
      QCOMPARE(d->pos(), at(6735, 4620));
      QCOMPARE(d->palette().color(QPalette::Window), QColor(128, 255, 255));
      QVERIFY(w->mnuDrill->isChecked());

      QCOMPARE(d->lblDrill->text(), QStringLiteral("Enter the number you wish to drill on:"));
      QCOMPARE(d->lblDrill->geometry(), rect(120, 120, 4695, 375));
      QCOMPARE(d->lblDrill->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
      verifyFont(d->lblDrill, 12, true);
      QCOMPARE(d->txtDrill->text(), QStringLiteral("1"));
      QCOMPARE(d->txtDrill->geometry(), rect(1800, 600, 615, 495));
      QCOMPARE(d->txtDrill->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
      verifyFont(d->txtDrill, 12, true);
      QCOMPARE(d->txtDrill->palette().color(QPalette::Base),
               QApplication::palette().color(QPalette::Base));
      QCOMPARE(d->vscDrill->geometry(), rect(2400, 600, 375, 495));
      QCOMPARE(d->vscDrill->orientation(), Qt::Vertical);
      QCOMPARE(d->vscDrill->minimum(), 0);
      QCOMPARE(d->vscDrill->maximum(), 12);
      QCOMPARE(d->vscDrill->value(), 11);
      QCOMPARE(d->vscDrill->singleStep(), 1);
      QCOMPARE(d->vscDrill->pageStep(), 1);
      QCOMPARE(d->cmdOK->text(), QStringLiteral("OK"));
      QCOMPARE(d->cmdOK->geometry(), rect(1440, 1320, 1695, 615));
      verifyFont(d->cmdOK, 12, true);
      QVERIFY(!d->cmdOK->isDefault());
      QVERIFY(!d->cmdOK->autoDefault());

      QCOMPARE(tabOrder(d), QList<QWidget*>({d->txtDrill, d->vscDrill, d->cmdOK}));
      QCOMPARE(d->focusWidget(), d->txtDrill);
      verifyEnterAndEscapeDoNothing(d);

      typeOver(d->txtDrill, QStringLiteral("7"));
      QCOMPARE(d->vscDrill->value(), 5);
      d->cmdOK->setFocus();
      QTest::keyClick(d->cmdOK, Qt::Key_Space);
      QVERIFY(!d->isVisible());
    });
    w->mnuDrill->trigger();
    QVERIFY(ran);
    QCOMPARE(app->scoreWindow()->lblWrong->text(), QStringLiteral("0"));
    QCOMPARE(checkedItems(w), QStringList({"mnuMixem", "mnuDrill", "mnuVertical", "mnuTimer"}));

    // Subtraction in drill mode always takes the drill number away.
    w->mnuSubtraction->trigger();
    for (int i = 0; i < 50; ++i) {
      QCOMPARE(w->lblSecond->text(), QStringLiteral("7"));
      w->mnuReset->trigger();
    }

    // OK only hid the dialog: it opens again as it was left.
    onModal(ran, [](QWidget* modal) {
      auto* d = qobject_cast<DrillDialog*>(modal);
      QVERIFY(d);
      QCOMPARE(d->txtDrill->text(), QStringLiteral("7"));
      QCOMPARE(d->vscDrill->value(), 5);
      d->cmdOK->click();
    });
    w->mnuDrill->trigger();
    QVERIFY(ran);

    // Another range command ends drill mode.
    w->mnuSet12->trigger();
    QVERIFY(!app->state().drillMode());
  }

  // The text and the scroll bar keep each other in step through the real
  // widgets, for texts pasted whole and typed key by key, and for moves of
  // the scroll bar. `start` is the number settled on first (-1: the dialog
  // as created).
  void drillTextAndScroll_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("how");  // paste, type, or a scroll action
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expectText");
    QTest::addColumn<int>("expectValue");
    auto row = [](const char* name, int start, const char* how, const QString& input,
                  const char* expectText, int expectValue) {
      QTest::newRow(name) << start << QString::fromLatin1(how) << input
                          << QString::fromLatin1(expectText) << expectValue;
    };
    auto s = [](const char* value) { return QString::fromLatin1(value); };
    row("paste 13 puts back", 1, "paste", s("13"), "1", 11);
    row("paste 12 goes to the top", 1, "paste", s("12"), "12", 0);
    row("paste -1 puts back", 1, "paste", s("-1"), "1", 11);
    row("paste 2.5 gives 2", 1, "paste", s("2.5"), "2", 10);
    row("paste 3.5 gives 4", 1, "paste", s("3.5"), "4", 8);
    row("paste 5abc gives 5", 1, "paste", s("5abc"), "5", 7);
    row("delete all gives 0", 6, "paste", QString(), "0", 12);
    row("paste junk gives 0", 6, "paste", s("junk"), "0", 12);
    row("paste huge puts back", 6, "paste", s("1e999"), "6", 6);
    row("paste very long puts back", 6, "paste", QString(20000, QLatin1Char('9')), "6", 6);
    row("first bad entry puts back 0", -1, "paste", s("13"), "0", 12);
    row("type 7.6 gives 8", 1, "type", s("7.6"), "8", 4);
    row("type 13 puts back 1", 1, "type", s("13"), "1", 11);
    row("type 5x stays as typed", 1, "type", s("5x"), "5x", 7);
    row("type -3 ends on 3", 1, "type", s("-3"), "3", 9);
    row("up arrow raises by one", 1, "up", QString(), "2", 10);
    row("down arrow lowers by one", 1, "down", QString(), "0", 12);
    row("down arrow stops at 0", 0, "down", QString(), "0", 12);
    row("top end is 12", 1, "top", QString(), "12", 0);
    row("up key raises by one", 4, "key up", QString(), "5", 7);
  }
  void drillTextAndScroll() {
    QFETCH(int, start);
    QFETCH(QString, how);
    QFETCH(QString, input);
    QFETCH(QString, expectText);
    QFETCH(int, expectValue);

    EngineRandom random(13);
    auto app = startApp(random);
    bool ran = false;
    onModal(ran, [&](QWidget* modal) {
      auto* d = qobject_cast<DrillDialog*>(modal);
      QVERIFY(d);
      if (start >= 0) {
        // Settle on `start` by moving the bar (from wherever it is).
        d->vscDrill->setValue(0);
        d->vscDrill->setValue(12 - start);
        QCOMPARE(d->txtDrill->text(), QString::number(start));
      }
      if (how == QLatin1String("paste")) paste(d->txtDrill, input);
      if (how == QLatin1String("type")) typeOver(d->txtDrill, input);
      if (how == QLatin1String("up"))
        d->vscDrill->triggerAction(QAbstractSlider::SliderSingleStepSub);
      if (how == QLatin1String("down")) {
        d->vscDrill->triggerAction(QAbstractSlider::SliderSingleStepAdd);
      }
      if (how == QLatin1String("top")) d->vscDrill->triggerAction(QAbstractSlider::SliderToMinimum);
      if (how == QLatin1String("key up")) QTest::keyClick(d->vscDrill, Qt::Key_Up);
      QCOMPARE(d->txtDrill->text(), expectText);
      QCOMPARE(d->vscDrill->value(), expectValue);
      d->cmdOK->click();
    });
    app->mainWindow()->mnuDrill->trigger();
    QVERIFY(ran);
    QCOMPARE(QString::fromStdString(app->state().drillText), expectText);
  }

  // The close box destroys the drill dialog: the drill number goes back to
  // "1", and the new dialog's scroll bar spans the numbers MaxLimit allows
  // (0..12 at first; 0..50 after a limit of 50).
  void drillCloseBox_data() {
    QTest::addColumn<QString>("limit");  // empty: no typed limit
    QTest::addColumn<int>("maximum");
    QTest::newRow("limit 12") << QString() << 12;
    QTest::newRow("limit 50") << QStringLiteral("50") << 50;
  }
  void drillCloseBox() {
    QFETCH(QString, limit);
    QFETCH(int, maximum);

    EngineRandom random(17);
    auto app = startApp(random);
    MainWindow* w = app->mainWindow();
    bool ran = false;
    if (!limit.isEmpty()) {
      onModal(ran, [&](QWidget* modal) {
        auto* d = qobject_cast<UpperLimitDialog*>(modal);
        QVERIFY(d);
        typeOver(d->txtSetMaxNum, limit);
        d->cmdOK->click();
      });
      w->mnuSetMaxNum->trigger();
      QVERIFY(ran);
    }
    onModal(ran, [](QWidget* modal) {
      auto* d = qobject_cast<DrillDialog*>(modal);
      QVERIFY(d);
      paste(d->txtDrill, QStringLiteral("9"));
      d->cmdOK->click();
    });
    w->mnuDrill->trigger();
    QPointer<DrillDialog> first = app->drillDialog();

    QTest::keyClicks(w->txtAnswer, QStringLiteral("-1"));
    QTest::keyClick(w->txtAnswer, Qt::Key_Return);
    onModal(ran, [](QWidget* modal) {
      auto* d = qobject_cast<DrillDialog*>(modal);
      QVERIFY(d);
      paste(d->txtDrill, QStringLiteral("4"));
      d->close();
    });
    w->mnuDrill->trigger();
    QVERIFY(ran);
    QVERIFY(!app->drillDialog());
    QTRY_VERIFY(first.isNull());
    QCOMPARE(QString::fromStdString(app->state().drillText), QStringLiteral("1"));
    QCOMPARE(app->scoreWindow()->lblWrong->text(), QStringLiteral("0"));
    QVERIFY(w->mnuDrill->isChecked());

    onModal(ran, [maximum](QWidget* modal) {
      auto* d = qobject_cast<DrillDialog*>(modal);
      QVERIFY(d);
      QCOMPARE(d->txtDrill->text(), QStringLiteral("1"));
      QCOMPARE(d->vscDrill->maximum(), maximum);
      QCOMPARE(d->vscDrill->value(), maximum - 1);
      QCOMPARE(d->focusWidget(), d->txtDrill);
      // A typed number within the range stays as typed.
      paste(d->txtDrill, QStringLiteral("10"));
      QCOMPARE(d->txtDrill->text(), QStringLiteral("10"));
      QCOMPARE(d->vscDrill->value(), maximum - 10);
      d->cmdOK->click();
    });
    w->mnuDrill->trigger();
    QVERIFY(ran);
  }

  // The upper-limit OK brings the (hidden) drill dialog into the new range.
  void upperLimitMovesDrill_data() {
    QTest::addColumn<QString>("drill");
    QTest::addColumn<QString>("limit");
    QTest::addColumn<QString>("expectText");
    QTest::addColumn<int>("expectValue");
    QTest::newRow("5 below 8 stays") << "5"
                                     << "8"
                                     << "5" << 3;
    QTest::newRow("10 above 8 becomes 0") << "10"
                                          << "8"
                                          << "0" << 8;
    QTest::newRow("8 equal to 8 becomes 0") << "8"
                                            << "8"
                                            << "0" << 8;
    QTest::newRow("10 above 2 becomes 0") << "10"
                                          << "2"
                                          << "0" << 2;
    QTest::newRow("left empty counts as 0") << ""
                                            << "20"
                                            << "0" << 20;
  }
  void upperLimitMovesDrill() {
    QFETCH(QString, drill);
    QFETCH(QString, limit);
    QFETCH(QString, expectText);
    QFETCH(int, expectValue);

    EngineRandom random(19);
    auto app = startApp(random);
    MainWindow* w = app->mainWindow();
    bool ran = false;
    onModal(ran, [&](QWidget* modal) {
      auto* d = qobject_cast<DrillDialog*>(modal);
      QVERIFY(d);
      typeOver(d->txtDrill, drill);
      d->cmdOK->click();
    });
    w->mnuDrill->trigger();
    onModal(ran, [&](QWidget* modal) {
      auto* d = qobject_cast<UpperLimitDialog*>(modal);
      QVERIFY(d);
      typeOver(d->txtSetMaxNum, limit);
      d->cmdOK->click();
    });
    w->mnuSetMaxNum->trigger();
    QVERIFY(ran);

    DrillDialog* d = app->drillDialog();
    QVERIFY(d);
    QVERIFY(!d->isVisible());
    QCOMPARE(d->txtDrill->text(), expectText);
    QCOMPARE(d->vscDrill->maximum(), limit.toInt());
    QCOMPARE(d->vscDrill->value(), expectValue);
  }

  // The time-limit dialog as declared (its behaviour belongs to the clock).
  void timeLimitDialogDeclared() {
    TimeLimitDialog d;
    QCOMPARE(d.objectName(), QStringLiteral("frmSetTimer"));
    QCOMPARE(d.windowTitle(), QStringLiteral("Set Time Limit"));
    QCOMPARE(d.size(), sized(5265, 2205));
    QVERIFY(d.minimumSize() != d.maximumSize());  // sizable
    const Qt::WindowFlags flags = d.windowFlags();
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowMaximizeButtonHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QCOMPARE(d.palette().color(QPalette::Window), QColor(0, 255, 255));
    QVERIFY(!d.windowIcon().isNull());
    QVERIFY(d.windowIcon().pixmap(32).toImage() != iconOf(IconKind::Main).pixmap(32).toImage());

    struct Control {
      QWidget* widget;
      QRect place;
      QString text;
      Qt::Alignment alignment;
      bool bold;
    };
    const QList<Control> controls{
        {d.lblCaption, rect(240, 120, 4815, 735),
         "This lets you set the time limit for the timed test.  "
         "How long do you wish the timed test to be?",
         Qt::AlignLeft, false},
        {d.txtMinutes, rect(1080, 960, 735, 375), "4", Qt::AlignRight, true},
        {d.lblMinutes, rect(1920, 960, 855, 375), "Minutes", Qt::AlignLeft, true},
        {d.txtSeconds, rect(2880, 960, 615, 375), "00", Qt::AlignLeft, true},
        {d.lblSeconds, rect(3600, 960, 1095, 375), "Seconds", Qt::AlignLeft, true},
    };
    for (const Control& c : controls) {
      QCOMPARE(c.widget->geometry(), c.place);
      verifyFont(c.widget, 9.75, c.bold);
      if (auto* label = qobject_cast<QLabel*>(c.widget)) {
        QCOMPARE(label->text(), c.text);
        QCOMPARE(label->alignment() & Qt::AlignHorizontal_Mask, c.alignment);
        QVERIFY(label->wordWrap());
      } else {
        auto* box = qobject_cast<QLineEdit*>(c.widget);
        QCOMPARE(box->text(), c.text);
        QCOMPARE(box->alignment() & Qt::AlignHorizontal_Mask, c.alignment);
      }
    }
    QCOMPARE(d.cmdSetTime->text(), QStringLiteral("OK"));
    QCOMPARE(d.cmdSetTime->geometry(), rect(2040, 1560, 1215, 495));
    QCOMPARE(d.cmdSetTime->font(), QApplication::font(d.cmdSetTime));
    QVERIFY(!d.cmdSetTime->autoDefault());
    QCOMPARE(tabOrder(&d), QList<QWidget*>({d.txtMinutes, d.txtSeconds, d.cmdSetTime}));
    QCOMPARE(d.focusWidget(), d.txtMinutes);

    // Resizing moves nothing; Enter and Escape do not close it.
    d.show();
    d.resize(sized(8000, 4000));
    QCOMPARE(d.txtSeconds->geometry(), rect(2880, 960, 615, 375));
    verifyEnterAndEscapeDoNothing(&d);
  }

  // The two layouts: the window's place and size and the controls' places;
  // the problem, the typed answer, the score and the score window stay.
  void layouts() {
    EngineRandom random(23);
    auto app = startApp(random);
    MainWindow* w = app->mainWindow();
    ScoreWindow* score = app->scoreWindow();
    QTest::keyClicks(w->txtAnswer, QStringLiteral("-1"));
    QTest::keyClick(w->txtAnswer, Qt::Key_Return);
    QTest::keyClicks(w->txtAnswer, QStringLiteral("42"));
    const QString problem = w->lblFirst->text() + w->lblOperation->text() + w->lblSecond->text();
    const QPoint scorePlace = score->pos();
    auto verifyUnchanged = [&] {
      QCOMPARE(w->lblFirst->text() + w->lblOperation->text() + w->lblSecond->text(), problem);
      QCOMPARE(w->txtAnswer->text(), QStringLiteral("42"));
      QCOMPARE(score->lblWrong->text(), QStringLiteral("1"));
      QCOMPARE(score->pos(), scorePlace);
    };

    w->mnuEquation->trigger();
    QCOMPARE(checkedItems(w), QStringList({"mnuMixem", "mnuSet12", "mnuEquation", "mnuTimer"}));
    QCOMPARE(w->pos(), at(4425, 4500));
    QCOMPARE(w->client->size(), sized(10890, 2400));
    QCOMPARE(w->lblFirst->pos(), at(120, 360));
    QCOMPARE(w->lblOperation->pos(), at(3360, 360));
    QCOMPARE(w->lblSecond->pos(), at(4680, 360));
    QVERIFY(!w->Line1->isVisible());
    QVERIFY(w->lblEqual->isVisible());
    QCOMPARE(w->lblEqual->pos(), at(6360, 360));
    QCOMPARE(w->txtAnswer->pos(), at(7680, 360));
    // One row: neighbours overlap by one pixel (15 twips); the answer box
    // starts 15 pixels (225 twips) after the equals sign; all inside.
    QCOMPARE(w->lblFirst->geometry().right() + 1 - w->lblOperation->x(), 1);
    QCOMPARE(w->lblOperation->geometry().right() + 1 - w->lblSecond->x(), 1);
    QCOMPARE(w->lblSecond->geometry().right() + 1 - w->lblEqual->x(), 1);
    QCOMPARE(w->txtAnswer->x() - (w->lblEqual->geometry().right() + 1), 15);
    QVERIFY(w->client->rect().contains(w->txtAnswer->geometry()));
    QCOMPARE(w->size().width(), w->client->width());
    verifyUnchanged();

    w->mnuVertical->trigger();
    QCOMPARE(checkedItems(w), QStringList({"mnuMixem", "mnuSet12", "mnuVertical", "mnuTimer"}));
    QCOMPARE(w->pos(), at(5790, 1950));
    QCOMPARE(w->client->size(), sized(4530, 6240));
    QCOMPARE(w->lblFirst->pos(), at(1320, 360));
    QCOMPARE(w->lblOperation->pos(), at(480, 2160));
    QCOMPARE(w->lblSecond->pos(), at(1920, 2160));
    QVERIFY(w->Line1->isVisible());
    QVERIFY(!w->lblEqual->isVisible());
    QCOMPARE(w->lblEqual->pos(), at(6360, 360));  // hidden where it was
    QCOMPARE(w->txtAnswer->pos(), at(1320, 4080));
    QCOMPARE(w->txtAnswer->size(), sized(3135, 1650));
    verifyUnchanged();

    // Moved away by hand, the marked layout puts the window back.
    w->move(10, 20);
    w->mnuVertical->trigger();
    QCOMPARE(w->pos(), at(5790, 1950));
    QVERIFY(w->mnuVertical->isChecked());
    verifyUnchanged();
  }

  // About: the message box, and nothing changes.
  void about() {
    EngineRandom random(29);
    auto app = startApp(random);
    MainWindow* w = app->mainWindow();
    QTest::keyClicks(w->txtAnswer, QStringLiteral("-1"));
    QTest::keyClick(w->txtAnswer, Qt::Key_Return);
    QTest::keyClicks(w->txtAnswer, QStringLiteral("7"));
    auto snapshot = [&] {
      return QStringList{w->lblFirst->text(),
                         w->lblOperation->text(),
                         w->lblSecond->text(),
                         w->txtAnswer->text(),
                         app->scoreWindow()->lblCorrect->text(),
                         app->scoreWindow()->lblWrong->text(),
                         app->scoreWindow()->lblMinutes->text(),
                         app->scoreWindow()->lblSeconds->text(),
                         QString::number(w->pos().x()),
                         QString::number(w->pos().y())} +
             checkedItems(w);
    };
    const QStringList before = snapshot();

    bool ran = false;
    onModal(ran, [](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      QVERIFY(box);
      QCOMPARE(box->windowTitle(), QStringLiteral("About Sumbreeze"));
      QCOMPARE(box->text(), QStringLiteral("Sumbreeze Program\nVersion 2.5"));
      QCOMPARE(box->icon(), QMessageBox::Information);
      QCOMPARE(box->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
      QVERIFY(box->informativeText().isEmpty());
      QVERIFY(box->detailedText().isEmpty());
      QCOMPARE(box->windowModality(), Qt::ApplicationModal);
      box->button(QMessageBox::Ok)->click();
    });
    w->mnuAbout->trigger();
    QVERIFY(ran);
    QCOMPARE(snapshot(), before);
  }
};

SUMBREEZE_TEST(OptionsWindowsTest)
#include "options_windows_test.moc"
