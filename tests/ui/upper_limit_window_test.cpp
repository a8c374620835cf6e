// SPDX-License-Identifier: GPL-3.0-or-later
// The upper-limit dialog (frmSetMaxNum) through the real windows: as
// declared, every kind of typed limit with its message, and its close box.
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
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

constexpr const char* kDialog = "frmSetMaxNum";

QDialog* upperLimit(QWidget* modal) { return dialogNamed(modal, kDialog); }
QLineEdit* limitBox(QWidget* dialog) { return child<QLineEdit>(dialog, "txtSetMaxNum"); }
QPushButton* okButton(QWidget* dialog) { return child<QPushButton>(dialog, "cmdOK"); }

}  // namespace

class UpperLimitWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // The pixel values below are for a 96-dpi screen.
    QCOMPARE(QGuiApplication::primaryScreen()->logicalDotsPerInchY(), 96.0);
  }

  // The dialog as declared, and the keys that must not press OK.
  void declaredLook() {
    EngineRandom random(3);
    auto app = startApp(random);
    ModalAnswers answers({[](QWidget* modal) {
      QDialog* d = upperLimit(modal);
      QLabel* caption = child<QLabel>(d, "lblSetMaxNum");
      QLineEdit* box = limitBox(d);
      QPushButton* ok = okButton(d);
      QCOMPARE(d->windowTitle(), QStringLiteral("Set Maximum Number"));
      verifyFixedBorder(d, px(declared::clientSize(kDialog)));
      QCOMPARE(d->pos(), px(declared::place(kDialog).topLeft()));
      verifyWindowColour(d, QColor(192, 255, 192));

      QCOMPARE(caption->text(), QStringLiteral("Set the Maximum Number used by Sumbreeze (<100):"));
      QCOMPARE(caption->geometry(), px(declared::place(kDialog, "lblSetMaxNum")));
      QCOMPARE(caption->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
      QVERIFY(caption->wordWrap());
      verifyFont(caption, 12, true);
      QCOMPARE(box->text(), QStringLiteral("12"));
      QCOMPARE(box->geometry(), px(declared::place(kDialog, "txtSetMaxNum")));
      QCOMPARE(box->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
      verifyFont(box, 12, true);
      // The text box keeps the system's colour, not the window's.
      QCOMPARE(box->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Base));
      QCOMPARE(ok->text(), QStringLiteral("OK"));
      QCOMPARE(ok->geometry(), px(declared::place(kDialog, "cmdOK")));
      verifyFont(ok, 12, true);
      QVERIFY(!ok->isDefault());
      QVERIFY(!ok->autoDefault());

      QCOMPARE(tabOrder(d), QList<QWidget*>({box, ok}));
      QCOMPARE(d->focusWidget(), box);
      QVERIFY(QTest::qWaitForWindowActive(d));
      QCOMPARE(QApplication::focusWidget(), box);

      verifyEnterAndEscapeDoNothing(d);
      // Space on the focused OK presses it.
      ok->setFocus();
      QTest::keyClick(ok, Qt::Key_Space);
      QVERIFY(!d->isVisible());
    }});
    choose(mainWindow(*app), "mnuSetMaxNum");
    QVERIFY(answers.allAnswered());
    QVERIFY(upperLimitDialog(*app));
    QVERIFY(!upperLimitDialog(*app)->isVisible());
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
    QMainWindow* w = mainWindow(*app);
    answer(w, QStringLiteral("-1"));
    const QString before = problem(w);
    const bool told = !title.isEmpty();

    ModalAnswers answers;
    answers.expect([&](QWidget* modal) {
      QDialog* d = upperLimit(modal);
      QVERIFY(child<QAction>(w, "mnuSetMaxNum")->isChecked());
      typeOver(limitBox(d), typed);
      okButton(d)->click();
      // The message, if any, came and went within OK.
      QCOMPARE(answers.answered(), std::size_t(told ? 2 : 1));
      QVERIFY(!d->isVisible());
    });
    if (told) answers.expect(information(title, text));
    choose(w, "mnuSetMaxNum");
    QVERIFY(answers.allAnswered());

    QCOMPARE(int(AppTestAccess::state(*app).MaxNum), limit);
    QCOMPARE(int(AppTestAccess::state(*app).MaxLimit), limit);
    QCOMPARE(checkedItems(w), QStringList({"mnuMixem", "mnuSetMaxNum", "mnuVertical", "mnuTimer"}));
    QCOMPARE(test::text(scoreWindow(*app), "lblWrong"), QStringLiteral("1"));
    QCOMPARE(problem(w), before);

    // OK only hid the dialog: it opens again with what was typed.
    answers.expect([&](QWidget* modal) {
      QDialog* d = upperLimit(modal);
      QCOMPARE(limitBox(d)->text(), typed);
      okButton(d)->click();
    });
    if (told) answers.expect(information(title, text));
    choose(w, "mnuSetMaxNum");
    QVERIFY(answers.allAnswered());
  }

  // The close box destroys the dialog: nothing of OK runs, the main window
  // reads the declared "12", and the next use starts from "12" again.
  void closeBox() {
    EngineRandom random(8);
    auto app = startApp(random);
    QMainWindow* w = mainWindow(*app);
    ModalAnswers answers;
    answers.expect([](QWidget* modal) {
      QDialog* d = upperLimit(modal);
      typeOver(limitBox(d), QStringLiteral("40"));
      okButton(d)->click();
    });
    choose(w, "mnuSetMaxNum");
    QCOMPARE(int(AppTestAccess::state(*app).MaxNum), 40);
    QPointer<QDialog> first = upperLimitDialog(*app);

    answers.expect([](QWidget* modal) {
      QDialog* d = upperLimit(modal);
      QCOMPARE(limitBox(d)->text(), QStringLiteral("40"));
      typeOver(limitBox(d), QStringLiteral("5"));
      d->close();
    });
    choose(w, "mnuSetMaxNum");
    QCOMPARE(answers.answered(), std::size_t(2));
    QCOMPARE(int(AppTestAccess::state(*app).MaxNum), 12);
    QCOMPARE(int(AppTestAccess::state(*app).MaxLimit), 40);  // OK did not run
    QVERIFY(!AppTestAccess::upperLimitDialog(*app));
    QTRY_VERIFY(first.isNull());

    answers.expect([](QWidget* modal) {
      QDialog* d = upperLimit(modal);
      QCOMPARE(limitBox(d)->text(), QStringLiteral("12"));
      QCOMPARE(d->pos(), px(declared::place(kDialog).topLeft()));
      QCOMPARE(d->focusWidget(), limitBox(d));
      okButton(d)->click();
    });
    choose(w, "mnuSetMaxNum");
    QVERIFY(answers.allAnswered());
    QCOMPARE(int(AppTestAccess::state(*app).MaxNum), 12);
    QCOMPARE(int(AppTestAccess::state(*app).MaxLimit), 12);
  }
};

QTEST_MAIN(UpperLimitWindowTest)
#include "upper_limit_window_test.moc"
