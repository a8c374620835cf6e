// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's commands that open no dialog, through the real windows:
// the operation menu, the fixed ranges, the two layouts and the About box.
#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTest>

#include "controls.h"
#include "declared.h"
#include "modal_answers.h"
#include "scripted_random.h"
#include "ui/app_test_access.h"

using sumbreeze::ui::AppTestAccess;

using namespace sumbreeze;
using namespace sumbreeze::test;
using declared::px;

class MenuCommandsTest : public QObject {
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
    QMainWindow* w = mainWindow(*app);
    QWidget* score = scoreWindow(*app);
    answer(w, QStringLiteral("9"));
    for (int i = 0; i < 2; ++i) answer(w, QStringLiteral("99"));
    for (int i = 0; i < 3; ++i) AppTestAccess::tick(*app);
    QTest::keyClicks(child<QLineEdit>(w, "txtAnswer"), QStringLiteral("5"));  // typed, not sent
    QCOMPARE(text(score, "lblCorrect"), QStringLiteral("1"));
    QCOMPARE(text(score, "lblWrong"), QStringLiteral("2"));
    for (float draw : draws) random.append(draw);

    choose(w, qPrintable(item));

    QCOMPARE(checkedItems(w), QStringList({item, "mnuSet12", "mnuVertical", "mnuTimer"}));
    QCOMPARE(text(score, "lblCorrect"), QStringLiteral("0"));
    QCOMPARE(text(score, "lblWrong"), QStringLiteral("0"));
    QCOMPARE(QStringList({text(w, "lblFirst"), text(w, "lblOperation"), text(w, "lblSecond")})
                 .join(QLatin1Char(' ')),
             problem);
    QCOMPARE(text(w, "txtAnswer"), QString());
    QCOMPARE(random.remaining(), std::size_t(0));
    QCOMPARE(text(score, "lblMinutes"), QStringLiteral("3"));
    QCOMPARE(text(score, "lblSeconds"), QStringLiteral("57"));
  }

  // Choosing the checked item again runs the whole command again.
  void operationChosenAgain() {
    ScriptedRandom random{0.1f, 0.5f, 0.25f, 0.5f, 0.5f, 0.25f, 0.0f};  // 6 + 3, 36 / 6, 3 / 1
    auto app = startApp(random);
    QMainWindow* w = mainWindow(*app);
    choose(w, "mnuDivision");
    QCOMPARE(text(w, "lblFirst"), QStringLiteral("36"));
    answer(w, QStringLiteral("1"));
    QCOMPARE(text(scoreWindow(*app), "lblWrong"), QStringLiteral("1"));

    choose(w, "mnuDivision");
    QVERIFY(child<QAction>(w, "mnuDivision")->isChecked());
    QCOMPARE(text(scoreWindow(*app), "lblWrong"), QStringLiteral("0"));
    QCOMPARE(problem(w), QStringLiteral("3/1"));
    QCOMPARE(random.remaining(), std::size_t(0));
  }

  // The fixed limits: the mark moves, the counts show 0, the problem on
  // show stays, and only the next problem follows the new limit.
  void fixedLimits() {
    EngineRandom random(11);
    auto app = startApp(random);
    QMainWindow* w = mainWindow(*app);
    answer(w, QStringLiteral("-1"));
    const QString before = problem(w);

    choose(w, "mnuSet10");
    QCOMPARE(checkedItems(w), QStringList({"mnuMixem", "mnuSet10", "mnuVertical", "mnuTimer"}));
    QCOMPARE(text(scoreWindow(*app), "lblWrong"), QStringLiteral("0"));
    QCOMPARE(problem(w), before);
    QCOMPARE(int(AppTestAccess::state(*app).MaxNum), 10);
    QCOMPARE(int(AppTestAccess::state(*app).MaxLimit), 12);
    choose(w, "mnuAddition");
    for (int i = 0; i < 200; ++i) {
      QVERIFY(text(w, "lblFirst").toInt() <= 10 && text(w, "lblSecond").toInt() <= 10);
      choose(w, "mnuReset");
    }

    choose(w, "mnuSet12");
    QCOMPARE(checkedItems(w), QStringList({"mnuAddition", "mnuSet12", "mnuVertical", "mnuTimer"}));
    QCOMPARE(int(AppTestAccess::state(*app).MaxNum), 12);
  }

  // The two layouts: the window's place and size and the controls' places;
  // the problem, the typed answer, the score and the score window stay.
  void layouts() {
    EngineRandom random(23);
    auto app = startApp(random);
    QMainWindow* w = mainWindow(*app);
    QWidget* score = scoreWindow(*app);
    QWidget* client = child<QWidget>(w, "client");
    QWidget* first = child<QWidget>(w, "lblFirst");
    QWidget* operation = child<QWidget>(w, "lblOperation");
    QWidget* second = child<QWidget>(w, "lblSecond");
    QWidget* equal = child<QWidget>(w, "lblEqual");
    QWidget* line = child<QWidget>(w, "Line1");
    auto* typed = child<QLineEdit>(w, "txtAnswer");
    answer(w, QStringLiteral("-1"));
    QTest::keyClicks(typed, QStringLiteral("42"));
    const QString before = problem(w);
    const QPoint scorePlace = score->pos();
    auto verifyUnchanged = [&] {
      QCOMPARE(problem(w), before);
      QCOMPARE(typed->text(), QStringLiteral("42"));
      QCOMPARE(text(score, "lblWrong"), QStringLiteral("1"));
      QCOMPARE(score->pos(), scorePlace);
    };
    auto at = [](const char* layout, const char* control) {
      return px(declared::place(layout, control).topLeft());
    };

    choose(w, "mnuEquation");
    QCOMPARE(checkedItems(w), QStringList({"mnuMixem", "mnuSet12", "mnuEquation", "mnuTimer"}));
    // The wide row at its place would cover the score window beside the
    // centred start place: it stands just under the score window instead.
    QCOMPARE(w->pos(),
             QPoint(at(declared::kEquation, "").x(), score->frameGeometry().bottom() + 1));
    QCOMPARE(client->size(), px(declared::clientSize(declared::kEquation)));
    QCOMPARE(first->pos(), at(declared::kEquation, "lblFirst"));
    QCOMPARE(operation->pos(), at(declared::kEquation, "lblOperation"));
    QCOMPARE(second->pos(), at(declared::kEquation, "lblSecond"));
    QVERIFY(!line->isVisible());
    QVERIFY(equal->isVisible());
    QCOMPARE(equal->pos(), at(declared::kEquation, "lblEqual"));
    QCOMPARE(typed->pos(), at(declared::kEquation, "txtAnswer"));
    // One row: neighbours overlap by one pixel (15 twips); the answer box
    // starts 15 pixels (225 twips) after the equals sign; all inside.
    QCOMPARE(first->geometry().right() + 1 - operation->x(), 1);
    QCOMPARE(operation->geometry().right() + 1 - second->x(), 1);
    QCOMPARE(second->geometry().right() + 1 - equal->x(), 1);
    QCOMPARE(typed->x() - (equal->geometry().right() + 1), 15);
    QVERIFY(client->rect().contains(typed->geometry()));
    QCOMPARE(w->size().width(), client->width());
    verifyUnchanged();

    choose(w, "mnuVertical");
    QCOMPARE(checkedItems(w), QStringList({"mnuMixem", "mnuSet12", "mnuVertical", "mnuTimer"}));
    QCOMPARE(w->pos(), at(declared::kVertical, ""));
    QCOMPARE(client->size(), px(declared::clientSize(declared::kVertical)));
    QCOMPARE(first->pos(), at(declared::kVertical, "lblFirst"));
    QCOMPARE(operation->pos(), at(declared::kVertical, "lblOperation"));
    QCOMPARE(second->pos(), at(declared::kVertical, "lblSecond"));
    QVERIFY(line->isVisible());
    QVERIFY(!equal->isVisible());
    QCOMPARE(equal->pos(), at(declared::kEquation, "lblEqual"));  // hidden where it was
    QCOMPARE(typed->pos(), at(declared::kVertical, "txtAnswer"));
    QCOMPARE(typed->size(), px(declared::place(declared::kVertical, "txtAnswer").size()));
    verifyUnchanged();

    // Moved away by hand, the marked layout puts the window back.
    w->move(10, 20);
    choose(w, "mnuVertical");
    QCOMPARE(w->pos(), at(declared::kVertical, ""));
    QVERIFY(child<QAction>(w, "mnuVertical")->isChecked());
    verifyUnchanged();
  }

  // About: the message box, and nothing changes.
  void about() {
    EngineRandom random(29);
    auto app = startApp(random);
    QMainWindow* w = mainWindow(*app);
    QWidget* score = scoreWindow(*app);
    answer(w, QStringLiteral("-1"));
    QTest::keyClicks(child<QLineEdit>(w, "txtAnswer"), QStringLiteral("7"));
    auto snapshot = [&] {
      return QStringList{text(w, "lblFirst"),           text(w, "lblOperation"),
                         text(w, "lblSecond"),          text(w, "txtAnswer"),
                         text(score, "lblCorrect"),     text(score, "lblWrong"),
                         text(score, "lblMinutes"),     text(score, "lblSeconds"),
                         QString::number(w->pos().x()), QString::number(w->pos().y())} +
             checkedItems(w);
    };
    const QStringList before = snapshot();

    ModalAnswers answers({[](QWidget* modal) {
      checkMessage(modal, QStringLiteral("About Sumbreeze"),
                   QStringLiteral("Sumbreeze Program\nVersion 2.5"), QMessageBox::Information,
                   QMessageBox::Ok);
      auto* box = qobject_cast<QMessageBox*>(modal);
      QVERIFY(box);
      QVERIFY(box->informativeText().isEmpty());
      QVERIFY(box->detailedText().isEmpty());
      QCOMPARE(box->windowModality(), Qt::ApplicationModal);
      press(box, QMessageBox::Ok);
    }});
    choose(w, "mnuAbout");
    QVERIFY(answers.allAnswered());
    QCOMPARE(snapshot(), before);
  }
};

QTEST_MAIN(MenuCommandsTest)
#include "menu_commands_test.moc"
