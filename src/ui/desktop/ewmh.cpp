// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/desktop/ewmh.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace sumbreeze::ui::ewmh {
namespace {

xcb_connection_t* connection() {
  const auto* x11 =
      qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

struct FreeReply {
  void operator()(void* reply) const { std::free(reply); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeReply>;

xcb_atom_t atomNamed(xcb_connection_t* x, const char* name) {
  const Reply<xcb_intern_atom_reply_t> reply(
      xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, std::strlen(name), name), nullptr));
  return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

xcb_window_t rootOf(xcb_connection_t* x) {
  return xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
}

// The atoms the window manager names in _NET_SUPPORTED, asked once: the
// window manager stays the same while the program runs.
struct Atoms {
  xcb_atom_t frameExtents = XCB_ATOM_NONE;
  xcb_atom_t request = XCB_ATOM_NONE;
  bool told = false;
};

const Atoms& atoms() {
  static const Atoms known = [] {
    Atoms found;
    xcb_connection_t* x = connection();
    if (!x) return found;
    found.frameExtents = atomNamed(x, "_NET_FRAME_EXTENTS");
    found.request = atomNamed(x, "_NET_REQUEST_FRAME_EXTENTS");
    const Reply<xcb_get_property_reply_t> supported(xcb_get_property_reply(
        x,
        xcb_get_property(x, 0, rootOf(x), atomNamed(x, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 0, 4096),
        nullptr));
    if (!supported || supported->format != 32) return found;
    const auto* names = static_cast<const xcb_atom_t*>(xcb_get_property_value(supported.get()));
    const int count = xcb_get_property_value_length(supported.get()) / int(sizeof(xcb_atom_t));
    bool canRequest = false, publishes = false;
    for (int i = 0; i < count; ++i) {
      canRequest = canRequest || names[i] == found.request;
      publishes = publishes || names[i] == found.frameExtents;
    }
    found.told = canRequest && publishes;
    return found;
  }();
  return known;
}

}  // namespace

bool framesTold() { return atoms().told; }

void requestFrameExtents(WId window) {
  xcb_connection_t* x = connection();
  if (!x || !framesTold()) return;
  xcb_client_message_event_t event{};
  event.response_type = XCB_CLIENT_MESSAGE;
  event.format = 32;
  event.window = static_cast<xcb_window_t>(window);
  event.type = atoms().request;
  xcb_send_event(x, 0, rootOf(x),
                 XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                 reinterpret_cast<const char*>(&event));
  xcb_flush(x);
}

WId frameExtentsSetOn(const void* xcbEvent) {
  const auto* event = static_cast<const xcb_generic_event_t*>(xcbEvent);
  if ((event->response_type & ~0x80) != XCB_PROPERTY_NOTIFY) return 0;
  const auto* change = static_cast<const xcb_property_notify_event_t*>(xcbEvent);
  if (change->atom != atoms().frameExtents || change->state != XCB_PROPERTY_NEW_VALUE) return 0;
  return change->window;
}

}  // namespace sumbreeze::ui::ewmh
