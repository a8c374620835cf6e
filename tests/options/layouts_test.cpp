// SPDX-License-Identifier: GPL-3.0-or-later
// Where windows stand on the screen: centring, the rule that keeps a window
// (or the main window with the score window beside it) on the screen, and the
// factor that shows windows smaller where they do not fit it.
#include "options/layouts.h"

#include <QRect>
#include <QTest>
#include <cmath>

using namespace sumbreeze;

Q_DECLARE_METATYPE(sumbreeze::Area)
Q_DECLARE_METATYPE(sumbreeze::Shift)
Q_DECLARE_METATYPE(sumbreeze::Extent)

namespace {

// A screen of 1280 x 1024 whose available area leaves a 30-high panel at the top.
constexpr Area kScreen{0, 30, 1280, 994};

}  // namespace

class LayoutsTest : public QObject {
  Q_OBJECT

 private slots:
  // Halves are kept: the caller rounds them to its own units.
  void centring_data() {
    QTest::addColumn<float>("screen");
    QTest::addColumn<float>("window");
    QTest::addColumn<float>("start");
    QTest::newRow("even") << 9000.0f << 5000.0f << 2000.0f;
    QTest::newRow("a half") << 1025.0f << 310.0f << 357.5f;
    QTest::newRow("larger than the screen") << 640.0f << 800.0f << -80.0f;
  }
  void centring() {
    QFETCH(float, screen);
    QFETCH(float, window);
    QFETCH(float, start);
    QCOMPARE(CentredStart(screen, window), start);
  }

  void ontoScreen_data() {
    QTest::addColumn<Area>("window");
    QTest::addColumn<Shift>("shift");
    QTest::newRow("inside stays") << Area{100, 100, 300, 400} << Shift{0, 0};
    QTest::newRow("touching the edges stays") << Area{0, 30, 1280, 994} << Shift{0, 0};
    QTest::newRow("past the right edge") << Area{1100, 100, 300, 400} << Shift{-120, 0};
    QTest::newRow("past the bottom") << Area{100, 800, 300, 400} << Shift{0, -176};
    QTest::newRow("left of the screen") << Area{-50, 100, 300, 400} << Shift{50, 0};
    QTest::newRow("under the panel") << Area{100, 10, 300, 400} << Shift{0, 20};
    QTest::newRow("past two edges") << Area{1200, 900, 300, 400} << Shift{-220, -276};
    QTest::newRow("wider than the screen starts at its left")
        << Area{200, 100, 1500, 400} << Shift{-200, 0};
    QTest::newRow("taller than the screen starts at its top")
        << Area{100, -40, 300, 1200} << Shift{0, 70};
  }
  void ontoScreen() {
    QFETCH(Area, window);
    QFETCH(Shift, shift);
    QCOMPARE(ShiftOntoScreen(window, kScreen), shift);
  }

  // The main window and the score window against its right edge move as one
  // when together they fit; otherwise each is kept on the screen alone.
  void pairOntoScreen_data() {
    QTest::addColumn<Area>("main");
    QTest::addColumn<Area>("score");
    QTest::addColumn<Shift>("mainShift");
    QTest::addColumn<Shift>("scoreShift");
    QTest::newRow("both inside") << Area{400, 200, 310, 470} << Area{710, 200, 246, 160}
                                 << Shift{0, 0} << Shift{0, 0};
    QTest::newRow("score past the right edge: both move left")
        << Area{800, 200, 310, 470} << Area{1110, 200, 246, 160} << Shift{-76, 0} << Shift{-76, 0};
    QTest::newRow("main past the bottom: both move up")
        << Area{400, 700, 310, 470} << Area{710, 700, 246, 160} << Shift{0, -146} << Shift{0, -146};
    QTest::newRow("too wide together: the score window on the screen, the main window under it")
        << Area{300, 100, 800, 400} << Area{1100, 100, 600, 160} << Shift{0, 160} << Shift{-420, 0};
  }
  void pairOntoScreen() {
    QFETCH(Area, main);
    QFETCH(Area, score);
    QFETCH(Shift, mainShift);
    QFETCH(Shift, scoreShift);
    QCOMPARE(ShiftPairOntoScreen(main, score, kScreen), (PairShift{mainShift, scoreShift}));
  }

