// SPDX-License-Identifier: GPL-3.0-or-later
// Every window can be used without a mouse.
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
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

class KeyboardTest : public QObject {
  Q_OBJECT

  EngineRandom random_{11};
  std::unique_ptr<App> app_;
  QMainWindow* main_ = nullptr;

  // Chooses `command` and runs `keys` on the dialog it opens, which must be
  // the one named `dialogName`.
  void withDialog(const char* command, const char* dialogName,
                  const std::function<void(QDialog*)>& keys) {
    ModalAnswers answers({[&](QWidget* modal) {
      auto* dialog = qobject_cast<QDialog*>(modal);
      QVERIFY(dialog);
      QCOMPARE(dialog->objectName(), QString::fromLatin1(dialogName));
      // Wait until the keyboard goes to the dialog.
      QTRY_COMPARE(QApplication::activeWindow(), dialog);
      keys(dialog);
    }});
    choose(main_, command);
    QCOMPARE(answers.answered(), std::size_t(1));
    QCOMPARE(answers.unexpected(), 0);
  }

  static void press(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }
  static void type(const QString& text) {
    QWidget* box = QApplication::focusWidget();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);  // select all, to replace it
    QTest::keyClicks(box, text);
  }

 private slots:
  void init() {
    app_ = std::make_unique<App>(&random_);
    app_->start();
    main_ = mainWindow(*app_);
    child<QTimer>(main_, "Timer1")->stop();
    main_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(main_));
  }
  void cleanup() { app_.reset(); }

  // F10 opens the menu bar; the arrow keys and Enter choose a command.
  void menusByKeyboard() {
    auto* answer = child<QLineEdit>(main_, "txtAnswer");
    auto* options = child<QMenu>(main_, "mnuOptions");
    QTest::keyClicks(answer, QStringLiteral("99"));
    QTest::keyClick(answer, Qt::Key_Return);
    QCOMPARE(text(scoreWindow(*app_), "lblWrong"), QStringLiteral("1"));

    // F10 highlights "Options"; Down opens it on its first item.
    QTest::keyClick(main_, Qt::Key_F10);
    QTRY_COMPARE(QApplication::focusWidget(), main_->menuBar());
    QTest::keyClick(main_->menuBar(), Qt::Key_Down);
    QTRY_COMPARE(QApplication::activePopupWidget(), options);
    QCOMPARE(options->activeAction(), child<QAction>(main_, "mnuMixem"));
    // Down to "Addition Only" (the separator is skipped), and Enter.
    QTest::keyClick(options, Qt::Key_Down);
    QCOMPARE(options->activeAction(), child<QAction>(main_, "mnuAddition"));
    QTest::keyClick(options, Qt::Key_Return);
    QTRY_VERIFY(!QApplication::activePopupWidget());
    QVERIFY(child<QAction>(main_, "mnuAddition")->isChecked());
    QCOMPARE(text(main_, "lblOperation"), QStringLiteral("+"));
    QCOMPARE(text(scoreWindow(*app_), "lblWrong"), QStringLiteral("0"));

    // Escape leaves the menus, and the answer box has the keys again.
    QTest::keyClick(main_, Qt::Key_F10);
    QTest::keyClick(main_->menuBar(), Qt::Key_Down);
    QTRY_VERIFY(QApplication::activePopupWidget());
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    QTest::keyClick(main_->menuBar(), Qt::Key_Escape);
    QTRY_COMPARE(QApplication::focusWidget(), answer);
  }

  // The drill dialog: a number typed, the scroll bar moved by the arrow
  // keys, and OK pressed with the space bar, all reached with Tab.
  void drillDialogByKeyboard() {
    withDialog("mnuDrill", "frmDrill", [](QDialog* d) {
      QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(d, "txtDrill"));
      type(QStringLiteral("5"));
      press(Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), child<QScrollBar>(d, "vscDrill"));
      press(Qt::Key_Up);  // up raises the number
      press(Qt::Key_Up);
      QCOMPARE(text(d, "txtDrill"), QStringLiteral("7"));
      press(Qt::Key_Down);
      QCOMPARE(text(d, "txtDrill"), QStringLiteral("6"));
      press(Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), child<QPushButton>(d, "cmdOK"));
      press(Qt::Key_Space);
      QVERIFY(!d->isVisible());
    });
    QCOMPARE(AppTestAccess::state(*app_).drillText, std::string("6"));
    QVERIFY(child<QAction>(main_, "mnuDrill")->isChecked());
  }

  void upperLimitDialogByKeyboard() {
    withDialog("mnuSetMaxNum", "frmSetMaxNum", [](QDialog* d) {
      QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(d, "txtSetMaxNum"));
      type(QStringLiteral("20"));
      press(Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), child<QPushButton>(d, "cmdOK"));
      press(Qt::Key_Space);
      QVERIFY(!d->isVisible());
    });
    QCOMPARE(int(AppTestAccess::state(*app_).MaxNum), 20);
  }

  void timeLimitDialogByKeyboard() {
    withDialog("mnuSetTimer", "frmSetTimer", [](QDialog* d) {
      QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(d, "txtMinutes"));
      type(QStringLiteral("2"));
      press(Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(d, "txtSeconds"));
      type(QStringLiteral("05"));
      press(Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), child<QPushButton>(d, "cmdSetTime"));
      press(Qt::Key_Space);
      QVERIFY(!d->isVisible());
    });
    QCOMPARE(text(scoreWindow(*app_), "lblMinutes"), QStringLiteral("2"));
    QCOMPARE(text(scoreWindow(*app_), "lblSeconds"), QStringLiteral("05"));
  }
};

QTEST_MAIN(KeyboardTest)
#include "keyboard_test.moc"
