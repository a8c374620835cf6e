// SPDX-License-Identifier: GPL-3.0-or-later
// Where windows stand on the screen: centring, and the rule that keeps a
// window (or the main window with the score window beside it) on the screen.
#include "options/layouts.h"

#include <QTest>

using namespace sumbreeze;

Q_DECLARE_METATYPE(sumbreeze::Area)
Q_DECLARE_METATYPE(sumbreeze::Shift)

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
    QTest::newRow("too wide together: each alone")
        << Area{300, 100, 800, 400} << Area{1100, 100, 600, 160} << Shift{0, 0} << Shift{-420, 0};
  }
  void pairOntoScreen() {
    QFETCH(Area, main);
    QFETCH(Area, score);
    QFETCH(Shift, mainShift);
    QFETCH(Shift, scoreShift);
    QCOMPARE(ShiftPairOntoScreen(main, score, kScreen), (PairShift{mainShift, scoreShift}));
  }
};

QTEST_APPLESS_MAIN(LayoutsTest)
#include "layouts_test.moc"