  // A window going to its place beside one that stays: kept on the screen,
  // and off the other window by the least move; the other moves only where
  // the screen has no such place, and the two together only where neither
  // fits beside the other where it stands.
  void keepBothInView_data() {
    QTest::addColumn<Area>("screen");
    QTest::addColumn<Area>("moving");
    QTest::addColumn<Area>("staying");
    QTest::addColumn<Shift>("movingShift");
    QTest::addColumn<Shift>("stayingShift");
    QTest::addColumn<bool>("bothWhole");
    const Area small{0, 0, 400, 300};
    QTest::newRow("clear of it: nothing moves")
        << kScreen << Area{400, 200, 310, 470} << Area{900, 200, 246, 160} << Shift{} << Shift{}
        << true;
    QTest::newRow("touching it is clear of it")
        << kScreen << Area{400, 200, 310, 470} << Area{710, 200, 246, 160} << Shift{} << Shift{}
        << true;
    QTest::newRow("off the screen, clear of it: only kept on the screen")
        << kScreen << Area{1100, 100, 300, 400} << Area{100, 100, 246, 160} << Shift{-120, 0}
        << Shift{} << true;
    QTest::newRow("a score window dragged partly off the screen, clear of it, stays")
        << kScreen << Area{400, 200, 310, 470} << Area{1200, 100, 246, 160} << Shift{} << Shift{}
        << false;
    QTest::newRow("over its left edge: left of it")
        << kScreen << Area{400, 200, 310, 470} << Area{690, 200, 246, 160} << Shift{-20, 0}
        << Shift{} << true;
    QTest::newRow("over its right edge: right of it")
        << kScreen << Area{900, 200, 310, 470} << Area{700, 250, 246, 160} << Shift{46, 0}
        << Shift{} << true;
    QTest::newRow("mostly under it: under it")
        << kScreen << Area{700, 250, 300, 400} << Area{650, 200, 300, 160} << Shift{0, 110}
        << Shift{} << true;
    QTest::newRow("pushed off the screen into it: the other side, on the screen")
        << kScreen << Area{1100, 400, 300, 400} << Area{900, 300, 380, 500} << Shift{-500, 0}
        << Shift{} << true;
    QTest::newRow("no room beside it: it moves beside the window kept in place")
        << small << Area{0, 0, 240, 300} << Area{150, 80, 150, 80} << Shift{} << Shift{90, 0}
        << true;
    QTest::newRow("no room beside either where it stands: both move as one")
        << small << Area{100, 50, 240, 200} << Area{150, 100, 150, 80} << Shift{-90, 0}
        << Shift{100, -50} << true;
    QTest::newRow("no room beside it, nor beside it across: it moves under it")
        << small << Area{50, 0, 300, 150} << Area{100, 80, 200, 120} << Shift{} << Shift{0, 70}
        << true;
    QTest::newRow("too wide side by side, no room beside either: one under the other")
        << small << Area{50, 60, 300, 150} << Area{100, 100, 200, 120} << Shift{0, -30}
        << Shift{-50, 80} << true;
    QTest::newRow("no room for both: only kept on the screen")
        << small << Area{100, 50, 300, 250} << Area{150, 100, 200, 100} << Shift{} << Shift{}
        << false;
  }
  void keepBothInView() {
    QFETCH(Area, screen);
    QFETCH(Area, moving);
    QFETCH(Area, staying);
    QFETCH(Shift, movingShift);
    QFETCH(Shift, stayingShift);
    QFETCH(bool, bothWhole);
    const PairShift shift = KeepBothInView(moving, staying, screen);
    QCOMPARE(shift, (PairShift{movingShift, stayingShift}));
    if (!bothWhole) return;
    const QRect first(moving.left + shift.first.across, moving.top + shift.first.down, moving.width,
                      moving.height);
    const QRect second(staying.left + shift.second.across, staying.top + shift.second.down,
                       staying.width, staying.height);
    const QRect area(screen.left, screen.top, screen.width, screen.height);
    QVERIFY(!first.intersects(second));
    QVERIFY(area.contains(first) && area.contains(second));
  }

