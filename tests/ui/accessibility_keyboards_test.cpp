// SPDX-License-Identifier: GPL-3.0-or-later
// The digits of every keyboard: where the learner types a number (the answer
// box, the typed upper limit, the drill number and the time limit), the
// digits a Persian, Arabic, Hindi or East Asian keyboard types count as their
// values, typed key by key or pasted.
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include "controls.h"
#include "dialog_checks.h"
#include "modal_answers.h"
#include "scripted_random.h"
#include "ui/app.h"
#include "ui/app_test_access.h"

using namespace sumbreeze;
using namespace sumbreeze::test;
using sumbreeze::ui::App;
using sumbreeze::ui::AppTestAccess;

namespace {

// Draws for round(r * 12) = n out of the default limit of 12.
constexpr float twelfths(int n) { return n / 12.0f; }
constexpr float kDrawAddition = 0.1f;

// `digits` (ASCII) written in the script whose zero is `zero`.
QString inScript(char32_t zero, const QString& digits) {
  QString written;
  for (QChar c : digits) {
    const char32_t digit = c.isDigit() ? zero + char32_t(c.unicode() - '0') : c.unicode();
    written += QString::fromUcs4(&digit, 1);
  }
  return written;
}

// Puts `text` into `box` as the learner does: each character a key of its
// own, or all of it pasted from the clipboard over what the box held.
void enter(QLineEdit* box, const QString& text, bool pasted) {
  box->setFocus();
  box->selectAll();
  if (pasted) {
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    return;
  }
  QTest::keyClick(box, Qt::Key_Delete);
  // One key event per character (a digit beyond the Basic Plane is two
  // UTF-16 units, one character).
  const QList<uint> characters = text.toUcs4();
  for (uint c : characters) {
    const char32_t character = c;
    const QString one = QString::fromUcs4(&character, 1);
    QTest::sendKeyEvent(QTest::Press, box, Qt::Key_unknown, one, Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, box, Qt::Key_unknown, one, Qt::NoModifier);
  }
}

}  // namespace

class AccessibilityKeyboardsTest : public QObject {
  Q_OBJECT

  QueuedRandom random_;
  std::unique_ptr<App> app_;
  QMainWindow* main_ = nullptr;

  // Every script a row, typed and pasted.
  static void scripts() {
    QTest::addColumn<uint>("zero");
    QTest::addColumn<bool>("pasted");
    struct Script {
      const char* name;
      char32_t zero;
    };
    for (const Script& script :
         {Script{"ASCII", U'0'}, Script{"Arabic-Indic", 0x0660}, Script{"Persian", 0x06F0},
          Script{"Devanagari", 0x0966}, Script{"full-width", 0xFF10}, Script{"Bengali", 0x09E6},
          Script{"mathematical bold", 0x1D7CE}}) {
      for (bool pasted : {false, true}) {
        QTest::addRow("%s, %s", script.name, pasted ? "pasted" : "typed")
            << uint(script.zero) << pasted;
      }
    }
  }

 private slots:
  void init() {
    // The first problem: mixed mode draws addition, then 7 and 5.
    random_.queue({kDrawAddition, twelfths(7), twelfths(5)});
    app_ = startApp(random_);
    main_ = mainWindow(*app_);
    QVERIFY(QTest::qWaitForWindowExposed(main_));
  }
  void cleanup() { app_.reset(); }

  // 7 + 5: twelve in any script is right, thirteen wrong; the box shows
  // what was typed until Enter.
  void answerInEveryScript_data() { scripts(); }
  void answerInEveryScript() {
    QFETCH(uint, zero);
    QFETCH(bool, pasted);
    auto* box = child<QLineEdit>(main_, "txtAnswer");
    const QString thirteen = inScript(zero, QStringLiteral("13"));
    enter(box, thirteen, pasted);
    QCOMPARE(box->text(), thirteen);
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(counts(scoreWindow(*app_)), QStringLiteral("0/1"));
    QCOMPARE(problem(main_), QStringLiteral("7+5"));

    random_.queue({kDrawAddition, twelfths(1), twelfths(1)});
    enter(box, inScript(zero, QStringLiteral("12")), pasted);
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(counts(scoreWindow(*app_)), QStringLiteral("1/1"));
    QCOMPARE(problem(main_), QStringLiteral("1+1"));
  }

  // The typed upper limit, the drill number and the time limit read the same
  // digits.
  void dialogsInEveryScript_data() { scripts(); }
  void dialogsInEveryScript() {
    QFETCH(uint, zero);
    QFETCH(bool, pasted);
    {
      ModalAnswers limit({[&](QWidget* modal) {
        QDialog* d = dialogNamed(modal, "frmSetMaxNum");
        enter(child<QLineEdit>(d, "txtSetMaxNum"), inScript(zero, QStringLiteral("20")), pasted);
        child<QPushButton>(d, "cmdOK")->click();
      }});
      choose(main_, "mnuSetMaxNum");
      QVERIFY(limit.allAnswered());
    }
    QCOMPARE(AppTestAccess::state(*app_).MaxNum, std::int16_t(20));
    QCOMPARE(AppTestAccess::state(*app_).MaxLimit, std::int16_t(20));

    {
      ModalAnswers drill({[&](QWidget* modal) {
        QDialog* d = dialogNamed(modal, "frmDrill");
        auto* box = child<QLineEdit>(d, "txtDrill");
        enter(box, inScript(zero, QStringLiteral("15")), pasted);
        // Accepted (a number above the limit of 20 would have been put back),
        // and the scroll bar moved to it.
        QCOMPARE(child<QScrollBar>(d, "vscDrill")->value(), 20 - 15);
        child<QPushButton>(d, "cmdOK")->click();
      }});
      choose(main_, "mnuDrill");
      QVERIFY(drill.allAnswered());
    }
    // The next problem drills on 15: an addition of 2 and the drill number,
    // which takes the first place.
    random_.queue({kDrawAddition, 0.1f, 0.1f, 0.9f});
    answer(main_, QStringLiteral("12"));
    QCOMPARE(problem(main_), QStringLiteral("15+2"));

    ModalAnswers time({[&](QWidget* modal) {
      QDialog* d = dialogNamed(modal, "frmSetTimer");
      enter(child<QLineEdit>(d, "txtMinutes"), inScript(zero, QStringLiteral("2")), pasted);
      enter(child<QLineEdit>(d, "txtSeconds"), inScript(zero, QStringLiteral("05")), pasted);
      child<QPushButton>(d, "cmdSetTime")->click();
    }});
    choose(main_, "mnuSetTimer");
    QVERIFY(time.allAnswered());
    QCOMPARE(AppTestAccess::state(*app_).Minutes, std::int16_t(2));
    QCOMPARE(AppTestAccess::state(*app_).Seconds, std::int16_t(5));
    QCOMPARE(clockText(scoreWindow(*app_)), QStringLiteral("2:05"));
  }
};

QTEST_MAIN(AccessibilityKeyboardsTest)
#include "accessibility_keyboards_test.moc"
