// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader reads, through Qt's accessibility interfaces: the
// problem in reading order, the answer box that says the problem, the
// dialogs' named controls, the score window as a window, and the check
// marks' state.
#include <QAccessible>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <vector>

#include "controls.h"
#include "dialog_checks.h"
#include "drill/answer_check.h"
#include "drill/problem_generator.h"
#include "modal_answers.h"
#include "scripted_random.h"
#include "ui/app.h"
#include "ui/app_test_access.h"
#include "ui/desktop/qt_features.h"

using sumbreeze::ui::AppTestAccess;

using namespace sumbreeze;
using namespace sumbreeze::test;
using sumbreeze::ui::App;

namespace {

// Draws for round(r * 12) = n out of the default limit of 12.
constexpr float twelfths(int n) { return n / 12.0f; }

// Draws that choose the operation in mixed mode: round(3 * r).
constexpr float kDrawAddition = 0.1f;
constexpr float kDrawSubtraction = 0.4f;
constexpr float kDrawMultiplication = 0.7f;

QAccessibleInterface* accessible(QObject* object) {
  QAccessibleInterface* found = QAccessible::queryAccessibleInterface(object);
  if (!found) {
    QTest::qFail(
        qPrintable(QStringLiteral("%1 has no accessible interface").arg(object->objectName())),
        __FILE__, __LINE__);
  }
  return found;
}

QString nameOf(QObject* object) { return accessible(object)->text(QAccessible::Name); }
QString descriptionOf(QObject* object) {
  return accessible(object)->text(QAccessible::Description);
}

// The objects of the accessibility tree below `root`, in the order a screen
// reader reads them: depth first, each before its children.
QList<QObject*> readingOrder(QAccessibleInterface* root) {
  QList<QObject*> order;
  for (int i = 0; i < root->childCount(); ++i) {
    QAccessibleInterface* child = root->child(i);
    if (!child) continue;
    order << child->object();
    order << readingOrder(child);
  }
  return order;
}

// What the tree below `root` reads, one "role name (description)" a line:
// for the failure messages.
QString readAloud(QAccessibleInterface* root, int depth = 0) {
  QString lines;
  for (int i = 0; i < root->childCount(); ++i) {
    QAccessibleInterface* child = root->child(i);
    if (!child) continue;
    lines += QStringLiteral("%1%2 \"%3\" (%4)\n")
                 .arg(QString(depth * 2, QLatin1Char(' ')), QString::number(int(child->role()), 16),
                      child->text(QAccessible::Name), child->text(QAccessible::Description));
    lines += readAloud(child, depth + 1);
  }
  return lines;
}

// The item of a menu's accessible children with this caption.
QAccessibleInterface* menuItem(QMenu* menu, const QString& caption) {
  QAccessibleInterface* m = accessible(menu);
  for (int i = 0; i < m->childCount(); ++i) {
    if (m->child(i)->text(QAccessible::Name) == caption) return m->child(i);
  }
  QTest::qFail(qPrintable(QStringLiteral("no item \"%1\" in %2").arg(caption, menu->objectName())),
               __FILE__, __LINE__);
  return nullptr;
}

// The captions of a menu's items that a screen reader hears as checkable,
// and of those it hears as checked.
struct Marks {
  QStringList checkable;
  QStringList checked;
};
Marks marksOf(QMenu* menu) {
  Marks marks;
  QAccessibleInterface* m = accessible(menu);
  for (int i = 0; i < m->childCount(); ++i) {
    const QAccessible::State state = m->child(i)->state();
    const QString caption = m->child(i)->text(QAccessible::Name);
    if (state.checkable) marks.checkable << caption;
    if (state.checked) marks.checked << caption;
  }
  return marks;
}

// What the screen reader is told, through Qt's accessibility interface:
// each announcement, as "said objectName: words", and each description
// change, as "described objectName: description".
QStringList told;
void listen(QAccessibleEvent* event) {
  if (event->type() == QAccessible::DescriptionChanged) {
    QAccessibleInterface* changed = event->accessibleInterface();
    told << QStringLiteral("described ") + event->object()->objectName() + QStringLiteral(": ") +
                (changed ? changed->text(QAccessible::Description) : QString());
  }
#if SUMBREEZE_QT_ANNOUNCES
  if (event->type() == QAccessible::Announcement) {
    told << QStringLiteral("said ") + event->object()->objectName() + QStringLiteral(": ") +
                static_cast<QAccessibleAnnouncementEvent*>(event)->message();
  }
#endif
}

// How `words`, said through the answer box, are told: an announcement where
// Qt has them, else a change of the box's description that carries them.
QString said(const QString& words) {
  return (ui::kQtAnnounces ? QStringLiteral("said txtAnswer: ")
                           : QStringLiteral("described txtAnswer: ")) +
         words;
}
// The words said on each tick, by its number.
using Heard = QMap<int, QString>;

QString described(const QString& words) { return QStringLiteral("described txtAnswer: ") + words; }

// What the keys would make the answer box of the app's state be: the plain
// problem.
QString phraseOf(const App& app) {
  return QString::fromStdString(ProblemPhrase(AppTestAccess::state(app)));
}

// Every object of the tree below `root` that a learner can reach with the
// keys, or that shows a text box's or a list's contents, and has no name.
QStringList unnamed(QAccessibleInterface* root, const QString& where) {
  QStringList found;
  for (int i = 0; i < root->childCount(); ++i) {
    QAccessibleInterface* child = root->child(i);
    if (!child) continue;
    const QAccessible::State state = child->state();
    const bool reached = state.focusable || child->role() == QAccessible::EditableText;
    if (reached && !state.invisible && child->text(QAccessible::Name).trimmed().isEmpty()) {
      found << QStringLiteral("%1: %2 (role %3)")
                   .arg(where, child->object() ? child->object()->objectName() : QString())
                   .arg(int(child->role()), 0, 16);
    }
    found << unnamed(child, where);
  }
  return found;
}

}  // namespace

