// SPDX-License-Identifier: GPL-3.0-or-later
// Giving the keyboard back to a window after a message or dialog closed.
#pragma once

class QWidget;

namespace sumbreeze::ui {

// Asks, once and at once, that `window` become the active window, in the
// standard way: the request carries the time of the learner's last input,
// so the window manager's focus-stealing prevention can judge it. Asked only
// while the program has the keys, as it has when the learner has just closed
// one of its windows: once another program has become active, the program
// never asks for them.
void giveKeysBack(QWidget* window);

}  // namespace sumbreeze::ui
