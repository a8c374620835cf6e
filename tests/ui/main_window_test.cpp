// SPDX-License-Identifier: GPL-3.0-or-later
// The drill window and the score window as declared, the start of the
// program, answering through the real answer box, and the end of the program.
#include <QAccessible>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "controls.h"
#include "declared.h"
#include "modal_answers.h"
#include "scripted_random.h"
#include "ui/app.h"
#include "ui/app_test_access.h"
#include "ui/icons.h"
#include "ui/twips.h"

using sumbreeze::ui::AppTestAccess;

using namespace sumbreeze;
using namespace sumbreeze::test;
using sumbreeze::ui::App;
using sumbreeze::ui::twips;
using sumbreeze::ui::twipsSize;

namespace {

// The first problem of every App below: mixed mode draws addition (0.1),
// then 7 and 5 out of 12.
constexpr float kDrawAddition = 0.1f;
// The scripted draws are fractions of the upper limit of 12: 7/12 and 5/12 give 7 and 5, the
// problem that startUp reads off the labels.
constexpr float kSeven = 7.0f / 12;
constexpr float kFive = 5.0f / 12;

// Joins a menu's captions with '|', writing each separator as '-', so a whole menu is compared in
// one string; a menu with no actions gives an empty string.
QString menuCaptions(QMenu* menu) {
  QStringList captions;
  for (QAction* action : menu->actions()) {
    captions << (action->isSeparator() ? QStringLiteral("-") : action->text());
  }
  return captions.join(QLatin1Char('|'));
}

// Reads the colour of the widget's own background role from its palette, not the painted pixels,
// so the check does not need the window drawn.
QColor backgroundOf(QWidget* widget) { return widget->palette().color(widget->backgroundRole()); }

// A declared place on this screen, by the shell's own conversion.
QRect onScreen(const char* window, const char* control) {
  // Goes through ui::twipsRect, the same conversion the shell uses, so the expected rectangle
  // matches the real one at any screen resolution.
  const QRect place = declared::place(window, control);
  return ui::twipsRect(place.x(), place.y(), place.width(), place.height());
}

}  // namespace

// Each test gets a fresh App whose random source is scripted, so the first problem is always 7 + 5
// and every later draw is chosen by the test itself.
class MainWindowTest : public QObject {
  Q_OBJECT

  ScriptedRandom random_;
  // The two window pointers are not owned; they come from app_ in startApp and are only valid
  // until cleanup resets it.
  std::unique_ptr<App> app_;
  QMainWindow* main_ = nullptr;
  QWidget* score_ = nullptr;

  template <class T = QWidget>
  T* control(const char* name) const {
    return child<T>(main_, name);
  }
  // Named score controls are mostly labels, hence the default type.
  template <class T = QLabel>
  T* scoreControl(const char* name) const {
    return child<T>(score_, name);
  }

  // The script has to be in place before start(), because start draws the first problem and takes
  // the three values then; startUp checks that none are left over.
  void startApp() {
    random_.script({kDrawAddition, kSeven, kFive});
    app_ = std::make_unique<App>(&random_);
    app_->start();
    main_ = mainWindow(*app_);
    score_ = scoreWindow(*app_);
    QVERIFY(QTest::qWaitForWindowExposed(main_));
  }

 private slots:
  void init() { startApp(); }
  void cleanup() { app_.reset(); }

