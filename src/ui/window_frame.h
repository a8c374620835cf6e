// SPDX-License-Identifier: GPL-3.0-or-later
// The frame that an X window manager draws around a top-level window, where
// the window manager does not publish it. Qt reads a window's frame from
// _NET_FRAME_EXTENTS; without it (weston's X window manager, under XWayland)
// Qt takes the window to have no frame at all. The window manager's own
// window, the client's parent, overstates the frame, for it holds a shadow
// too. Where the window manager put a client that asked for its outer
// top-left corner at a known place shows the frame it draws.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <optional>

class QWidget;

namespace sumbreeze::ui {

// Where a shown top-level window stands on the X screen.
struct X11Standing {
  QRect client;                // the window's own area
  std::optional<QRect> frame;  // the window manager's window that holds it, once it holds it
  friend bool operator==(const X11Standing&, const X11Standing&) = default;
};

// The frame drawn around a client that asked for its outer top-left corner at
// `asked` and stands as `seen` says. The window manager put the frame's
// top-left corner where the client asked: the client's offset from there is
// the left border and the title bar. What the frame window holds beyond the
// drawn frame is a shadow as wide on every side (none, for most window
// managers). Nothing where `seen` cannot be such a frame: not held in a frame
// window yet, put elsewhere than asked (a window manager that places windows
// itself), or held with a margin that differs from side to side.
std::optional<QMargins> FrameFromStanding(QPoint asked, const X11Standing& seen);

// True on Qt's X11 platform under a window manager that frames windows but
// does not publish the frames (no _NET_FRAME_EXTENTS among those it supports):
// there the program learns each window's frame itself. False on every other
// platform (Wayland, Qt's offscreen platform), without a window manager, and
// where the window manager publishes its frames, which Qt then reads.
bool framesToLearn();

// Where the X server has `window`, in Qt's logical pixels: nothing off X11 or
// before the window has a window of its own on the X server.
std::optional<X11Standing> x11Standing(const QWidget* window);

}  // namespace sumbreeze::ui
