// SPDX-License-Identifier: GPL-3.0-or-later
// Every window the program places stands wholly on the screen's available
// area where it fits there, moved from its declared place by the least
// distance; a window larger than the area keeps its top-left corner on it;
// the start-up pair moves as one where together they fit; and the main
// window never covers the score window, at start or after a layout command. CTest runs this
// class on small and large screens at the scale factors 1, 1.5 and 2 (see
// tests/CMakeLists.txt); the screen is read from Qt here, so alone it runs
// on any.
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <algorithm>

#include "controls.h"
#include "declared.h"
#include "drill/random_source.h"
#include "modal_answers.h"
#include "places.h"
#include "ui/app.h"

using namespace sumbreeze;
using namespace sumbreeze::test;
using declared::px;
using sumbreeze::ui::App;

namespace {

QRect screenArea() { return QGuiApplication::primaryScreen()->geometry(); }
QRect availableArea() { return QGuiApplication::primaryScreen()->availableGeometry(); }

bool fits(QSize size, const QRect& area) {
  return size.width() <= area.width() && size.height() <= area.height();
}

// The least move that brings `outer` wholly inside `area`; along an axis
// where it is larger than the area, the move that puts its start at the
// area's start. Worked out here, apart from the program's own rule.
QPoint leastShift(const QRect& outer, const QRect& area) {
  auto along = [](int start, int extent, int areaStart, int areaExtent) {
    if (extent > areaExtent) return areaStart - start;
    return std::clamp(start, areaStart, areaStart + areaExtent - extent) - start;
  };
  return {along(outer.left(), outer.width(), area.left(), area.width()),
          along(outer.top(), outer.height(), area.top(), area.height())};
}

// A screen with room for every declared place, in logical pixels: there no
// window moves from it.
bool roomForEveryDeclaredPlace() {
  return availableArea().width() >= 1280 && availableArea().height() >= 1024;
}

// Checks that `window` stands where the program had it in mind (`intended`,
// its outer top-left corner), moved onto the available area by the least
// distance: wholly inside where it fits, else its top-left corner inside.
void verifyPlaced(const QWidget* window, QPoint intended, const char* what) {
  const QRect outer = window->frameGeometry();
  const QRect area = availableArea();
  const QPoint expected = intended + leastShift(QRect(intended, outer.size()), area);
  QVERIFY2(outer.topLeft() == expected,
           qPrintable(QStringLiteral("%1 is %2, not at %3 (its place %4, the area %5)")
                          .arg(QLatin1String(what), describe(outer), describe(expected),
                               describe(intended), describe(area))));
  if (fits(outer.size(), area)) {
    QVERIFY2(area.contains(outer), what);
  } else {
    QVERIFY2(area.contains(outer.topLeft()), what);
  }
  if (roomForEveryDeclaredPlace()) QCOMPARE(outer.topLeft(), intended);
  if (expected != intended) {
    qInfo("%s: moved from %s to %s", what, qPrintable(describe(intended)),
          qPrintable(describe(outer)));
  }
}

}  // namespace

class PlacementTest : public QObject {
  Q_OBJECT

  EngineRandom random_{29};
  std::unique_ptr<App> app_;
  QMainWindow* main_ = nullptr;

 private slots:
  void initTestCase() {
    // The declared places below are whole pixels of a 96-dpi screen.
    QCOMPARE(QGuiApplication::primaryScreen()->logicalDotsPerInchY(), 96.0);
    qInfo("screen %s, available %s, scale %s", qPrintable(describe(screenArea())),
          qPrintable(describe(availableArea())), qgetenv("QT_SCALE_FACTOR").constData());
  }
  void init() {
    app_ = startApp(random_);
    main_ = mainWindow(*app_);
    QVERIFY(QTest::qWaitForWindowExposed(main_));
    QVERIFY(QTest::qWaitForWindowExposed(scoreWindow(*app_)));
  }
  void cleanup() { app_.reset(); }

