// SPDX-License-Identifier: GPL-3.0-or-later
// The drill window and the score window as declared, the start of the
// program, answering through the real answer box, and the end of the program.
#include "ui/main_window.h"

#include <QAccessible>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "scripted_random.h"
#include "test_registry.h"
#include "ui/app.h"
#include "ui/output_window.h"
#include "ui/score_window.h"
#include "ui/twips.h"

using namespace sumbreeze;
using namespace sumbreeze::ui;
using sumbreeze::test::ScriptedRandom;

namespace {

// The first problem of every App below: mixed mode draws addition (0.1),
// then 7 and 5 out of 12.
constexpr float kDrawAddition = 0.1f;
constexpr float kSeven = 7.0f / 12;
constexpr float kFive = 5.0f / 12;

QString menuCaptions(QMenu* menu) {
  QStringList captions;
  for (QAction* action : menu->actions()) {
    captions << (action->isSeparator() ? QStringLiteral("-") : action->text());
  }
  return captions.join(QLatin1Char('|'));
}

QColor backgroundOf(QWidget* widget) { return widget->palette().color(widget->backgroundRole()); }

}  // namespace

class MainWindowTest : public QObject {
  Q_OBJECT

  ScriptedRandom random_;
  std::unique_ptr<App> app_;
  MainWindow* main_ = nullptr;
  ScoreWindow* score_ = nullptr;

  void startApp() {
    random_.script({kDrawAddition, kSeven, kFive});
    app_ = std::make_unique<App>(&random_);
    app_->start();
    main_ = app_->mainWindow();
    score_ = app_->scoreWindow();
    QVERIFY(QTest::qWaitForWindowExposed(main_));
  }

 private slots:
  void init() { startApp(); }
  void cleanup() { app_.reset(); }