class AccessibilityTest : public QObject {
  Q_OBJECT

  QueuedRandom random_;
  std::unique_ptr<App> app_;
  QMainWindow* main_ = nullptr;
  QWidget* score_ = nullptr;

 private slots:
  void init() {
    // The first problem: mixed mode draws addition, then 7 and 5.
    random_.queue({kDrawAddition, twelfths(7), twelfths(5)});
    app_ = startApp(random_);
    main_ = mainWindow(*app_);
    score_ = scoreWindow(*app_);
    QVERIFY(QTest::qWaitForWindowExposed(main_));
    told.clear();
    QAccessible::installUpdateHandler(listen);
  }
  void cleanup() {
    QAccessible::installUpdateHandler(nullptr);
    app_.reset();
  }

  // The problem reads first number, operator, second number, then the
  // answer box (after the equals sign where it shows), in both layouts; each
  // label by its shown text and its description.
  void problemInReadingOrder_data() {
    QTest::addColumn<QStringList>("commands");
    QTest::addColumn<bool>("equalShown");
    QTest::newRow("Vertical at start") << QStringList{} << false;
    QTest::newRow("Equation") << QStringList{"mnuEquation"} << true;
    QTest::newRow("Vertical after Equation") << QStringList{"mnuEquation", "mnuVertical"} << false;
  }
  void problemInReadingOrder() {
    QFETCH(QStringList, commands);
    QFETCH(bool, equalShown);
    for (const QString& command : commands) choose(main_, qPrintable(command));

    QAccessibleInterface* window = accessible(main_);
    QCOMPARE(window->role(), QAccessible::Window);
    const QList<QObject*> order = readingOrder(window);
    const QString tree = readAloud(window);
    QList<qsizetype> places;
    for (const char* name : {"lblFirst", "lblOperation", "lblSecond", "txtAnswer"}) {
      places << order.indexOf(child<QWidget>(main_, name));
      QVERIFY2(places.last() >= 0, qPrintable(QStringLiteral("%1 unread in\n%2").arg(name, tree)));
    }
    QVERIFY2(std::is_sorted(places.begin(), places.end()), qPrintable(tree));
    // The equals sign is heard only where it is seen: in the equation row.
    // Elsewhere it lies beyond the client area, or is hidden.
    auto* equal = child<QLabel>(main_, "lblEqual");
    QCOMPARE(accessible(equal)->state().invisible, !equalShown);
    if (equalShown) {
      const qsizetype at = order.indexOf(equal);
      QVERIFY2(places[2] < at && at < places[3], qPrintable(tree));
      QCOMPARE(nameOf(equal), QStringLiteral("="));
    }

    struct Described {
      const char* name;
      const char* shown;
      const char* description;
    };
    for (const Described& d :
         {Described{"lblFirst", "7", "First number"}, Described{"lblOperation", "+", "Operator"},
          Described{"lblSecond", "5", "Second number"}}) {
      QWidget* label = child<QLabel>(main_, d.name);
      QCOMPARE(accessible(label)->role(), QAccessible::StaticText);
      QCOMPARE(nameOf(label), QString::fromLatin1(d.shown));
      QCOMPARE(descriptionOf(label), QString::fromLatin1(d.description));
    }
    auto* box = child<QLineEdit>(main_, "txtAnswer");
    QCOMPARE(accessible(box)->role(), QAccessible::EditableText);
    QCOMPARE(nameOf(box), QStringLiteral("Answer"));
    QCOMPARE(descriptionOf(box), QStringLiteral("7 plus 5"));
  }

