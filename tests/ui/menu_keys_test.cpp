// SPDX-License-Identifier: GPL-3.0-or-later
// Every command of the menu bars run from the keyboard alone: F10 (or the
// output window's Alt+F) puts a menu bar into keyboard mode, the arrow keys
// move, Enter or Space runs a command or opens a menu, Escape gives the keys
// back.
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "controls.h"
#include "drill/random_source.h"
#include "modal_answers.h"
#include "ui/app.h"
#include "ui/app_test_access.h"

using sumbreeze::ui::AppTestAccess;

using namespace sumbreeze;
using namespace sumbreeze::test;
using sumbreeze::ui::App;

namespace {

// Sends a key to what has the keys: an open menu, else the focused widget.
void press(int key) {
  QWidget* target = QApplication::activePopupWidget();
  if (!target) target = QApplication::focusWidget();
  if (!target) target = QApplication::activeWindow();
  QVERIFY(target);
  QTest::keyClick(target, Qt::Key(key));
}

void pressAll(const QList<int>& keys) {
  for (int key : keys) press(key);
}

// The menu bar's item the keys are on.
QString highlighted(QMainWindow* window) {
  QAction* action = window->menuBar()->activeAction();
  return action ? action->objectName() : QString();
}

constexpr int kDown = Qt::Key_Down;
constexpr int kRight = Qt::Key_Right;
constexpr int kLeft = Qt::Key_Left;
constexpr int kEnter = Qt::Key_Return;
constexpr int kSpace = Qt::Key_Space;

}  // namespace

Q_DECLARE_METATYPE(QList<int>)

class MenuKeysTest : public QObject {
  Q_OBJECT

  EngineRandom random_{11};
  std::unique_ptr<App> app_;
  QMainWindow* main_ = nullptr;
  QLineEdit* answerBox_ = nullptr;

  void openMenuBar(QMainWindow* window) {
    QTest::keyClick(window, Qt::Key_F10);
    QTRY_COMPARE(QApplication::focusWidget(), window->menuBar());
  }

