// SPDX-License-Identifier: GPL-3.0-or-later
// The menus as people use them: check marks drawn as ticks, and the whole
// menu bar reachable from the keyboard.
#pragma once

class QMainWindow;

namespace sumbreeze::ui {

// The desktop's own style, with changes for the menus only: an item of an
// exclusive group shows a tick, not a radio bullet, and only while it is
// checked; the menu bar can always be worked from the keyboard (F10 or Alt,
// then the arrow keys, Enter, Space and Escape), and there the item the keys
// are on is highlighted; the menu bar's overflow button loads its icon only
// when it is shown. And every control that has the keys shows a clear mark
// once the keys have moved with Tab (the scroll bar too). Installed once,
// before the first window is made.
void installMenuStyle();

// F10 puts the window's menu bar into keyboard mode, as Alt does: its first
// item is highlighted, the arrow keys move over the items, Enter or Space
// runs a command or opens a menu, Escape gives the keys back to the window.
void addMenuKey(QMainWindow* window);

}  // namespace sumbreeze::ui