  // The answer box is named "Answer" and described by the problem on show;
  // after each answer and each command that brings a new problem the screen
  // reader is told, once, words that end with that problem. The labels'
  // names follow their texts. (What a real screen reader says:
  // tests/desktop/orca_speech.sh.)
  void answerDescribesTheProblem_data() {
    QTest::addColumn<QString>("step");
    QTest::addColumn<std::vector<float>>("draws");
    QTest::addColumn<QString>("words");
    QTest::addColumn<QString>("phrase");
    QTest::addColumn<QStringList>("labels");
    QTest::newRow("right answer") << "right"
                                  << std::vector<float>{kDrawSubtraction, twelfths(4), twelfths(3)}
                                  << "Right. Next: 7 minus 4"
                                  << "7 minus 4" << QStringList{"7", "-", "4"};
    QTest::newRow("wrong answer: the same problem")
        << "wrong" << std::vector<float>{} << "Wrong. Try again: 7 plus 5"
        << "7 plus 5" << QStringList{"7", "+", "5"};
    QTest::newRow("Multiplication Only")
        << "mnuMultiplication" << std::vector<float>{twelfths(6), twelfths(8)}
        << "Score cleared. New problem: 6 times 8"
        << "6 times 8" << QStringList{"6", "x", "8"};
    // The quotient 7, the divisor round(r * 11 + 1) = 8.
    QTest::newRow("Division Only") << "mnuDivision" << std::vector<float>{twelfths(7), 7.0f / 11}
                                   << "Score cleared. New problem: 56 divided by 8"
                                   << "56 divided by 8" << QStringList{"56", "/", "8"};
    QTest::newRow("Mix 'em up") << "mnuMixem"
                                << std::vector<float>{kDrawMultiplication, twelfths(12), 0.0f}
                                << "Score cleared. New problem: 12 times 0"
                                << "12 times 0" << QStringList{"12", "x", "0"};
    QTest::newRow("Start Over") << "mnuReset"
                                << std::vector<float>{kDrawAddition, twelfths(9), twelfths(3)}
                                << "Start over. 9 plus 3"
                                << "9 plus 3" << QStringList{"9", "+", "3"};
  }
  void answerDescribesTheProblem() {
    QFETCH(QString, step);
    QFETCH(std::vector<float>, draws);
    QFETCH(QString, words);
    QFETCH(QString, phrase);
    QFETCH(QStringList, labels);
    auto* box = child<QLineEdit>(main_, "txtAnswer");

    random_.queue(draws);
    if (step == QLatin1String("right")) {
      answer(main_, QString::number(TrueAnswer(AppTestAccess::state(*app_))));
    } else if (step == QLatin1String("wrong")) {
      answer(main_, QStringLiteral("13"));
    } else {
      choose(main_, qPrintable(step));
    }
    QCOMPARE(random_.queued(), std::size_t(0));

    QCOMPARE(nameOf(box), QStringLiteral("Answer"));
    QCOMPARE(descriptionOf(box), phrase);
    QCOMPARE(told, QStringList{said(words)});
    QCOMPARE((QStringList{nameOf(child<QLabel>(main_, "lblFirst")),
                          nameOf(child<QLabel>(main_, "lblOperation")),
                          nameOf(child<QLabel>(main_, "lblSecond"))}),
             labels);
  }

