// SPDX-License-Identifier: GPL-3.0-or-later
// The two layouts of the problem, vertical (as in column arithmetic) and
// equation (one row), as tables of places in twips; and where windows stand
// on the screen.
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

// The same for two windows that stand side by side: when together they fit,
// both move by the same shift, so they keep standing together; otherwise each
// is shifted on its own.
struct PairShift {
  Shift first;
  Shift second;
  friend bool operator==(const PairShift&, const PairShift&) = default;
};
PairShift ShiftPairOntoScreen(const Area& first, const Area& second, const Area& screen);

}  // namespace sumbreeze