  void mainWindowAsDeclared() {
    QWidget* client = control("client");
    QCOMPARE(main_->windowTitle(), QStringLiteral("Verovozaru"));
    const QSize clientSize = declared::clientSize(declared::kMain);
    QCOMPARE(client->size(), twipsSize(clientSize.width(), clientSize.height()));
    QCOMPARE(client->size(), QSize(302, 416));  // at 96 dpi
    // The same minimum and maximum size make the drill window fixed in size.
    QCOMPARE(main_->minimumSize(), main_->maximumSize());
    const Qt::WindowFlags flags = main_->windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QCOMPARE(backgroundOf(client), QColor(Qt::white));
    // Only the two small pictures at this point; startUp waits for the output window and then
    // finds the larger ones as well.
    QCOMPARE(main_->windowIcon().availableSizes(), (QList<QSize>{QSize(16, 16), QSize(32, 32)}));

    // Expected font per control: every one is 72-point Times New Roman, and only lblOperation is
    // not bold.
    struct Declared {
      const char* control;
      int points;
      bool bold;
    };
    for (const Declared& d : {Declared{"lblFirst", 72, true}, Declared{"lblSecond", 72, true},
                              Declared{"lblOperation", 72, false}, Declared{"txtAnswer", 72, true},
                              Declared{"lblEqual", 72, true}}) {
      QWidget* c = control(d.control);
      QCOMPARE(c->geometry(), onScreen(declared::kMain, d.control));
      QCOMPARE(c->font().family(), QStringLiteral("Times New Roman"));
      QCOMPARE(c->font().pointSize(), d.points);
      QCOMPARE(c->font().bold(), d.bold);
    }
    for (const char* name : {"lblFirst", "lblSecond", "lblOperation"}) {
      auto* label = control<QLabel>(name);
      QCOMPARE(label->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
      // The white only shows if the label fills its own background, so both are checked.
      QVERIFY(label->autoFillBackground());
      QCOMPARE(backgroundOf(label), QColor(Qt::white));
    }
    auto* equal = control<QLabel>("lblEqual");
    QCOMPARE(equal->text(), QStringLiteral("="));
    QCOMPARE(equal->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    // At start the equals sign lies beyond the right edge of the client area.
    QVERIFY(equal->x() >= client->width());

    auto* answer = control<QLineEdit>("txtAnswer");
    QVERIFY(!answer->hasFrame());
    QCOMPARE(answer->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    QCOMPARE(answer->palette().color(QPalette::Text), QColor(0, 0, 64));

    // The answer line: 10 pixels thick, from (240, 3840) to (4080, 3840).
    QWidget* line = control("Line1");
    QCOMPARE(line->height(), 10);
    QCOMPARE(line->x(), twips(240));
    QCOMPARE(line->width(), twips(4080 - 240));
    QCOMPARE(line->y() + line->height() / 2, twips(3840));
    QVERIFY(line->isVisible());

    auto* timer = control<QTimer>("Timer1");
    // A one-second precise timer, already running at start.
    QCOMPARE(timer->interval(), 1000);
    QVERIFY(timer->isActive());
    QCOMPARE(timer->timerType(), Qt::PreciseTimer);
  }

  // The answer box is the only control that takes the keyboard focus.
  void onlyTheAnswerBoxTakesTheFocus() {
    auto* answer = control<QLineEdit>("txtAnswer");
    // The window may not be active under the test's window manager, and focusWidget is only
    // meaningful once it is.
    main_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(main_));
    QCOMPARE(QApplication::focusWidget(), answer);
    const auto controls = control("client")->findChildren<QWidget*>();
    for (QWidget* c : controls) {
      if (c != answer) QCOMPARE(c->focusPolicy(), Qt::NoFocus);
    }
    // Tab has nowhere else to go, since every other control in the client area has NoFocus.
    QTest::keyClick(main_, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), answer);
  }

  void menuTree() {
    QMenuBar* bar = main_->menuBar();
    QStringList top;
    for (QAction* action : bar->actions()) top << action->text();
    QCOMPARE(top, (QStringList{"Options", "Start Over", "Tools", "Quit", "Help"}));
    QCOMPARE(menuCaptions(control<QMenu>("mnuOptions")),
             QStringLiteral("Mix 'em up|-|Addition Only|Subtraction Only|Multiplication Only|"
                            "Division Only|-|Range...|-|Mode...|-|Clock Mode..."));
    QCOMPARE(
        menuCaptions(control<QMenu>("mnuUpper")),
        QStringLiteral("Upper Limit of 10|Upper Limit of 12|Set Upper Limit to .....|Drill..."));
    QCOMPARE(menuCaptions(control<QMenu>("mnuMode")), QStringLiteral("Vertical|Equation"));
    QCOMPARE(menuCaptions(control<QMenu>("mnuClockMode")),
             QStringLiteral("Clock|Timed Test|-|Set Timer Value..."));
    QCOMPARE(menuCaptions(control<QMenu>("mnuTools")), QStringLiteral("Make a Test"));
    QCOMPARE(menuCaptions(control<QMenu>("mnuHelp")), QStringLiteral("About"));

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
    // Sorted, because findChildren does not promise any order.
    QCOMPARE(checked, (QStringList{"mnuMixem", "mnuSet12", "mnuTimer", "mnuVertical"}));
    // One exclusive group for each set of check marks.
    for (const char* item : {"mnuMixem", "mnuSet12", "mnuVertical", "mnuTimer"}) {
      QActionGroup* group = control<QAction>(item)->actionGroup();
      QVERIFY2(group, item);
      QVERIFY(group->isExclusive());
    }
  }

  void scoreWindowAsDeclared() {
    QCOMPARE(score_->windowTitle(), QStringLiteral("Score"));
    const QSize size = declared::clientSize("frmScore");
    QCOMPARE(score_->size(), twipsSize(size.width(), size.height()));
    QVERIFY(score_->isVisible());
    // Unlike the drill window, the score window can be resized.
    QVERIFY(score_->minimumSize() != score_->maximumSize());  // sizable
    QCOMPARE(backgroundOf(score_), QColor(Qt::black));
    // Different cache keys mean the score window has an icon of its own, not the drill window's.
    QVERIFY(score_->windowIcon().cacheKey() != main_->windowIcon().cacheKey());
    QCOMPARE(score_->windowIcon().availableSizes(), (QList<QSize>{QSize(16, 16), QSize(32, 32)}));

    auto* correctFrame = scoreControl<QGroupBox>("fraCorrect");
    auto* wrongFrame = scoreControl<QGroupBox>("fraWrong");
    QCOMPARE(correctFrame->title(), QStringLiteral("Correct"));
    QCOMPARE(correctFrame->geometry(), onScreen("frmScore", "fraCorrect"));
    QCOMPARE(backgroundOf(correctFrame), QColor(128, 255, 128));
    QCOMPARE(wrongFrame->title(), QStringLiteral("Wrong"));
    QCOMPARE(wrongFrame->geometry(), onScreen("frmScore", "fraWrong"));
    QCOMPARE(backgroundOf(wrongFrame), QColor(255, 128, 128));
    for (QGroupBox* frame : {correctFrame, wrongFrame}) {
      QCOMPARE(frame->font().pointSize(), 12);
      QVERIFY(frame->font().bold());
    }
    QLabel* correct = scoreControl("lblCorrect");
    QLabel* wrong = scoreControl("lblWrong");
    // The counts are children of their frames, so their declared places are relative to the frame
    // rather than to the window.
    QCOMPARE(correct->parentWidget(), correctFrame);
    QCOMPARE(correct->geometry(), onScreen("frmScore", "lblCorrect"));
    QCOMPARE(wrong->parentWidget(), wrongFrame);
    QCOMPARE(wrong->geometry(), onScreen("frmScore", "lblWrong"));
    for (QLabel* count : {correct, wrong}) {
      QCOMPARE(count->text(), QStringLiteral("0"));
      QCOMPARE(count->font().pointSize(), 36);
      QVERIFY(!count->font().bold());
      QCOMPARE(count->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    }
    QCOMPARE(backgroundOf(correct), QColor(128, 255, 128));
    QCOMPARE(backgroundOf(wrong), QColor(255, 128, 128));

    // The clock starts at 4:00.
    QCOMPARE(text(score_, "lblMinutes"), QStringLiteral("4"));
    QCOMPARE(text(score_, "lblColon"), QStringLiteral(":"));
    QCOMPARE(text(score_, "lblSeconds"), QStringLiteral("00"));
    for (const char* name : {"lblMinutes", "lblColon", "lblSeconds"}) {
      QLabel* clock = scoreControl(name);
      QCOMPARE(clock->geometry(), onScreen("frmScore", name));
      QCOMPARE(clock->palette().color(QPalette::WindowText), QColor(Qt::white));
      QCOMPARE(backgroundOf(clock), QColor(Qt::black));
      QCOMPARE(clock->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
      QCOMPARE(clock->font().pointSize(), 12);
      QVERIFY(clock->font().bold());
    }

    // Resizing rearranges nothing.
    const QRect before = scoreControl("lblSeconds")->geometry();
    // 100 by 60 is smaller than the contents; the positions are fixed, so neither the labels nor
    // the frames move.
    score_->resize(100, 60);
    QCOMPARE(scoreControl("lblSeconds")->geometry(), before);
    QCOMPARE(wrongFrame->geometry(), onScreen("frmScore", "fraWrong"));
  }

  void startUp() {
    QCOMPARE(text(main_, "lblFirst"), QStringLiteral("7"));
    QCOMPARE(text(main_, "lblOperation"), QStringLiteral("+"));
    QCOMPARE(text(main_, "lblSecond"), QStringLiteral("5"));
    QVERIFY(text(main_, "txtAnswer").isEmpty());
    // Nothing left in the script: starting took exactly the three scripted values.
    QCOMPARE(random_.remaining(), std::size_t(0));

    // The output window exists, hidden, titled, before any test sheet: made
    // right after the main window's first frame.
    QTRY_VERIFY(AppTestAccess::outputWindow(*app_));
    QMainWindow* output = outputWindow(*app_);
    QVERIFY(!output->isVisible());
    QCOMPARE(output->windowTitle(), QStringLiteral("Test Sheet"));
    // And the drill window's icon has its larger pictures for the task
    // switchers, each drawn at its size, not scaled from a smaller one.
    const QList<QSize> sizes{QSize(16, 16), QSize(32, 32), QSize(48, 48), QSize(64, 64),
                             QSize(128, 128)};
    QCOMPARE(main_->windowIcon().availableSizes(), sizes);
    const QImage big = main_->windowIcon().pixmap(QSize(128, 128)).toImage();
    QCOMPARE(big.size(), QSize(128, 128));
    // If the 128 picture were the 64 one scaled up, the two images would be equal.
    QVERIFY(big != ui::drawIcon(ui::IconKind::Main, 64).scaled(128, 128));

    // Centred on the screen by its outer size; the score window against its
    // right edge with the tops level.
    const QRect screen = main_->screen()->geometry();
    const QRect outer = main_->frameGeometry();
    // Integer halving allows one pixel either way; for example, a 1920 screen and a 311 frame give
    // (1920 - 311) / 2 = 804, truncated from 804.5.
    QVERIFY(qAbs(outer.left() - (screen.width() - outer.width()) / 2) <= 1);
    QVERIFY(qAbs(outer.top() - (screen.height() - outer.height()) / 2) <= 1);
    QCOMPARE(score_->frameGeometry().top(), outer.top());
    // The score window starts on the pixel just right of the drill window's frame.
    QCOMPARE(score_->frameGeometry().left(), outer.left() + outer.width());
  }

  // Typed answers through the real answer box, judged on Enter.
  void answering_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("correct");
    // The problem is 7 + 5. A leading blank, trailing words, a leading zero and a blank between
    // the digits all still count as 12; a fraction, an empty box, junk and a number too large for
    // a double all count as wrong.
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
    auto* answer = control<QLineEdit>("txtAnswer");
    // Scripted before typing: a correct answer draws the next problem from these three values (0.5
    // and 0.25 of 12 give 6 + 3), while a wrong answer keeps 7 + 5 and leaves the script unused.
    random_.script({kDrawAddition, 0.5f, 0.25f});  // the next problem: 6 + 3
    QTest::keyClicks(answer, typed);
    QCOMPARE(answer->text(), typed);                            // every key reaches the box
    // Typing alone does not judge; only Enter does.
    QCOMPARE(text(score_, "lblCorrect"), QStringLiteral("0"));  // nothing judged before Enter
    QTest::keyClick(answer, Qt::Key_Return);

    QCOMPARE(text(score_, "lblCorrect"), correct ? QStringLiteral("1") : QStringLiteral("0"));
    QCOMPARE(text(score_, "lblWrong"), correct ? QStringLiteral("0") : QStringLiteral("1"));
    // The box is cleared after either verdict.
    QVERIFY(answer->text().isEmpty());
    QCOMPARE(text(main_, "lblFirst"), correct ? QStringLiteral("6") : QStringLiteral("7"));
    QCOMPARE(text(main_, "lblSecond"), correct ? QStringLiteral("3") : QStringLiteral("5"));
  }

  void countsGoOnUp() {
    auto* answer = control<QLineEdit>("txtAnswer");
    // Eleven wrong answers in a row take the count into two digits, and none of them draws a new
    // problem.
    for (int i = 1; i <= 11; ++i) {
      QTest::keyClicks(answer, QStringLiteral("99"));
      QTest::keyClick(answer, Qt::Key_Enter);  // the keypad's Enter judges too
      QCOMPARE(text(score_, "lblWrong"), QString::number(i));
    }
    // Zeros for the problem drawn after the correct answer below, which still answers 7 + 5.
    random_.script({kDrawAddition, 0.0f, 0.0f});
    QTest::keyClicks(answer, QStringLiteral("12"));
    QTest::keyClick(answer, Qt::Key_Return);
    QCOMPARE(text(score_, "lblCorrect"), QStringLiteral("1"));
    // A correct answer leaves the wrong count where it was.
    QCOMPARE(text(score_, "lblWrong"), QStringLiteral("11"));
  }

  // A screen reader finds the problem and the score.
  void accessibility() {
    struct Described {
      QLabel* label;
      const char* description;
    };
    // Each description is fixed; the accessible name follows the label's current text, so a screen
    // reader hears the live numbers and counts.
    for (const Described& d : {Described{control<QLabel>("lblFirst"), "First number"},
                               Described{control<QLabel>("lblOperation"), "Operator"},
                               Described{control<QLabel>("lblSecond"), "Second number"},
                               Described{scoreControl("lblCorrect"), "Correct answers"},
                               Described{scoreControl("lblWrong"), "Wrong answers"},
                               Described{scoreControl("lblMinutes"), "Clock minutes"},
                               Described{scoreControl("lblSeconds"), "Clock seconds"}}) {
      QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(d.label);
      QVERIFY(accessible);
      QCOMPARE(accessible->text(QAccessible::Description), QString::fromLatin1(d.description));
      QCOMPARE(accessible->text(QAccessible::Name), d.label->text());
    }
    QAccessibleInterface* answer =
        QAccessible::queryAccessibleInterface(control<QLineEdit>("txtAnswer"));
    QCOMPARE(answer->text(QAccessible::Name), QStringLiteral("Answer"));
  }

  // Quit, the close box of either window, also with a message box open: the
  // program ends at once, every window gone, exit status 0.
  void ending_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("withMessageOpen");
    // Six rows: three ways to end, each with and without the About box open.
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
    QAction* quit = control<QAction>("mnuQuit");
    // Captures by reference; the locals it uses live until exec returns, and it only runs inside
    // that loop.
    auto endIt = [&] {
      if (how == QLatin1String("quit")) quit->trigger();
      if (how == QLatin1String("main")) main_->close();
      if (how == QLatin1String("score")) score_->close();
    };
    bool messageWasOpen = false;
    ModalAnswers answers;
    if (withMessageOpen) {
      // The ending is started from inside the About box's own modal loop, so it has to leave
      // nested loops too; the flag shows the modal really was a message box.
      answers.expect([&](QWidget* modal) {
        messageWasOpen = qobject_cast<QMessageBox*>(modal) != nullptr;
        endIt();
      });
      // Deferred with a zero-delay timer so that the About box opens only once exec below is
      // running the event loop.
      QTimer::singleShot(0, control<QAction>("mnuAbout"), &QAction::trigger);
    } else {
      QTimer::singleShot(0, this, endIt);
    }
    QTimer watchdog;
    // If the program does not end, exec returns 99 after five seconds and the comparison fails
    // instead of hanging.
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    watchdog.start(5000);

    // Exit status 0 means the end came from the program itself and not from the watchdog.
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(app_->ended());
    QCOMPARE(messageWasOpen, withMessageOpen);
    QVERIFY(answers.allAnswered());
    // Every top-level widget is checked, including the output window and any message box.
    for (QWidget* window : QApplication::topLevelWidgets()) QVERIFY(!window->isVisible());
  }
};

// Makes the QApplication that every widget in these tests needs.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
