// SPDX-License-Identifier: GPL-3.0-or-later
// Where the program puts its windows on the screen. A place is reckoned by
// the window's outer frame, and every window is then kept wholly on the
// screen's available area where it fits there (a projector at twice the
// scale has room for less). A place reckoned before the window manager has
// framed a window is reckoned again once the frame is known: from Qt, where
// the window manager publishes its frames, and otherwise learned from where
// it put the window (window_frame.h).
#pragma once

#include <QPoint>

class QWidget;

namespace sumbreeze {
struct LayoutGeometry;
}

namespace sumbreeze::ui {

// The start-up: the main window centred on the screen, the score window
// against its right edge with the tops level. Where the pair fits on the
// screen but not so, it moves as one.
void placeAtStart(QWidget* main, QWidget* score);

// A layout command: the main window at the layout's place.
void placeInLayout(QWidget* main, const LayoutGeometry& geometry);

// Centred on the screen (the time-limit dialog, when it is made).
void placeCentred(QWidget* window);

// 10 twips from the screen's left edge, centred vertically (the output
// window, when it is made).
void placeAtLeftEdge(QWidget* window);

// At a fixed place on the screen, in twips (the range dialogs).
void placeAt(QWidget* window, QPoint twipsPlace);

}  // namespace sumbreeze::ui
