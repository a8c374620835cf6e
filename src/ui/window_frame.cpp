// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window_frame.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "ui/x11.h"

namespace sumbreeze::ui {
namespace {

// The X server's replies, freed as xcb asks.
struct FreeReply {
  void operator()(void* reply) const { std::free(reply); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeReply>;

xcb_atom_t atomNamed(xcb_connection_t* connection, const char* name) {
  const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr));
  if (!reply) return XCB_ATOM_NONE;
  return reply->atom;
}

bool lookUpFramesToLearn() {
  xcb_connection_t* connection = x11Connection();
  if (!connection) return false;
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  if (!screen) return false;
  // A window manager holds the selection WM_S0 of the (first) screen.
  const Reply<xcb_get_selection_owner_reply_t> owner(xcb_get_selection_owner_reply(
      connection, xcb_get_selection_owner(connection, atomNamed(connection, "WM_S0")), nullptr));
  if (!owner || owner->owner == XCB_WINDOW_NONE) return false;
  // It publishes the frames it draws if it names _NET_FRAME_EXTENTS among the
  // hints it supports.
  const xcb_atom_t frameExtents = atomNamed(connection, "_NET_FRAME_EXTENTS");
  const Reply<xcb_get_property_reply_t> supported(xcb_get_property_reply(
      connection,
      xcb_get_property(connection, 0, screen->root, atomNamed(connection, "_NET_SUPPORTED"),
                       XCB_ATOM_ATOM, 0, 4096),
      nullptr));
  if (supported && supported->format == 32) {
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(supported.get()));
    const int count = xcb_get_property_value_length(supported.get()) / int(sizeof(xcb_atom_t));
    for (int i = 0; i < count; ++i) {
      if (atoms[i] == frameExtents) return false;
    }
  }
  return true;
}

}  // namespace

std::optional<QMargins> FrameFromStanding(QPoint asked, const X11Standing& seen) {
  if (!seen.frame) return std::nullopt;
  const QRect& client = seen.client;
  const QRect& frame = *seen.frame;
  const QPoint offset = client.topLeft() - asked;
  const QPoint inset = client.topLeft() - frame.topLeft();
  if (offset.x() < 0 || offset.y() < 0) return std::nullopt;
  const int shadow = inset.x() - offset.x();
  if (shadow < 0 || inset.y() - offset.y() != shadow) return std::nullopt;
  const int right = frame.right() - client.right() - shadow;
  const int bottom = frame.bottom() - client.bottom() - shadow;
  if (right < 0 || bottom < 0) return std::nullopt;
  return QMargins(offset.x(), offset.y(), right, bottom);
}

bool framesToLearn() {
  // The window manager is asked once: it stays the same while the program runs.
  static const bool learn = lookUpFramesToLearn();
  return learn;
}

std::optional<X11Standing> x11Standing(const QWidget* widget) {
  xcb_connection_t* connection = x11Connection();
  const QWindow* window = widget->windowHandle();
  if (!connection || !window || !window->handle()) return std::nullopt;
  const auto client = static_cast<xcb_window_t>(window->winId());
  const Reply<xcb_get_geometry_reply_t> own(
      xcb_get_geometry_reply(connection, xcb_get_geometry(connection, client), nullptr));
  if (!own) return std::nullopt;
  const xcb_window_t root = own->root;
  const Reply<xcb_translate_coordinates_reply_t> onScreen(xcb_translate_coordinates_reply(
      connection, xcb_translate_coordinates(connection, client, root, 0, 0), nullptr));
  if (!onScreen) return std::nullopt;

  // The X server counts device pixels; Qt's scale factor divides them.
  const qreal ratio = window->devicePixelRatio();
  const auto logical = [ratio](int left, int top, int width, int height) {
    return QRect(qRound(left / ratio), qRound(top / ratio), qRound(width / ratio),
                 qRound(height / ratio));
  };
  X11Standing standing{logical(onScreen->dst_x, onScreen->dst_y, own->width, own->height), {}};

  // The client's ancestor just below the root is the window manager's frame
  // window, unless that is the client itself.
  xcb_window_t top = client;
  for (;;) {
    const Reply<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, top), nullptr));
    if (!tree) return std::nullopt;
    if (tree->parent == root || tree->parent == XCB_WINDOW_NONE) break;
    top = tree->parent;
  }
  if (top != client) {
    const Reply<xcb_get_geometry_reply_t> frame(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, top), nullptr));
    if (!frame) return std::nullopt;
    // A child of the root: its place is its place on the screen.
    const int border = frame->border_width;
    standing.frame =
        logical(frame->x, frame->y, frame->width + 2 * border, frame->height + 2 * border);
  }
  return standing;
}

}  // namespace sumbreeze::ui
