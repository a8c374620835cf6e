// SPDX-License-Identifier: GPL-3.0-or-later
// The one freedesktop (EWMH) request that Qt does not make itself: asking an
// X window manager, before a window is first shown, for the frame it will
// draw around it. The window manager answers by setting the window's
// _NET_FRAME_EXTENTS, which Qt reads (QWindow::frameMargins()).
#pragma once

#include <QtGui/qwindowdefs.h>

namespace sumbreeze::ui::ewmh {

// The window manager running now, when it tells a window's frame before the
// window is shown: the id of its check window (the root window's
// _NET_SUPPORTING_WM_CHECK, which names itself the same way while the window
// manager runs), where it names both _NET_REQUEST_FRAME_EXTENTS and
// _NET_FRAME_EXTENTS among the hints it supports. 0 without a window manager
// (none ever ran, or the one that named itself has gone), under one that does
// not tell frames (weston's X window manager publishes none), and on every
// platform but Qt's X11 one. Asked of the X server at each call: a window
// manager can go away or be replaced while the program runs.
WId frameTellingWindowManager();

// Whether the X server is a Wayland compositor's (XWayland): the compositor
// shows and places an X window only once the window has drawn a frame.
// Known by the server's XWAYLAND extension, and where the server is too old
// to have it (before Xwayland 23.1), by the Wayland display named beside
// the X one, as every Wayland session names it for its X programs. False
// on every platform but Qt's X11 one.
bool serverIsXWayland();

// Asks the window manager for the frame of `window` (an X window of the
// program's, not shown yet).
void requestFrameExtents(WId window);

// The X window whose _NET_FRAME_EXTENTS `xcbEvent` (an event of Qt's X11
// platform, as a native event filter sees it) says was set; 0 for any other
// event.
WId frameExtentsSetOn(const void* xcbEvent);

}  // namespace sumbreeze::ui::ewmh
