// SPDX-License-Identifier: GPL-3.0-or-later
// Every window can be used without a mouse.
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "drill/random_source.h"
#include "modal_answers.h"
#include "test_registry.h"
#include "ui/app.h"
#include "ui/dialogs.h"
#include "ui/main_window.h"
#include "ui/score_window.h"

using namespace sumbreeze;
using namespace sumbreeze::ui;
using sumbreeze::test::ModalAnswers;

class KeyboardTest : public QObject {
  Q_OBJECT

  EngineRandom random_{11};
  std::unique_ptr<App> app_;
  MainWindow* main_ = nullptr;

  // Chooses `command` and runs `keys` on the dialog it opens.
  template <typename Dialog>
  void withDialog(QAction* command, std::function<void(Dialog*)> keys) {
    ModalAnswers answers({[&](QWidget* modal) {
      auto* dialog = qobject_cast<Dialog*>(modal);
      QVERIFY(dialog);
      // Wait until the keyboard goes to the dialog.
      QTRY_COMPARE(QApplication::activeWindow(), dialog);
      keys(dialog);
    }});
    command->trigger();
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
    main_ = app_->mainWindow();
    main_->Timer1->stop();
    main_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(main_));
  }
  void cleanup() { app_.reset(); }

  // F10 opens the menu bar; the arrow keys and Enter choose a command.
  void menusByKeyboard() {
    QTest::keyClicks(main_->txtAnswer, QStringLiteral("99"));
    QTest::keyClick(main_->txtAnswer, Qt::Key_Return);
    QCOMPARE(app_->scoreWindow()->lblWrong->text(), QStringLiteral("1"));

    QTest::keyClick(main_, Qt::Key_F10);
    QTRY_COMPARE(QApplication::activePopupWidget(), main_->mnuOptions);
    // Down to "Addition Only" (the separator is skipped), and Enter.
    QTest::keyClick(main_->mnuOptions, Qt::Key_Down);
    QTest::keyClick(main_->mnuOptions, Qt::Key_Down);
    QCOMPARE(main_->mnuOptions->activeAction(), main_->mnuAddition);
    QTest::keyClick(main_->mnuOptions, Qt::Key_Return);
    QTRY_VERIFY(!QApplication::activePopupWidget());
    QVERIFY(main_->mnuAddition->isChecked());
    QCOMPARE(main_->lblOperation->text(), QStringLiteral("+"));
    QCOMPARE(app_->scoreWindow()->lblWrong->text(), QStringLiteral("0"));

    // Escape leaves the menus, and the answer box has the keys again.
    QTest::keyClick(main_, Qt::Key_F10);
    QTRY_VERIFY(QApplication::activePopupWidget());
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    QTest::keyClick(main_->menuBar(), Qt::Key_Escape);
    QTRY_COMPARE(QApplication::focusWidget(), main_->txtAnswer);
  }

  // The drill dialog: a number typed, the scroll bar moved by the arrow
  // keys, and OK pressed with the space bar, all reached with Tab.
  void drillDialogByKeyboard() {
    withDialog<DrillDialog>(main_->mnuDrill, [](DrillDialog* d) {
      QCOMPARE(QApplication::focusWidget(), d->txtDrill);
      type(QStringLiteral("5"));
      press(Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), d->vscDrill);
      press(Qt::Key_Up);  // up raises the number
      press(Qt::Key_Up);
      QCOMPARE(d->txtDrill->text(), QStringLiteral("7"));
      press(Qt::Key_Down);
      QCOMPARE(d->txtDrill->text(), QStringLiteral("6"));
      press(Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), d->cmdOK);
      press(Qt::Key_Space);
      QVERIFY(!d->isVisible());
    });
    QCOMPARE(app_->state().drillText, std::string("6"));
    QVERIFY(main_->mnuDrill->isChecked());
  }

  void upperLimitDialogByKeyboard() {
    withDialog<UpperLimitDialog>(main_->mnuSetMaxNum, [](UpperLimitDialog* d) {
      QCOMPARE(QApplication::focusWidget(), d->txtSetMaxNum);
      type(QStringLiteral("20"));
      press(Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), d->cmdOK);
      press(Qt::Key_Space);
      QVERIFY(!d->isVisible());
    });
    QCOMPARE(int(app_->state().MaxNum), 20);
  }

  void timeLimitDialogByKeyboard() {
    withDialog<TimeLimitDialog>(main_->mnuSetTimer, [](TimeLimitDialog* d) {
      QCOMPARE(QApplication::focusWidget(), d->txtMinutes);
      type(QStringLiteral("2"));
      press(Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), d->txtSeconds);
      type(QStringLiteral("05"));
      press(Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), d->cmdSetTime);
      press(Qt::Key_Space);
      QVERIFY(!d->isVisible());
    });
    QCOMPARE(app_->scoreWindow()->lblMinutes->text(), QStringLiteral("2"));
    QCOMPARE(app_->scoreWindow()->lblSeconds->text(), QStringLiteral("05"));
  }
};

SUMBREEZE_TEST(KeyboardTest)
#include "keyboard_test.moc"