  // One window: shown as declared where it fits, else the largest factor at
  // which its declared part, its fixed frame and what rounding may add fit
  // the room. The rows in logical pixels: the drill window of 302 x 435 (with
  // its menu bar) and a frame of 2 across and 11 down; in the equation
  // layout 726 x 179.
  void fitFactor_data() {
    QTest::addColumn<Extent>("across");
    QTest::addColumn<Extent>("down");
    QTest::addColumn<int>("roomAcross");
    QTest::addColumn<int>("roomDown");
    QTest::addColumn<double>("factor");
    QTest::newRow("room to spare") << Extent{302, 2} << Extent{435, 11} << 1024 << 768 << 1.0;
    QTest::newRow("exactly as large as the room")
        << Extent{302, 2} << Extent{435, 11} << 304 << 446 << 1.0;
    QTest::newRow("too tall: 1024x768 at scale 2")
        << Extent{302, 2} << Extent{435, 11} << 512 << 384 << 373.0 / 435;
    QTest::newRow("too wide: equation, 1024x768 at scale 2")
        << Extent{726, 2} << Extent{179, 11} << 512 << 384 << 510.0 / 726;
    QTest::newRow("too wide and too tall: the tighter axis")
        << Extent{726, 2} << Extent{435, 11} << 600 << 300 << 289.0 / 435;
    QTest::newRow("one pixel too wide")
        << Extent{726, 2} << Extent{179, 11} << 727 << 768 << 725.0 / 726;
    QTest::newRow("the frame alone fills the room: the smallest factor")
        << Extent{302, 2} << Extent{435, 300} << 512 << 300 << kSmallestFactor;
    QTest::newRow("nothing declared to shrink") << Extent{0, 2} << Extent{0, 11} << 1 << 1 << 1.0;
    QTest::newRow("rounding is not reckoned at the declared size")
        << Extent{302, 2} << Extent{435, 11, 2} << 1024 << 446 << 1.0;
    QTest::newRow("rounding is reckoned where shown smaller")
        << Extent{302, 2} << Extent{435, 11, 2} << 1024 << 445 << 432.0 / 435;
  }
  void fitFactor() {
    QFETCH(Extent, across);
    QFETCH(Extent, down);
    QFETCH(int, roomAcross);
    QFETCH(int, roomDown);
    QFETCH(double, factor);
    const double fit = FitFactor({across, down}, {roomAcross, roomDown});
    QCOMPARE(fit, factor);
    // Shown smaller, it fits, and fills the room along one axis.
    if (fit < 1 && fit > kSmallestFactor) {
      const double wide = across.scalable * fit + across.fixed + across.rounding;
      const double tall = down.scalable * fit + down.fixed + down.rounding;
      QVERIFY(wide <= roomAcross + 1e-9 && tall <= roomDown + 1e-9);
      QVERIFY(std::abs(wide - roomAcross) < 1e-9 || std::abs(tall - roomDown) < 1e-9);
    }
  }

  // The drill window with the score window against its right edge: both at
  // one factor, together as wide as both, as tall as the taller. The score
  // window is 246 x 135 with the same frame.
  void fitFactorSideBySide_data() {
    QTest::addColumn<Extent>("leftAcross");
    QTest::addColumn<Extent>("leftDown");
    QTest::addColumn<Extent>("rightAcross");
    QTest::addColumn<Extent>("rightDown");
    QTest::addColumn<int>("roomAcross");
    QTest::addColumn<int>("roomDown");
    QTest::addColumn<double>("factor");
    QTest::newRow("room to spare") << Extent{302, 2} << Extent{435, 11} << Extent{246, 2}
                                   << Extent{135, 11} << 800 << 600 << 1.0;
    QTest::newRow("each fits alone, not side by side")
        << Extent{302, 2} << Extent{435, 11} << Extent{246, 2} << Extent{135, 11} << 540 << 768
        << 536.0 / 548;
    QTest::newRow("too tall: 1024x768 at scale 2")
        << Extent{302, 2} << Extent{435, 11} << Extent{246, 2} << Extent{135, 11} << 512 << 384
        << 373.0 / 435;
    QTest::newRow("the right window the taller")
        << Extent{302, 2} << Extent{135, 11} << Extent{246, 2} << Extent{435, 11} << 1024 << 384
        << 373.0 / 435;
    QTest::newRow("both frames and both roundings count across")
        << Extent{302, 2, 1} << Extent{435, 11} << Extent{246, 2, 1} << Extent{135, 11} << 551
        << 768 << 545.0 / 548;
  }
  void fitFactorSideBySide() {
    QFETCH(Extent, leftAcross);
    QFETCH(Extent, leftDown);
    QFETCH(Extent, rightAcross);
    QFETCH(Extent, rightDown);
    QFETCH(int, roomAcross);
    QFETCH(int, roomDown);
    QFETCH(double, factor);
    QCOMPARE(FitFactorSideBySide({leftAcross, leftDown}, {rightAcross, rightDown},
                                 {roomAcross, roomDown}),
             factor);
  }
};

QTEST_APPLESS_MAIN(LayoutsTest)
#include "layouts_test.moc"