  void mainWindowAsDeclared() {
    QCOMPARE(main_->windowTitle(), QStringLiteral("Verovozaru"));
    QCOMPARE(main_->client->size(), twipsSize(4530, 6240));
    QCOMPARE(main_->client->size(), QSize(302, 416));  // at 96 dpi
    QCOMPARE(main_->minimumSize(), main_->maximumSize());
    const Qt::WindowFlags flags = main_->windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QCOMPARE(backgroundOf(main_->client), QColor(Qt::white));
    QCOMPARE(main_->windowIcon().availableSizes(), (QList<QSize>{QSize(16, 16), QSize(32, 32)}));

    struct Declared {
      QWidget* control;
      QRect place;
      int points;
      bool bold;
    };
    for (const Declared& d :
         {Declared{main_->lblFirst, twipsRect(360, 360, 3255, 1575), 72, true},
          Declared{main_->lblSecond, twipsRect(1920, 2160, 1695, 1575), 72, true},
          Declared{main_->lblOperation, twipsRect(480, 2160, 1335, 1455), 72, false},
          Declared{main_->txtAnswer, twipsRect(960, 4080, 3135, 1650), 72, true},
          Declared{main_->lblEqual, twipsRect(5760, 360, 1095, 1455), 72, true}}) {
      QCOMPARE(d.control->geometry(), d.place);
      QCOMPARE(d.control->font().family(), QStringLiteral("Times New Roman"));
      QCOMPARE(d.control->font().pointSize(), d.points);
      QCOMPARE(d.control->font().bold(), d.bold);
    }
    for (QLabel* label : {main_->lblFirst, main_->lblSecond, main_->lblOperation}) {
      QCOMPARE(label->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
      QVERIFY(label->autoFillBackground());
      QCOMPARE(backgroundOf(label), QColor(Qt::white));
    }
    QCOMPARE(main_->lblEqual->text(), QStringLiteral("="));
    QCOMPARE(main_->lblEqual->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    // At start the equals sign lies beyond the right edge of the client area.
    QVERIFY(main_->lblEqual->x() >= main_->client->width());

    QVERIFY(!main_->txtAnswer->hasFrame());
    QCOMPARE(main_->txtAnswer->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    QCOMPARE(main_->txtAnswer->palette().color(QPalette::Text), QColor(0, 0, 64));

    // The answer line: 10 pixels thick, from (240, 3840) to (4080, 3840).
    QCOMPARE(main_->Line1->height(), 10);
    QCOMPARE(main_->Line1->x(), twips(240));
    QCOMPARE(main_->Line1->width(), twips(4080 - 240));
    QCOMPARE(main_->Line1->y() + main_->Line1->height() / 2, twips(3840));
    QVERIFY(main_->Line1->isVisible());

    QCOMPARE(main_->Timer1->interval(), 1000);
    QVERIFY(main_->Timer1->isActive());
    QCOMPARE(main_->Timer1->timerType(), Qt::PreciseTimer);
  }

  // The answer box is the only control that takes the keyboard focus.
  void onlyTheAnswerBoxTakesTheFocus() {
    main_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(main_));
    QCOMPARE(QApplication::focusWidget(), main_->txtAnswer);
    const auto controls = main_->client->findChildren<QWidget*>();
    for (QWidget* control : controls) {
      if (control != main_->txtAnswer) QCOMPARE(control->focusPolicy(), Qt::NoFocus);
    }
    QTest::keyClick(main_, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), main_->txtAnswer);
  }

  void menuTree() {
    QMenuBar* bar = main_->menuBar();
    QStringList top;
    for (QAction* action : bar->actions()) top << action->text();
    QCOMPARE(top, (QStringList{"Options", "Start Over", "Tools", "Quit", "Help"}));
    QCOMPARE(menuCaptions(main_->mnuOptions),
             QStringLiteral("Mix 'em up|-|Addition Only|Subtraction Only|Multiplication Only|"
                            "Division Only|-|Range...|-|Mode...|-|Clock Mode..."));
    QCOMPARE(
        menuCaptions(main_->mnuUpper),
        QStringLiteral("Upper Limit of 10|Upper Limit of 12|Set Upper Limit to .....|Drill..."));
    QCOMPARE(menuCaptions(main_->mnuMode), QStringLiteral("Vertical|Equation"));
    QCOMPARE(menuCaptions(main_->mnuClockMode),
             QStringLiteral("Clock|Timed Test|-|Set Timer Value..."));
    QCOMPARE(menuCaptions(main_->mnuTools), QStringLiteral("Make a Test"));
    QCOMPARE(menuCaptions(main_->mnuHelp), QStringLiteral("About"));

    // No access keys, no shortcuts; check marks on four items only.
    QStringList checked;
    const auto actions = main_->findChildren<QAction*>();
    for (QAction* action : actions) {
      QVERIFY2(!action->text().contains(QLatin1Char('&')), qPrintable(action->text()));
      QVERIFY(action->shortcut().isEmpty());
      QVERIFY(action->isEnabled());
      if (action->isChecked()) checked << action->objectName();
    }
    checked.sort();
    QCOMPARE(checked, (QStringList{"mnuMixem", "mnuSet12", "mnuTimer", "mnuVertical"}));
    for (QActionGroup* group :
         {main_->operationGroup, main_->rangeGroup, main_->layoutGroup, main_->clockGroup}) {
      QVERIFY(group->isExclusive());
    }
  }

  void scoreWindowAsDeclared() {
    QCOMPARE(score_->windowTitle(), QStringLiteral("Score"));
    QCOMPARE(score_->size(), twipsSize(3690, 2025));
    QVERIFY(score_->isVisible());
    QVERIFY(score_->minimumSize() != score_->maximumSize());  // sizable
    QCOMPARE(backgroundOf(score_), QColor(Qt::black));
    QVERIFY(score_->windowIcon().cacheKey() != main_->windowIcon().cacheKey());
    QCOMPARE(score_->windowIcon().availableSizes(), (QList<QSize>{QSize(16, 16), QSize(32, 32)}));

    QCOMPARE(score_->fraCorrect->title(), QStringLiteral("Correct"));
    QCOMPARE(score_->fraCorrect->geometry(), twipsRect(120, 120, 1575, 1335));
    QCOMPARE(backgroundOf(score_->fraCorrect), QColor(128, 255, 128));
    QCOMPARE(score_->fraWrong->title(), QStringLiteral("Wrong"));
    QCOMPARE(score_->fraWrong->geometry(), twipsRect(1920, 120, 1575, 1335));
    QCOMPARE(backgroundOf(score_->fraWrong), QColor(255, 128, 128));
    for (QGroupBox* frame : {score_->fraCorrect, score_->fraWrong}) {
      QCOMPARE(frame->font().pointSize(), 12);
      QVERIFY(frame->font().bold());
    }
    QCOMPARE(score_->lblCorrect->parentWidget(), score_->fraCorrect);
    QCOMPARE(score_->lblCorrect->geometry(), twipsRect(120, 360, 1335, 735));
    QCOMPARE(score_->lblWrong->parentWidget(), score_->fraWrong);
    QCOMPARE(score_->lblWrong->geometry(), twipsRect(120, 360, 1335, 855));
    for (QLabel* count : {score_->lblCorrect, score_->lblWrong}) {
      QCOMPARE(count->text(), QStringLiteral("0"));
      QCOMPARE(count->font().pointSize(), 36);
      QVERIFY(!count->font().bold());
      QCOMPARE(count->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    }
    QCOMPARE(backgroundOf(score_->lblCorrect), QColor(128, 255, 128));
    QCOMPARE(backgroundOf(score_->lblWrong), QColor(255, 128, 128));

    QCOMPARE(score_->lblMinutes->text(), QStringLiteral("4"));
    QCOMPARE(score_->lblColon->text(), QStringLiteral(":"));
    QCOMPARE(score_->lblSeconds->text(), QStringLiteral("00"));
    QCOMPARE(score_->lblMinutes->geometry(), twipsRect(2760, 1560, 255, 375));
    QCOMPARE(score_->lblColon->geometry(), twipsRect(3000, 1560, 135, 375));
    QCOMPARE(score_->lblSeconds->geometry(), twipsRect(3120, 1560, 375, 375));
    for (QLabel* clock : {score_->lblMinutes, score_->lblColon, score_->lblSeconds}) {
      QCOMPARE(clock->palette().color(QPalette::WindowText), QColor(Qt::white));
      QCOMPARE(backgroundOf(clock), QColor(Qt::black));
      QCOMPARE(clock->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
      QCOMPARE(clock->font().pointSize(), 12);
      QVERIFY(clock->font().bold());
    }

    // Resizing rearranges nothing.
    const QRect before = score_->lblSeconds->geometry();
    score_->resize(100, 60);
    QCOMPARE(score_->lblSeconds->geometry(), before);
    QCOMPARE(score_->fraWrong->geometry(), twipsRect(1920, 120, 1575, 1335));
  }

  void startUp() {
    QCOMPARE(main_->lblFirst->text(), QStringLiteral("7"));
    QCOMPARE(main_->lblOperation->text(), QStringLiteral("+"));
    QCOMPARE(main_->lblSecond->text(), QStringLiteral("5"));
    QVERIFY(main_->txtAnswer->text().isEmpty());
    QCOMPARE(random_.remaining(), std::size_t(0));

    // The output window exists, hidden, titled, before any test sheet.
    QVERIFY(app_->outputWindow());
    QVERIFY(!app_->outputWindow()->isVisible());
    QCOMPARE(app_->outputWindow()->windowTitle(), QStringLiteral("Test Sheet"));

    // Centred on the screen by its outer size; the score window against its
    // right edge with the tops level.
    const QRect screen = main_->screen()->geometry();
    const QRect outer = main_->frameGeometry();
    QVERIFY(qAbs(outer.left() - (screen.width() - outer.width()) / 2) <= 1);
    QVERIFY(qAbs(outer.top() - (screen.height() - outer.height()) / 2) <= 1);
    QCOMPARE(score_->frameGeometry().top(), outer.top());
    QCOMPARE(score_->frameGeometry().left(), outer.left() + outer.width());
  }

  // Typed answers through the real answer box, judged on Enter.
  void answering_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("correct");
    QTest::newRow("12") << "12" << true;
    QTest::newRow("blank first") << " 12" << true;
    QTest::newRow("word after") << "12 apples" << true;
    QTest::newRow("leading zero") << "012" << true;
    QTest::newRow("blank between") << "1 2" << true;
    QTest::newRow("fraction") << "12.5" << false;
    QTest::newRow("13") << "13" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("junk") << "?!" << false;
    QTest::newRow("too large for a double") << "9e999" << false;
  }
  void answering() {
    QFETCH(QString, typed);
    QFETCH(bool, correct);
    random_.script({kDrawAddition, 0.5f, 0.25f});  // the next problem: 6 + 3
    QTest::keyClicks(main_->txtAnswer, typed);
    QCOMPARE(main_->txtAnswer->text(), typed);                  // every key reaches the box
    QCOMPARE(score_->lblCorrect->text(), QStringLiteral("0"));  // nothing judged before Enter
    QTest::keyClick(main_->txtAnswer, Qt::Key_Return);

    QCOMPARE(score_->lblCorrect->text(), correct ? QStringLiteral("1") : QStringLiteral("0"));
    QCOMPARE(score_->lblWrong->text(), correct ? QStringLiteral("0") : QStringLiteral("1"));
    QVERIFY(main_->txtAnswer->text().isEmpty());
    QCOMPARE(main_->lblFirst->text(), correct ? QStringLiteral("6") : QStringLiteral("7"));
    QCOMPARE(main_->lblSecond->text(), correct ? QStringLiteral("3") : QStringLiteral("5"));
  }

  void countsGoOnUp() {
    for (int i = 1; i <= 11; ++i) {
      QTest::keyClicks(main_->txtAnswer, QStringLiteral("99"));
      QTest::keyClick(main_->txtAnswer, Qt::Key_Enter);  // the keypad's Enter judges too
      QCOMPARE(score_->lblWrong->text(), QString::number(i));
    }
    random_.script({kDrawAddition, 0.0f, 0.0f});
    QTest::keyClicks(main_->txtAnswer, QStringLiteral("12"));
    QTest::keyClick(main_->txtAnswer, Qt::Key_Return);
    QCOMPARE(score_->lblCorrect->text(), QStringLiteral("1"));
    QCOMPARE(score_->lblWrong->text(), QStringLiteral("11"));
  }

  // A screen reader finds the problem and the score.
  void accessibility() {
    struct Described {
      QWidget* widget;
      const char* description;
    };
    for (const Described& d :
         {Described{main_->lblFirst, "First number"}, Described{main_->lblOperation, "Operator"},
          Described{main_->lblSecond, "Second number"},
          Described{score_->lblCorrect, "Correct answers"},
          Described{score_->lblWrong, "Wrong answers"},
          Described{score_->lblMinutes, "Clock minutes"},
          Described{score_->lblSeconds, "Clock seconds"}}) {
      QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(d.widget);
      QVERIFY(accessible);
      QCOMPARE(accessible->text(QAccessible::Description), QString::fromLatin1(d.description));
      QCOMPARE(accessible->text(QAccessible::Name), static_cast<QLabel*>(d.widget)->text());
    }
    QAccessibleInterface* answer = QAccessible::queryAccessibleInterface(main_->txtAnswer);
    QCOMPARE(answer->text(QAccessible::Name), QStringLiteral("Answer"));
  }

  // Quit, the close box of either window, also with a message box open: the
  // program ends at once, every window gone, exit status 0.
  void ending_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("withMessageOpen");
    for (bool open : {false, true}) {
      const char* suffix = open ? " with a message box open" : "";
      QTest::newRow(qPrintable(QStringLiteral("Quit%1").arg(suffix))) << "quit" << open;
      QTest::newRow(qPrintable(QStringLiteral("main window closed%1").arg(suffix)))
          << "main" << open;
      QTest::newRow(qPrintable(QStringLiteral("score window closed%1").arg(suffix)))
          << "score" << open;
    }
  }
  void ending() {
    QFETCH(QString, how);
    QFETCH(bool, withMessageOpen);
    auto endIt = [&] {
      if (how == QLatin1String("quit")) main_->mnuQuit->trigger();
      if (how == QLatin1String("main")) main_->close();
      if (how == QLatin1String("score")) score_->close();
    };
    bool messageWasOpen = false;
    if (withMessageOpen) {
      QTimer::singleShot(0, main_->mnuAbout, &QAction::trigger);
      QTimer::singleShot(50, this, [&] {
        messageWasOpen = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr;
        endIt();
      });
    } else {
      QTimer::singleShot(0, this, endIt);
    }
    QTimer watchdog;
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    watchdog.start(5000);

    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(app_->ended());
    QCOMPARE(messageWasOpen, withMessageOpen);
    for (QWidget* window : QApplication::topLevelWidgets()) QVERIFY(!window->isVisible());
  }
};

SUMBREEZE_TEST(MainWindowTest)
#include "main_window_test.moc"
