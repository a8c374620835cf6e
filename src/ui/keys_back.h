// SPDX-License-Identifier: GPL-3.0-or-later
// Giving the keyboard back to a window after a message or dialog closed.
#pragma once

class QWidget;

namespace sumbreeze::ui {

// Makes `window` the active window, whichever window the window manager
// would have chosen after the closed one: now, once more when the closing
// has run its course, and again a few times within the next second while no
// window of the program counts as active (the change of keys may come while
// the closed dialog's popup is still open, and go unnoticed by the widgets;
// a window manager may also ignore a request that comes too soon). It never
// takes the keys from another window of the program that the learner chose
// meanwhile, nor from an open modal window or popup.
void giveKeysTo(QWidget* window);

}  // namespace sumbreeze::ui
