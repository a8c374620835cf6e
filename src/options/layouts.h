// SPDX-License-Identifier: GPL-3.0-or-later
// The two layouts of the problem, vertical (as in column arithmetic) and
// equation (one row), as tables of places in twips; where windows stand on
// the screen; and how much smaller they are shown where they do not fit it.
#pragma once

namespace sumbreeze {

enum class Layout { Vertical, Equation };

struct Place {
  int left;
  int top;
};

struct LayoutGeometry {
  Place window;    // the window's outer top-left corner on the screen
  int outerWidth;  // the window with its borders, title and menu bar
  int outerHeight;
  int unitsAcross;  // the client area, one unit a twip
  int unitsDown;
  Place lblFirst;
  Place lblOperation;
  Place lblSecond;
  bool lineShown;
  bool equalShown;
  Place lblEqual;  // used only where the equals sign is shown
  Place txtAnswer;
};

// The places that a layout command gives. (The window as first created is
// the vertical column with the first number at left 360 and the answer box at
// left 960, and centred on the screen.)
const LayoutGeometry& GeometryOf(Layout layout);

// Where a window starts so that it stands centred on the screen:
// (screen - window) / 2, in single precision, along one axis.
float CentredStart(float screenExtent, float windowExtent);

// A window's outer rectangle, or the screen's area, in the caller's unit.
struct Area {
  int left;
  int top;
  int width;
  int height;
  friend bool operator==(const Area&, const Area&) = default;
};

// How far a window must move, across and down, to stand wholly inside the
// screen's area: the least distance. Along an axis where the window is larger
// than the area it starts at the area's start, so its title bar and as much
// of it as can show stay on the screen. A window already inside does not
// move.
struct Shift {
  int across;
  int down;
  friend bool operator==(const Shift&, const Shift&) = default;
};
Shift ShiftOntoScreen(const Area& window, const Area& screen);

struct PairShift {
  Shift first;
  Shift second;
  friend bool operator==(const PairShift&, const PairShift&) = default;
};

// Two windows that must both show whole: `moving` about to go to its place,
// `staying` where it stands. `moving` is first kept on the screen
// (ShiftOntoScreen); where it then covers no part of `staying`, that is all
// and `staying` does not move. Otherwise, in this order, the first that
// leaves neither window over the other and both wholly on the screen:
//   - `moving` at the place nearest its own beside `staying` (against one of
//     its four edges), `staying` where it stands;
//   - `moving` on the screen as first shifted, `staying` moved to the place
//     nearest its own beside it;
//   - the two side by side, `staying` against the right edge of `moving`
//     with the tops level, else under it with the left edges level, both
//     moved as one, as near as may be to the place of `moving`.
// Where none of these leaves both whole (the screen too small for the two
// together), `moving` is only kept on the screen and `staying` does not
// move. Nearest is by the straight distance between the top-left corners;
// the edges are tried left, right, under, over, and the first of equally
// near places is taken.
PairShift KeepBothInView(const Area& moving, const Area& staying, const Area& screen);

// The main window and the score window at start, the score window against
// the main window's right edge: when together they fit, both move by the
// same shift, so they keep standing together; otherwise the score window is
// kept on the screen and the main window placed as KeepBothInView says.
PairShift ShiftPairOntoScreen(const Area& first, const Area& second, const Area& screen);

// What a window takes on the screen along one axis when it is shown `factor`
// times its declared size: scalable × factor + fixed, and at most `rounding`
// more where it is shown smaller. The scalable part is what the program
// declares (the client area, and the fonts, with them the menu bar's text);
// the fixed part is what does not shrink with it (the window manager's frame,
// the menu bar's margins); the shrunk parts are rounded to whole pixels one
// by one, each up to a pixel more than its share.
struct Extent {
  int scalable;
  int fixed;
  int rounding = 0;
  friend bool operator==(const Extent&, const Extent&) = default;
};

struct WindowExtent {
  Extent across;
  Extent down;
};

// The room a window (or the pair) may take: the screen's available area.
struct Room {
  int across;
  int down;
};

// The factor a window is shown at so that it fits the room: 1 where it fits
// as declared, else the largest factor below 1 at which it fits, so that it
// is shown uniformly smaller but no smaller than needed. Never below
// kSmallestFactor: where even that does not fit (a screen of a few hundred
// pixels at a large scale), the window is shown at it and the placement keeps
// its top-left corner on the screen.
inline constexpr double kSmallestFactor = 0.25;
double FitFactor(const WindowExtent& window, const Room& room);

// The same for two windows shown at one factor side by side, tops level (the
// main window with the score window against its right edge): together as
// wide as both, as tall as the taller.
double FitFactorSideBySide(const WindowExtent& left, const WindowExtent& right, const Room& room);

}  // namespace sumbreeze