  // The main window centred on the screen, the score window against its
  // right edge with the tops level. Where together they fit, they move as
  // one; otherwise the score window is kept on the screen and the main
  // window stands beside it.
  void startUp() {
    QWidget* score = scoreWindow(*app_);
    // The panels' captions in their bold font: on X11 given once the drill
    // window has drawn its first frame, elsewhere at once.
    QTRY_VERIFY_WITH_TIMEOUT(child<QWidget>(score, "fraCorrect")->font().bold(), 5000);
    const QRect mainOuter = main_->frameGeometry();
    const QRect scoreOuter = score->frameGeometry();
    const QPoint mainPlace = centredIn(screenArea(), mainOuter.size());
    const QPoint scorePlace = mainPlace + QPoint(mainOuter.width(), 0);
    const QRect pair =
        QRect(mainPlace, mainOuter.size()).united(QRect(scorePlace, scoreOuter.size()));
    const QRect area = availableArea();
    if (!fits(pair.size(), area)) {
      // The score window kept on the screen, the main window beside it.
      verifyPlaced(score, scorePlace, "score window");
      QVERIFY(!mainOuter.intersects(scoreOuter));
      QVERIFY(area.contains(mainOuter.topLeft()));
      return;
    }
    const QPoint shift = leastShift(pair, area);
    QVERIFY2(mainOuter.topLeft() == mainPlace + shift,
             qPrintable(QStringLiteral("main window %1, pair moved by %2")
                            .arg(describe(mainOuter), describe(shift))));
    QCOMPARE(scoreOuter.left(), mainOuter.left() + mainOuter.width());
    QCOMPARE(scoreOuter.top(), mainOuter.top());
    QVERIFY(area.contains(mainOuter));
    QVERIFY(area.contains(scoreOuter));
    if (roomForEveryDeclaredPlace()) QCOMPARE(shift, QPoint());
    if (!shift.isNull()) qInfo("start-up pair: moved as one by %s", qPrintable(describe(shift)));
  }

  // Each layout command puts the main window at the layout's place, kept on
  // the screen; where that place would cover the score window, the main
  // window stands against an edge of it instead (or, where the screen has no
  // room for that, the score window moves), so that neither covers the other
  // and both stand wholly on the screen.
  void layoutCommands_data() {
    QTest::addColumn<QStringList>("commands");
    QTest::addColumn<QString>("layout");
    QTest::newRow("Equation") << QStringList{"mnuEquation"} << QString(declared::kEquation);
    QTest::newRow("Vertical") << QStringList{"mnuVertical"} << QString(declared::kVertical);
    QTest::newRow("Vertical after Equation")
        << QStringList{"mnuEquation", "mnuVertical"} << QString(declared::kVertical);
  }
  void layoutCommands() {
    QFETCH(QStringList, commands);
    QFETCH(QString, layout);
    QWidget* score = scoreWindow(*app_);
    QRect scoreBefore;
    for (const QString& command : commands) {
      scoreBefore = score->frameGeometry();
      choose(main_, qPrintable(command));
    }
    QVERIFY(QTest::qWaitForWindowExposed(main_));
    const QRect mainOuter = main_->frameGeometry();
    const QRect scoreOuter = score->frameGeometry();
    const QRect area = availableArea();
    QVERIFY2(!mainOuter.intersects(scoreOuter),
             qPrintable(QStringLiteral("%1 covers the score window %2")
                            .arg(describe(mainOuter), describe(scoreOuter))));
    QVERIFY2(area.contains(mainOuter) && area.contains(scoreOuter),
             qPrintable(QStringLiteral("%1 and %2, the area %3")
                            .arg(describe(mainOuter), describe(scoreOuter), describe(area))));
    const QPoint place =
        screenArea().topLeft() + px(declared::place(layout.toStdString()).topLeft());
    const QPoint kept = place + leastShift(QRect(place, mainOuter.size()), area);
    if (!QRect(kept, mainOuter.size()).intersects(scoreBefore)) {
      // Clear of the score window: as before, and the score window stays.
      verifyPlaced(main_, place, qPrintable(layout));
      QCOMPARE(scoreOuter, scoreBefore);
      return;
    }
    if (scoreOuter == scoreBefore) {
      // Moved off the score window only as far as to stand against it.
      QVERIFY2(mainOuter.adjusted(-1, -1, 1, 1).intersects(scoreOuter),
               qPrintable(QStringLiteral("%1 is not beside the score window %2")
                              .arg(describe(mainOuter), describe(scoreOuter))));
    }
    qInfo("%s: kept off the score window at %s (its place %s); the score window at %s",
          qPrintable(layout), qPrintable(describe(mainOuter)), qPrintable(describe(kept)),
          qPrintable(describe(scoreOuter)));
  }

