// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/desktop/ewmh.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace sumbreeze::ui::ewmh {
namespace {

// Null when there is no application object yet or Qt runs on another platform than X11; each
// function below then gives its empty answer (0, false, or nothing sent).
xcb_connection_t* connection() {
  const auto* x11 =
      qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

// xcb hands out its replies allocated with malloc for the caller to free; Reply frees them on
// every return path, the early ones included.
struct FreeReply {
  void operator()(void* reply) const { std::free(reply); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeReply>;

// The root of the first screen the connection's setup lists.
xcb_window_t rootOf(xcb_connection_t* x) {
  return xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
}

// The atoms this file uses, interned once for the connection: an atom's
// number stays the same for the X server's life, whichever window manager
// runs.
struct Atoms {
  xcb_atom_t frameExtents = XCB_ATOM_NONE;
  xcb_atom_t request = XCB_ATOM_NONE;
  xcb_atom_t supported = XCB_ATOM_NONE;
  xcb_atom_t check = XCB_ATOM_NONE;
};

const Atoms& atoms(xcb_connection_t* x) {
  // Built once for the process, from the connection of the first call; later calls return the same
  // atoms whatever connection they pass. All four requests go out before any reply is awaited, so
  // the four cost one round trip.
  static const Atoms known = [x] {
    const char* names[] = {"_NET_FRAME_EXTENTS", "_NET_REQUEST_FRAME_EXTENTS", "_NET_SUPPORTED",
                           "_NET_SUPPORTING_WM_CHECK"};
    xcb_intern_atom_cookie_t asked[std::size(names)];
    for (std::size_t i = 0; i < std::size(names); ++i) {
      // only_if_exists is 0, so the server makes the atom when no client has interned it yet; the
      // length excludes the terminating zero.
      asked[i] = xcb_intern_atom(x, 0, std::strlen(names[i]), names[i]);
    }
    xcb_atom_t found[std::size(names)];
    for (std::size_t i = 0; i < std::size(names); ++i) {
      const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(x, asked[i], nullptr));
      // A failed request leaves XCB_ATOM_NONE for that name, which no supported hint or property
      // change will match.
      found[i] = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }
    return Atoms{found[0], found[1], found[2], found[3]};
  }();
  return known;
}

xcb_get_property_cookie_t askProperty(xcb_connection_t* x, xcb_window_t window, xcb_atom_t name,
                                      xcb_atom_t type, uint32_t length) {
  // Not deleting, from offset 0; `length` counts 32-bit units, and a property of another type than
  // `type` returns no value.
  return xcb_get_property(x, 0, window, name, type, 0, length);
}

// The window a _NET_SUPPORTING_WM_CHECK property names; 0 where there is
// none (or the window it was asked of is gone).
xcb_window_t checkWindowIn(xcb_connection_t* x, xcb_get_property_cookie_t asked) {
  const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(x, asked, nullptr));
  // Format 32 with at least 4 bytes holds at least one window id; the first one is taken.
  if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4) return 0;
  return *static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
}

}  // namespace

WId frameTellingWindowManager() {
  xcb_connection_t* x = connection();
  if (!x) return 0;
  const Atoms& names = atoms(x);
  const xcb_window_t root = rootOf(x);
  // Both root properties in one round trip, then the check window's own.
  const auto checkAsked = askProperty(x, root, names.check, XCB_ATOM_WINDOW, 1);
  // At most 4096 atoms of the supported list are read; any beyond them are not looked at.
  const auto supportedAsked = askProperty(x, root, names.supported, XCB_ATOM_ATOM, 4096);
  const xcb_window_t check = checkWindowIn(x, checkAsked);
  const Reply<xcb_get_property_reply_t> supported(
      xcb_get_property_reply(x, supportedAsked, nullptr));
  // A window manager that has gone leaves its root properties behind; its
  // check window went with it.
  if (!check || checkWindowIn(x, askProperty(x, check, names.check, XCB_ATOM_WINDOW, 1)) != check) {
    return 0;
  }
  // A missing list or one not made of 32-bit values counts as supporting neither hint.
  if (!supported || supported->format != 32) return 0;
  const auto* hints = static_cast<const xcb_atom_t*>(xcb_get_property_value(supported.get()));
  // The value's length is in bytes: a 64-byte list, for example, holds 16 atoms.
  const int count = xcb_get_property_value_length(supported.get()) / int(sizeof(xcb_atom_t));
  bool canRequest = false, publishes = false;
  // The whole list is scanned, in any order; both hints must be present for the check window to be
  // returned.
  for (int i = 0; i < count; ++i) {
    canRequest = canRequest || hints[i] == names.request;
    publishes = publishes || hints[i] == names.frameExtents;
  }
  return canRequest && publishes ? WId(check) : 0;
}

// No connection means no request: the window then gets no early frame from the window manager.
void requestFrameExtents(WId window) {
  xcb_connection_t* x = connection();
  if (!x) return;
  xcb_client_message_event_t event{};
  event.response_type = XCB_CLIENT_MESSAGE;
  event.format = 32;
  event.window = static_cast<xcb_window_t>(window);
  event.type = atoms(x).request;
  // Client messages to the root need both substructure masks for the window manager to receive
  // them; the data fields stay zero.
  xcb_send_event(x, 0, rootOf(x),
                 XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                 reinterpret_cast<const char*>(&event));
  // Sends the request now instead of at Qt's next flush, so the window manager can answer before
  // the window is shown.
  xcb_flush(x);
}

WId frameExtentsSetOn(const void* xcbEvent) {
  const auto* event = static_cast<const xcb_generic_event_t*>(xcbEvent);
  // The top bit marks an event sent by another client with SendEvent; masking it lets such a
  // property change count too.
  if ((event->response_type & ~0x80) != XCB_PROPERTY_NOTIFY) return 0;
  const auto* change = static_cast<const xcb_property_notify_event_t*>(xcbEvent);
  xcb_connection_t* x = connection();
  // A deleted _NET_FRAME_EXTENTS, or a change to any other property, yields 0.
  if (!x || change->atom != atoms(x).frameExtents || change->state != XCB_PROPERTY_NEW_VALUE) {
    return 0;
  }
  return change->window;
}

bool serverIsXWayland() {
  xcb_connection_t* x = connection();
  if (!x) return false;
  // A set WAYLAND_DISPLAY answers without asking the server, which also covers servers too old for
  // the extension.
  if (qEnvironmentVariableIsSet("WAYLAND_DISPLAY")) return true;
  static constexpr char kName[] = "XWAYLAND";
  // sizeof kName - 1 leaves out the terminating zero from the extension name's length.
  const Reply<xcb_query_extension_reply_t> reply(
      xcb_query_extension_reply(x, xcb_query_extension(x, sizeof kName - 1, kName), nullptr));
  return reply && reply->present;
}

}  // namespace sumbreeze::ui::ewmh
