// SPDX-License-Identifier: GPL-3.0-or-later
// Work that can wait until a window is on the screen.
#pragma once

#include <functional>

class QWidget;

namespace sumbreeze::ui {

// Runs `then` once, right after the first frame of `window` (shown already)
// is on the screen: the window paints and flushes that frame while it handles
// its first expose event, and `then` is posted behind that event.
void afterFirstFrame(QWidget* window, std::function<void()> then);

}  // namespace sumbreeze::ui