  // The score window dragged to the middle of the screen: the Vertical
  // command leaves neither window over the other and both on the screen
  // (where the screen has no room beside it for the main window, by moving
  // the score window as well).
  void scoreWindowDraggedToTheMiddle() {
    QWidget* score = scoreWindow(*app_);
    const QRect area = availableArea();
    const QPoint dragged = centredIn(area, score->frameGeometry().size());
    score->move(dragged);
    QTRY_COMPARE_WITH_TIMEOUT(score->frameGeometry().topLeft(), dragged, 5000);
    choose(main_, "mnuVertical");
    QVERIFY(QTest::qWaitForWindowExposed(main_));
    const QRect mainOuter = main_->frameGeometry();
    const QRect scoreOuter = score->frameGeometry();
    QVERIFY2(!mainOuter.intersects(scoreOuter),
             qPrintable(QStringLiteral("%1 covers the score window %2")
                            .arg(describe(mainOuter), describe(scoreOuter))));
    QVERIFY2(area.contains(mainOuter) && area.contains(scoreOuter),
             qPrintable(QStringLiteral("%1 and %2, the area %3")
                            .arg(describe(mainOuter), describe(scoreOuter), describe(area))));
    qInfo("the score window dragged to %s: the main window at %s, the score window at %s",
          qPrintable(describe(dragged)), qPrintable(describe(mainOuter)),
          qPrintable(describe(scoreOuter)));
  }

  // The dialogs, placed when they are made: the time-limit dialog centred on
  // the screen, the range dialogs at their fixed places.
  void dialogs_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<bool>("centredOnScreen");
    QTest::newRow("upper limit") << "mnuSetMaxNum"
                                 << "frmSetMaxNum" << false;
    QTest::newRow("drill number") << "mnuDrill"
                                  << "frmDrill" << false;
    QTest::newRow("time limit") << "mnuSetTimer"
                                << "frmSetTimer" << true;
  }
  void dialogs() {
    QFETCH(QString, command);
    QFETCH(QString, dialog);
    QFETCH(bool, centredOnScreen);
    const QByteArray name = dialog.toLatin1();
    ModalAnswers answers({[&](QWidget* modal) {
      QDialog* d = dialogNamed(modal, name.constData());
      QVERIFY(QTest::qWaitForWindowExposed(d));
      const QPoint place = centredOnScreen ? centredIn(screenArea(), d->frameGeometry().size())
                                           : screenArea().topLeft() +
                                                 px(declared::place(name.toStdString()).topLeft());
      verifyPlaced(d, place, name.constData());
      d->close();
    }});
    choose(main_, qPrintable(command));
    QVERIFY(answers.allAnswered());
  }

  // The output window, shown by "Make a Test": 10 twips from the screen's
  // left edge, centred vertically.
  void outputWindow() {
    choose(main_, "mnuPrint");
    QMainWindow* output = test::outputWindow(*app_);
    QVERIFY(QTest::qWaitForWindowExposed(output));
    const QSize outer = output->frameGeometry().size();
    const QRect screen = screenArea();
    const QPoint place(screen.left() + qRound(10 / 15.0),
                       screen.top() + qRound((screen.height() - outer.height()) / 2.0));
    verifyPlaced(output, place, "output window");
  }
};

QTEST_MAIN(PlacementTest)
#include "placement_test.moc"
