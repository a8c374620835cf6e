// SPDX-License-Identifier: GPL-3.0-or-later
// Windows that fit their screen. A window whose declared size does not fit
// the available area of its screen at the current scale (a projector of
// 1024 x 768 at twice the scale has room for half of it) is shown uniformly
// smaller: every declared length and every font shrinks by one factor, the
// largest at which the window fits (FitFactor in options/layouts.h). The
// main window at start counts with the score window against its right edge;
// both are shown at one factor, so they stand together at the same
// proportions. Where a window fits, its factor is 1 and nothing changes.
//
// Who uses it: the app asks for each window's factor before the window is
// placed and shown (the main window and the score window at start, the main
// window again at each layout command, each dialog and the output window
// when it is made), always on the screen the main window stands on, and the
// window shows itself at that factor. The placement then places the window
// by its outer size, as for any other.
#pragma once

#include <QMargins>
#include <QSize>

class QFont;
class QMenuBar;
class QScreen;
class QWidget;

namespace sumbreeze::ui {

// A window as the fit reckons with it: its client area as declared, in
// twips; the menu bar above the client area, if it has one (its text shrinks
// with the window, its margins do not); and the window manager's frame
// around it, which does not shrink.
struct FitWindow {
  QSize declaredClient;
  const QMenuBar* menuBar = nullptr;
  QMargins frame;
};

// Whether the user can resize a window: some window managers frame such a
// window with a wider border (openbox adds a grip along its bottom edge).
enum class Border { Fixed, Sizable };

// The frame to reckon with for a window not made yet, with this border: the
// frame of a window of the program on the screen with the same border, or
// else with another; before any is on the screen, an estimate of a usual
// frame (a title bar 36 and borders 4 device pixels wide). A frame Qt reports
// as none is none (no window manager, or Qt's offscreen platform).
QMargins frameToReckon(Border border);

// The same for `window`: the frame Qt reports for it once it is on the
// screen, and before that, as for a window not made yet.
QMargins frameToReckon(const QWidget* window);

// `window` with its own menu bar (if it is a QMainWindow) and the frame to
// reckon with for it.
FitWindow fitWindow(const QWidget* window, QSize declaredClient);

// The factor for one window alone on `screen`'s available area.
double factorFor(const FitWindow& window, const QScreen* screen);

// The factor for the main window with the score window against its right
// edge, tops level, on `screen`'s available area.
double factorFor(const FitWindow& main, const FitWindow& score, const QScreen* screen);

// Keeps a window whose size is the toolkit's own (the save dialog) within
// `screen`'s available area, its frame included: no larger than the room
// there, and no smaller than its own least size. Its fonts stay as they are.
void keepWithin(QWidget* window, const QScreen* screen);

// `font` at `factor` of its size.
QFont scaledFont(QFont font, double factor);

// Shows a menu bar's text at `factor` of the desktop's menu font, in a
// window `width` wide; at 1 the bar goes back to the desktop's font itself.
// The bar's margins do not shrink with its text: where the names of its menus
// would not all fit on it then, its font shrinks further, so that none of
// them is folded away behind the bar's overflow button.
void scaleMenuBar(QMenuBar* bar, double factor, int width);

}  // namespace sumbreeze::ui
