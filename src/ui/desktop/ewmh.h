// SPDX-License-Identifier: GPL-3.0-or-later
// The one freedesktop (EWMH) request that Qt does not make itself: asking an
// X window manager, before a window is first shown, for the frame it will
// draw around it. The window manager answers by setting the window's
// _NET_FRAME_EXTENTS, which Qt reads (QWindow::frameMargins()).
#pragma once

#include <QtGui/qwindowdefs.h>

namespace sumbreeze::ui::ewmh {

// True on Qt's X11 platform under a window manager that tells a window's
// frame before the window is shown: one that names both
// _NET_REQUEST_FRAME_EXTENTS and _NET_FRAME_EXTENTS among the hints it
// supports. False without a window manager, under one that does not (weston's
// X window manager publishes no frames), and on every other platform.
bool framesTold();

// Asks the window manager for the frame of `window` (an X window of the
// program's, not shown yet).
void requestFrameExtents(WId window);

// The X window whose _NET_FRAME_EXTENTS `xcbEvent` (an event of Qt's X11
// platform, as a native event filter sees it) says was set; 0 for any other
// event.
WId frameExtentsSetOn(const void* xcbEvent);

}  // namespace sumbreeze::ui::ewmh