 private slots:
  void init() {
    app_ = startApp(random_);
    main_ = mainWindow(*app_);
    answerBox_ = child<QLineEdit>(main_, "txtAnswer");
    main_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(main_));
    QCOMPARE(QApplication::focusWidget(), answerBox_);
  }
  void cleanup() { app_.reset(); }

  // F10 highlights the first item without opening it; Left and Right go
  // round all five items; no key reaches the answer box meanwhile, and
  // Escape gives it the keys back with what it held.
  void f10HighlightsTheMenuBar() {
    QTest::keyClicks(answerBox_, QStringLiteral("5"));
    openMenuBar(main_);
    QCOMPARE(highlighted(main_), QStringLiteral("mnuOptions"));
    QVERIFY(!QApplication::activePopupWidget());

    QStringList order;
    for (int i = 0; i < 5; ++i) {
      press(kRight);
      order << highlighted(main_);
    }
    QCOMPARE(order, QStringList({"mnuReset", "mnuTools", "mnuQuit", "mnuHelp", "mnuOptions"}));
    press(kLeft);
    QCOMPARE(highlighted(main_), QStringLiteral("mnuHelp"));

    for (int key : {Qt::Key_7, Qt::Key_8, Qt::Key_Backspace}) press(key);
    QCOMPARE(answerBox_->text(), QStringLiteral("5"));
    QCOMPARE(counts(scoreWindow(*app_)), QStringLiteral("0/0"));

    press(Qt::Key_Escape);
    QTRY_COMPARE(QApplication::focusWidget(), answerBox_);
    QCOMPARE(highlighted(main_), QString());
    QTest::keyClicks(answerBox_, QStringLiteral("6"));
    QCOMPARE(answerBox_->text(), QStringLiteral("56"));
  }

  // Each command of the main menu bar, reached and run by keys after F10:
  // the item it checks, the dialog or message it opens, or what it does.
  void commands_data() {
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("checked");  // the item checked after
    QTest::addColumn<QString>("opens");    // the modal window, closed by its close box
    QTest::addColumn<QString>("does");
    auto row = [](const char* name, QList<int> keys, const char* checked, const char* opens,
                  const char* does) {
      QTest::newRow(name) << keys << QString(checked) << QString(opens) << QString(does);
    };
    row("Start Over by Enter", {kRight, kEnter}, "", "", "start over");
    row("Start Over by Space", {kRight, kSpace}, "", "", "start over");
    row("Make a Test by Enter", {kRight, kRight, kEnter, kEnter}, "", "", "test sheet");
    row("Make a Test by Down", {kRight, kRight, kDown, kEnter}, "", "", "test sheet");
    row("Make a Test by Space", {kRight, kRight, kSpace, kEnter}, "", "", "test sheet");
    row("About", {kLeft, kDown, kEnter}, "", "messageBox", "");
    row("Mix 'em up", {kDown, kEnter}, "mnuMixem", "", "");
    row("Addition Only", {kDown, kDown, kEnter}, "mnuAddition", "", "");
    row("Division Only", {kDown, kDown, kDown, kDown, kDown, kEnter}, "mnuDivision", "", "");
    row("Upper Limit of 10", {kDown, kDown, kDown, kDown, kDown, kDown, kRight, kEnter}, "mnuSet10",
        "", "");
    row("Set Upper Limit", {kDown, kDown, kDown, kDown, kDown, kDown, kRight, kDown, kDown, kEnter},
        "mnuSetMaxNum", "frmSetMaxNum", "");
    row("Drill", {kDown, kDown, kDown, kDown, kDown, kDown, kRight, kDown, kDown, kDown, kEnter},
        "mnuDrill", "frmDrill", "");
    row("Equation", {kDown, kDown, kDown, kDown, kDown, kDown, kDown, kRight, kDown, kEnter},
        "mnuEquation", "", "");
    row("Clock", {kDown, kDown, kDown, kDown, kDown, kDown, kDown, kDown, kRight, kEnter},
        "mnuClock", "", "");
    row("Set Timer Value",
        {kDown, kDown, kDown, kDown, kDown, kDown, kDown, kDown, kRight, kDown, kDown, kEnter},
        "mnuTimer", "frmSetTimer", "");
  }
  void commands() {
    QFETCH(QList<int>, keys);
    QFETCH(QString, checked);
    QFETCH(QString, opens);
    QFETCH(QString, does);

    answer(main_, QStringLiteral("999"));  // one wrong answer to see counts go back
    QCOMPARE(counts(scoreWindow(*app_)), QStringLiteral("0/1"));
    ModalAnswers answers;
    if (!opens.isEmpty()) {
      answers.expect([opens](QWidget* modal) {
        QCOMPARE(modal->objectName(), opens);
        modal->close();
      });
    }

    openMenuBar(main_);
    pressAll(keys);

    if (!opens.isEmpty()) QTRY_VERIFY(answers.allAnswered());
    QCOMPARE(answers.unexpected(), 0);
    if (!checked.isEmpty()) QVERIFY(checkedItems(main_).contains(checked));
    if (does == "test sheet") {
      QTRY_VERIFY(AppTestAccess::outputWindow(*app_) && outputWindow(*app_)->isVisible());
      return;
    }
    if (does == "start over") QCOMPARE(counts(scoreWindow(*app_)), QStringLiteral("0/0"));
    // The keys are back in the answer box, and no answer was judged on the way.
    QTRY_COMPARE(QApplication::focusWidget(), answerBox_);
    QVERIFY(!QApplication::activePopupWidget());
    QVERIFY(counts(scoreWindow(*app_)).endsWith(QLatin1String("/1")) || does == "start over" ||
            !checked.isEmpty());
  }

  // The output window's File menu opens from the keyboard by F10 then Down,
  // or by its access key Alt+F, with "&Save" first (the Print item is
  // hidden, the separator skipped); Enter runs it.
  void outputWindowFileMenu_data() {
    QTest::addColumn<bool>("accessKey");
    QTest::newRow("F10, then Down") << false;
    QTest::newRow("Alt+F") << true;
  }
  void outputWindowFileMenu() {
    QFETCH(bool, accessKey);
    choose(main_, "mnuPrint");
    QMainWindow* output = outputWindow(*app_);
    QVERIFY(QTest::qWaitForWindowActive(output));
    if (accessKey) {
      QTest::keyClick(output, Qt::Key_F, Qt::AltModifier);
    } else {
      openMenuBar(output);
      QCOMPARE(highlighted(output), QStringLiteral("mnuFile"));
      press(kDown);
    }
    auto* file = child<QMenu>(output, "mnuFile");
    QTRY_COMPARE(QApplication::activePopupWidget(), file);
    QCOMPARE(file->activeAction(), child<QAction>(output, "mnuSave"));

    ModalAnswers answers({[](QWidget* modal) {
      QCOMPARE(modal->objectName(), QStringLiteral("CommonDialog1"));
      modal->close();
    }});
    press(kEnter);
    QTRY_VERIFY(answers.allAnswered());
    // The save dialog closed: the output window keeps the keys.
    QTRY_COMPARE(QApplication::activeWindow(), output);
  }

  // "Quit" ends the program (last: an ended program's event loops stay left,
  // so no modal window could open after it).
  void quit_data() {
    QTest::addColumn<QList<int>>("keys");
    QTest::newRow("by Enter") << QList<int>{kRight, kRight, kRight, kEnter};
    QTest::newRow("by Space, going left") << QList<int>{kLeft, kLeft, kSpace};
  }
  void quit() {
    QFETCH(QList<int>, keys);
    openMenuBar(main_);
    pressAll(keys);
    QVERIFY(app_->ended());
  }
};

QTEST_MAIN(MenuKeysTest)
#include "menu_keys_test.moc"