  // The same words are told again when they come again: each wrong answer
  // is heard. Nothing else is told for the answer box, and nothing of it
  // shows: the box keeps what was typed, the windows their texts.
  void everyAnswerHeard() {
    auto* box = child<QLineEdit>(main_, "txtAnswer");
    answer(main_, QStringLiteral("13"));
    answer(main_, QStringLiteral("14"));
    random_.queue({kDrawSubtraction, twelfths(4), twelfths(3)});
    answer(main_, QStringLiteral("12"));
    QCOMPARE(told,
             (QStringList{said("Wrong. Try again: 7 plus 5"), said("Wrong. Try again: 7 plus 5"),
                          said("Right. Next: 7 minus 4")}));
    QCOMPARE(problem(main_), QStringLiteral("7-4"));
    QCOMPARE(box->text(), QString());
  }

  // F2 has the score said, in a timed test the time left, and the problem on
  // show; each press again, the same words too. It types nothing, and Enter
  // is still the only key the answer box acts on.
  void scoreHeardOnF2_data() {
    QTest::addColumn<QString>("clockMode");
    QTest::addColumn<int>("ticks");
    QTest::addColumn<QString>("words");
    QTest::newRow("timed test at start")
        << "" << 0 << "Score: 0 right, 1 wrong. 4 minutes left. 7 plus 5";
    QTest::newRow("timed test, 2:10 on the clock")
        << "" << 110 << "Score: 0 right, 1 wrong. 2 minutes 10 seconds left. 7 plus 5";
    QTest::newRow("timed test, 1:01 on the clock")
        << "" << 179 << "Score: 0 right, 1 wrong. 1 minute 1 second left. 7 plus 5";
    QTest::newRow("timed test, 0:01 on the clock")
        << "" << 239 << "Score: 0 right, 1 wrong. 1 second left. 7 plus 5";
    QTest::newRow("clock: no time left to tell")
        << "mnuClock" << 70 << "Score: 0 right, 1 wrong. 7 plus 5";
  }
  void scoreHeardOnF2() {
    QFETCH(QString, clockMode);
    QFETCH(int, ticks);
    QFETCH(QString, words);
    auto* box = child<QLineEdit>(main_, "txtAnswer");
    if (!clockMode.isEmpty()) choose(main_, qPrintable(clockMode));
    for (int i = 0; i < ticks; ++i) AppTestAccess::tick(*app_);
    answer(main_, QStringLiteral("13"));
    told.clear();
    QTest::keyClicks(box, QStringLiteral("1"));
    QTest::keyClick(box, Qt::Key_F2);
    QTest::keyClick(box, Qt::Key_F2);
    QCOMPARE(told, (QStringList{said(words), said(words)}));
    QCOMPARE(box->text(), QStringLiteral("1"));
    QCOMPARE(counts(score_), QStringLiteral("0/1"));
    QCOMPARE(problem(main_), QStringLiteral("7+5"));
  }

