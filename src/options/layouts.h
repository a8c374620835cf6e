// SPDX-License-Identifier: GPL-3.0-or-later
// The two layouts of the problem, vertical (as in column arithmetic) and
// equation (one row), as tables of places in twips.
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

}  // namespace sumbreeze