  // A timed test says, once each, when one minute and when ten seconds are
  // left, and nothing on the other ticks; a clock counting up says nothing.
  void timeLeftHeardOnTheWay_data() {
    QTest::addColumn<QString>("clockMode");
    // The words said on each tick from 4:00 on, where any are said.
    QTest::addColumn<Heard>("heard");
    QTest::newRow("timed test") << ""
                                << Heard{{180, "One minute left."}, {230, "Ten seconds left."}};
    QTest::newRow("clock") << "mnuClock" << Heard{};
  }
  void timeLeftHeardOnTheWay() {
    QFETCH(QString, clockMode);
    QFETCH(Heard, heard);
    if (!clockMode.isEmpty()) choose(main_, qPrintable(clockMode));
    for (int tick = 1; tick < 240; ++tick) {
      told.clear();
      AppTestAccess::tick(*app_);
      const QStringList expected =
          heard.contains(tick) ? QStringList{said(heard[tick])} : QStringList{};
      QVERIFY2(told == expected, qPrintable(QStringLiteral("tick %1 (%2): %3")
                                                .arg(tick)
                                                .arg(clockText(score_), told.join(" | "))));
    }
  }

  // Each command says what it changed, once: the score cleared and the new
  // problem; a command that keeps the problem says nothing of it, and one
  // that changes nothing says nothing. The box is described by the problem
  // on show after each.
  void commandsSayWhatChanged_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<std::vector<float>>("draws");
    QTest::addColumn<QString>("words");  // empty: nothing said
    QTest::addColumn<QString>("shown");
    QTest::newRow("Upper Limit of 10") << "mnuSet10" << std::vector<float>{} << "Score cleared."
                                       << "7+5";
    QTest::newRow("Upper Limit of 12") << "mnuSet12" << std::vector<float>{} << "Score cleared."
                                       << "7+5";
    QTest::newRow("Set Upper Limit") << "mnuSetMaxNum" << std::vector<float>{} << ""
                                     << "7+5";
    QTest::newRow("Drill...") << "mnuDrill" << std::vector<float>{} << "Score cleared."
                              << "7+5";
    QTest::newRow("Equation") << "mnuEquation" << std::vector<float>{} << ""
                              << "7+5";
    QTest::newRow("Vertical") << "mnuVertical" << std::vector<float>{} << ""
                              << "7+5";
    QTest::newRow("Clock") << "mnuClock" << std::vector<float>{} << "Score cleared."
                           << "7+5";
    QTest::newRow("Timed Test") << "mnuTimer" << std::vector<float>{} << "Score cleared."
                                << "7+5";
    QTest::newRow("Set Timer Value") << "mnuSetTimer" << std::vector<float>{} << "Score cleared."
                                     << "7+5";
    QTest::newRow("Addition Only") << "mnuAddition" << std::vector<float>{twelfths(6), twelfths(8)}
                                   << "Score cleared. New problem: 6 plus 8"
                                   << "6+8";
  }
  void commandsSayWhatChanged() {
    QFETCH(QString, command);
    QFETCH(std::vector<float>, draws);
    QFETCH(QString, words);
    QFETCH(QString, shown);
    answer(main_, QStringLiteral("13"));
    told.clear();
    random_.queue(draws);
    // The dialogs are closed with OK as they opened.
    ModalAnswers answers({[](QWidget* modal) {
      for (auto* button : modal->findChildren<QPushButton*>()) {
        if (button->text() == QLatin1String("OK")) button->click();
      }
    }});
    choose(main_, qPrintable(command));
    QCOMPARE(random_.queued(), std::size_t(0));
    QCOMPARE(problem(main_), shown);
    // The keys back in the box, where news held meanwhile is said.
    QTRY_VERIFY(child<QLineEdit>(main_, "txtAnswer")->hasFocus());
    QCoreApplication::processEvents();
    // What was said, leaving out the box's own description told as the keys
    // went to a dialog and came back, which is no news.
    QStringList news;
    for (const QString& line : told) {
      if (line != described(phraseOf(*app_))) news << line;
    }
    QCOMPARE(news, words.isEmpty() ? QStringList{} : QStringList{said(words)});
    QCOMPARE(descriptionOf(child<QLineEdit>(main_, "txtAnswer")), phraseOf(*app_));
  }

  // A new problem while the box has the keys is kept from the reader as a
  // description (it is said with its news), and told as soon as the keys
  // leave the box, so the reader finds the problem on show when they come
  // back, not the words said last.
  void descriptionToldWhenTheKeysLeave() {
    auto* box = child<QLineEdit>(main_, "txtAnswer");
    QVERIFY(box->hasFocus());
    random_.queue({kDrawSubtraction, twelfths(4), twelfths(3)});
    answer(main_, QStringLiteral("12"));
    QCOMPARE(told, QStringList{said("Right. Next: 7 minus 4")});
    QCOMPARE(descriptionOf(box), QStringLiteral("7 minus 4"));
    told.clear();
    box->clearFocus();
    QTRY_COMPARE(told, QStringList{described("7 minus 4")});
    // Told once: the keys coming back and leaving again tell nothing new.
    box->setFocus();
    box->clearFocus();
    QCoreApplication::processEvents();
    QCOMPARE(told, QStringList{described("7 minus 4")});
  }

  // News that comes while the keys are away from the answer box (a command
  // of the menu bar, a dialog just closed) is held, and said once when they
  // come back; newer news replaces older.
  void newsHeldUntilTheKeysComeBack() {
    auto* box = child<QLineEdit>(main_, "txtAnswer");
    box->clearFocus();
    random_.queue({kDrawAddition, twelfths(9), twelfths(3)});
    choose(main_, "mnuReset");
    choose(main_, "mnuClock");
    QCoreApplication::processEvents();
    QStringList news = told;
    news.removeAll(described("9 plus 3"));
    QCOMPARE(news, QStringList{});
    box->setFocus();
    QTRY_VERIFY(told.contains(said("Score cleared.")));
    news = told;
    news.removeAll(described("9 plus 3"));
    QCOMPARE(news, QStringList{said("Score cleared.")});
    // Said at once again while the box has the keys.
    told.clear();
    choose(main_, "mnuTimer");
    QCOMPARE(told, QStringList{said("Score cleared.")});
  }

  // The drill dialog's scroll bar is heard as the drill number, which it
  // holds upside down; Up and Down move the number by one.
  void drillBarHeardAsTheNumber() {
    ModalAnswers answers({[](QWidget* modal) {
      QDialog* d = dialogNamed(modal, "frmDrill");
      auto* bar = child<QScrollBar>(d, "vscDrill");
      auto* number = child<QLineEdit>(d, "txtDrill");
      QAccessibleValueInterface* value = accessible(bar)->valueInterface();
      QVERIFY(value);
      auto heard = [&] {
        return QStringList{value->currentValue().toString(),
                           accessible(bar)->text(QAccessible::Value), number->text()};
      };
      QCOMPARE(heard(), (QStringList{"1", "1", "1"}));
      QCOMPARE(value->minimumValue().toInt(), 0);
      QCOMPARE(value->maximumValue().toInt(), 12);
      bar->setFocus();
      QTest::keyClick(bar, Qt::Key_Up);
      QCOMPARE(heard(), (QStringList{"2", "2", "2"}));
      QTest::keyClick(bar, Qt::Key_Down);
      QTest::keyClick(bar, Qt::Key_Down);
      QCOMPARE(heard(), (QStringList{"0", "0", "0"}));
      // Set by the reader, as a number too.
      value->setCurrentValue(9);
      QCOMPARE(heard(), (QStringList{"9", "9", "9"}));
      d->close();
    }});
    choose(main_, "mnuDrill");
    QVERIFY(answers.allAnswered());
  }

  // At the end of a timed test the score is heard with the message's OK
  // button, which has the keys; Yes is heard as a start over.
  void scoreHeardWhenTimeIsUp() {
    random_.queue({kDrawSubtraction, twelfths(4), twelfths(3)});
    answer(main_, QStringLiteral("12"));
    answer(main_, QStringLiteral("13"));
    for (int i = 0; i < 239; ++i) AppTestAccess::tick(*app_);
    told.clear();
    QString heardWithOk;
    QString heardWithYes;
    ModalAnswers answers({[&](QWidget* modal) {
                            auto* box = qobject_cast<QMessageBox*>(modal);
                            QVERIFY(box);
                            QAbstractButton* ok = box->button(QMessageBox::Ok);
                            QCOMPARE(QApplication::focusWidget(), ok);
                            heardWithOk = descriptionOf(ok);
                            QCOMPARE(box->text(), QStringLiteral("Check Your Score."));
                            ok->click();
                          },
                          [&](QWidget* modal) {
                            QAbstractButton* yes =
                                qobject_cast<QMessageBox*>(modal)->button(QMessageBox::Yes);
                            QCOMPARE(QApplication::focusWidget(), yes);
                            heardWithYes = descriptionOf(yes);
                            yes->click();
                          }});
    AppTestAccess::tick(*app_);
    QVERIFY(answers.allAnswered());
    QCOMPARE(heardWithOk, QStringLiteral("Score: 1 right, 1 wrong."));
    // Where the reader does not read the question by itself, it is heard
    // with Yes.
    QCOMPARE(heardWithYes,
             ui::kMessageTextToBeToldToReader ? QStringLiteral("START OVER?") : QString());
    QTRY_VERIFY(child<QLineEdit>(main_, "txtAnswer")->hasFocus());
    QCoreApplication::processEvents();
    // Said once through the answer box, its own description told as the
    // keys left it aside. (Qt 6.8 also tells of the buttons' descriptions
    // as the message boxes are made, before they show: no news.)
    QStringList news = told.filter(QStringLiteral(" txtAnswer: "));
    news.removeAll(described("7 minus 4"));
    QCOMPARE(news.join(QStringLiteral(" | ")), said("Start over. 7 minus 4"));
  }

  // Every control that the keys reach in each dialog has a name; the text
  // boxes and the scroll bar say what they hold.
  void dialogControlsNamed_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("title");
    // objectName=accessible name, in the order Tab visits them.
    QTest::addColumn<QStringList>("named");
    QTest::newRow("upper limit") << "mnuSetMaxNum"
                                 << "frmSetMaxNum"
                                 << "Set Maximum Number"
                                 << QStringList{"txtSetMaxNum=Upper limit", "cmdOK=OK"};
    QTest::newRow("drill number") << "mnuDrill"
                                  << "frmDrill"
                                  << "Drill on..."
                                  << QStringList{"txtDrill=Drill number", "vscDrill=Drill number",
                                                 "cmdOK=OK"};
    QTest::newRow("time limit") << "mnuSetTimer"
                                << "frmSetTimer"
                                << "Set Time Limit"
                                << QStringList{"txtMinutes=Minutes", "txtSeconds=Seconds",
                                               "cmdSetTime=OK"};
  }
  void dialogControlsNamed() {
    QFETCH(QString, command);
    QFETCH(QString, dialog);
    QFETCH(QString, title);
    QFETCH(QStringList, named);
    ModalAnswers answers({[&](QWidget* modal) {
      QDialog* d = dialogNamed(modal, qPrintable(dialog));
      QAccessibleInterface* window = accessible(d);
      QCOMPARE(window->role(), QAccessible::Dialog);
      QCOMPARE(window->text(QAccessible::Name), title);
      QStringList heard;
      for (QWidget* control : tabOrder(d)) {
        heard << control->objectName() + QLatin1Char('=') + nameOf(control);
      }
      QCOMPARE(heard, named);
      for (QLineEdit* box : d->findChildren<QLineEdit*>()) {
        QCOMPARE(accessible(box)->role(), QAccessible::EditableText);
      }
      for (QScrollBar* bar : d->findChildren<QScrollBar*>()) {
        QCOMPARE(accessible(bar)->role(), QAccessible::ScrollBar);
      }
      d->close();
    }});
    choose(main_, qPrintable(command));
    QVERIFY(answers.allAnswered());
  }

  // No control of the six windows that the keys reach, nor a text box, is
  // without a name.
  void everyControlNamed() {
    choose(main_, "mnuPrint");
    QStringList found = unnamed(accessible(main_), QStringLiteral("frmSumbreeze"));
    found << unnamed(accessible(score_), QStringLiteral("frmScore"));
    QMainWindow* output = outputWindow(*app_);
    QVERIFY(output);
    found << unnamed(accessible(output), QStringLiteral("frmPrintOutput"));
    QCOMPARE(nameOf(child<QPlainTextEdit>(output, "txtText")), QStringLiteral("Test sheet"));
    for (const char* command : {"mnuSetMaxNum", "mnuDrill", "mnuSetTimer"}) {
      ModalAnswers answers({[&](QWidget* modal) {
        found << unnamed(accessible(modal), modal->objectName());
        modal->close();
      }});
      choose(main_, command);
      QVERIFY(answers.allAnswered());
    }
    QCOMPARE(found, QStringList());
  }

  // The score window is a window named "Score" among the program's windows;
  // its counts and clock read their shown values with their descriptions,
  // after answers and ticks too.
  void scoreWindowIsAWindow() {
    QAccessibleInterface* window = accessible(score_);
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Score"));
    QVERIFY(readingOrder(accessible(qApp)).contains(score_));

    answer(main_, QStringLiteral("12"));
    answer(main_, QStringLiteral("13"));
    answer(main_, QStringLiteral("13"));
    AppTestAccess::tick(*app_);
    struct Described {
      const char* name;
      const char* shown;
      const char* description;
    };
    for (const Described& d : {Described{"lblCorrect", "1", "Correct answers"},
                               Described{"lblWrong", "2", "Wrong answers"},
                               Described{"lblMinutes", "3", "Clock minutes"},
                               Described{"lblSeconds", "59", "Clock seconds"}}) {
      QWidget* label = child<QLabel>(score_, d.name);
      QCOMPARE(nameOf(label), QString::fromLatin1(d.shown));
      QCOMPARE(descriptionOf(label), QString::fromLatin1(d.description));
      QVERIFY2(readingOrder(window).contains(label), d.name);
    }
    // The clock, found by its name between the minutes and the seconds.
    QCOMPARE(nameOf(child<QLabel>(score_, "lblColon")), QStringLiteral("Clock"));
  }

  // Each check-mark group's items are heard as checkable, and exactly the
  // item with the mark as checked, as the commands move it.
  void checkMarksHeard_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("checked");  // operation, range, layout, clock
    QTest::newRow("at start") << ""
                              << QStringList{"Mix 'em up", "Upper Limit of 12", "Vertical",
                                             "Timed Test"};
    QTest::newRow("Division Only")
        << "mnuDivision"
        << QStringList{"Division Only", "Upper Limit of 12", "Vertical", "Timed Test"};
    QTest::newRow("Upper Limit of 10")
        << "mnuSet10" << QStringList{"Mix 'em up", "Upper Limit of 10", "Vertical", "Timed Test"};
    QTest::newRow("Equation") << "mnuEquation"
                              << QStringList{"Mix 'em up", "Upper Limit of 12", "Equation",
                                             "Timed Test"};
    QTest::newRow("Clock") << "mnuClock"
                           << QStringList{"Mix 'em up", "Upper Limit of 12", "Vertical", "Clock"};
  }
  void checkMarksHeard() {
    QFETCH(QString, command);
    QFETCH(QStringList, checked);
    if (!command.isEmpty()) choose(main_, qPrintable(command));
    struct Group {
      const char* menu;
      QStringList items;
    };
    const Group groups[] = {
        {"mnuOptions",
         {"Mix 'em up", "Addition Only", "Subtraction Only", "Multiplication Only",
          "Division Only"}},
        {"mnuUpper",
         {"Upper Limit of 10", "Upper Limit of 12", "Set Upper Limit to .....", "Drill..."}},
        {"mnuMode", {"Vertical", "Equation"}},
        {"mnuClockMode", {"Clock", "Timed Test"}},
    };
    for (std::size_t i = 0; i < std::size(groups); ++i) {
      const Marks marks = marksOf(child<QMenu>(main_, groups[i].menu));
      QCOMPARE(marks.checkable, groups[i].items);
      QCOMPARE(marks.checked, QStringList{checked[qsizetype(i)]});
      QCOMPARE(menuItem(child<QMenu>(main_, groups[i].menu), checked[qsizetype(i)])->role(),
               QAccessible::MenuItem);
    }
  }
};

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
