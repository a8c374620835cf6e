// SPDX-License-Identifier: GPL-3.0-or-later
// A window manager small enough to misbehave on purpose, for the tests of
// how the program waits on the desktop. It maps the windows it is asked to
// map where they ask, gives the keys to the window mapped last, draws no
// frames, and names itself as freedesktop window managers do (a check window,
// _NET_SUPPORTED). How it treats _NET_REQUEST_FRAME_EXTENTS is chosen:
//   --answer now     sets the window's _NET_FRAME_EXTENTS at once
//   --answer late    sets it --delay milliseconds later (2000 unless told)
//   --answer never   never sets it, though it names the request as supported
//   --unlisted       does not name the request among the hints it supports
//                    (and ignores it)
//   --replace        takes the place of the window manager running
// It says "ready" on its standard output once it manages the screen, and
// ends when another window manager takes its place or on SIGTERM.
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <xcb/xcb.h>

enum Answer { kNow, kLate, kNever };

static xcb_connection_t* x;
static xcb_window_t root;

static xcb_atom_t atom(const char* name) {
  xcb_intern_atom_reply_t* reply =
      xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, (uint16_t)strlen(name), name), NULL);
  xcb_atom_t found = reply ? reply->atom : XCB_ATOM_NONE;
  free(reply);
  return found;
}

static long long nowMs(void) {
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1000LL + now.tv_nsec / 1000000;
}

// Answers asked for and not given yet (late answers only).
#define kMaxPending 64
static struct {
  xcb_window_t window;
  long long due;
} pending[kMaxPending];
static int pendingCount;

static void tellFrame(xcb_window_t window, xcb_atom_t frameExtents) {
  const uint32_t none[4] = {0, 0, 0, 0};  // no frame is drawn
  xcb_change_property(x, XCB_PROP_MODE_REPLACE, window, frameExtents, XCB_ATOM_CARDINAL, 32, 4,
                      none);
}

int main(int argc, char** argv) {
  enum Answer answer = kNow;
  int delay = 2000, listed = 1, replace = 0;
  for (int i = 1; i < argc; ++i) {
    if (!strcmp(argv[i], "--answer") && i + 1 < argc) {
      ++i;
      answer = !strcmp(argv[i], "late") ? kLate : !strcmp(argv[i], "never") ? kNever : kNow;
    } else if (!strcmp(argv[i], "--delay") && i + 1 < argc) {
      delay = atoi(argv[++i]);
    } else if (!strcmp(argv[i], "--unlisted")) {
      listed = 0;
    } else if (!strcmp(argv[i], "--replace")) {
      replace = 1;
    } else {
      fprintf(stderr, "tiny_wm: unknown argument %s\n", argv[i]);
      return 2;
    }
  }
  x = xcb_connect(NULL, NULL);
  if (xcb_connection_has_error(x)) {
    fputs("tiny_wm: no X display\n", stderr);
    return 1;
  }
  root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
  const xcb_atom_t managerSelection = atom("WM_S0");
  const xcb_atom_t supported = atom("_NET_SUPPORTED");
  const xcb_atom_t check = atom("_NET_SUPPORTING_WM_CHECK");
  const xcb_atom_t frameExtents = atom("_NET_FRAME_EXTENTS");
  const xcb_atom_t request = atom("_NET_REQUEST_FRAME_EXTENTS");
  const xcb_atom_t active = atom("_NET_ACTIVE_WINDOW");

  // The check window, which also owns the window managers' selection.
  const xcb_window_t own = xcb_generate_id(x);
  const uint32_t overrideRedirect = 1;
  xcb_create_window(x, XCB_COPY_FROM_PARENT, own, root, -1, -1, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_OVERRIDE_REDIRECT,
                    &overrideRedirect);
  xcb_get_selection_owner_reply_t* owner =
      xcb_get_selection_owner_reply(x, xcb_get_selection_owner(x, managerSelection), NULL);
  const xcb_window_t previous = owner ? owner->owner : XCB_NONE;
  free(owner);
  if (previous != XCB_NONE && !replace) {
    fputs("tiny_wm: another window manager runs (--replace takes its place)\n", stderr);
    return 1;
  }
  xcb_set_selection_owner(x, own, managerSelection, XCB_CURRENT_TIME);
  // The one before lets go of the screen when it loses the selection; until
  // then the screen cannot be managed (for five seconds at most).
  const uint32_t rootEvents =
      XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  int managing = 0;
  for (long long until = nowMs() + 5000; !managing && nowMs() < until;) {
    xcb_generic_error_t* error = xcb_request_check(
        x, xcb_change_window_attributes_checked(x, root, XCB_CW_EVENT_MASK, &rootEvents));
    managing = !error;
    free(error);
    if (!managing) {
      struct timespec pause = {0, 20 * 1000000};
      nanosleep(&pause, NULL);
    }
  }
  if (!managing) {
    fputs("tiny_wm: the screen is managed by another window manager\n", stderr);
    return 1;
  }
  xcb_change_property(x, XCB_PROP_MODE_REPLACE, own, check, XCB_ATOM_WINDOW, 32, 1, &own);
  xcb_change_property(x, XCB_PROP_MODE_REPLACE, root, check, XCB_ATOM_WINDOW, 32, 1, &own);
  const xcb_atom_t hints[] = {supported, check, frameExtents, active, request};
  xcb_change_property(x, XCB_PROP_MODE_REPLACE, root, supported, XCB_ATOM_ATOM, 32, listed ? 5 : 4,
                      hints);
  xcb_flush(x);
  puts("ready");
  fflush(stdout);

  struct pollfd watch = {xcb_get_file_descriptor(x), POLLIN, 0};
  for (;;) {
    xcb_generic_event_t* event;
    while ((event = xcb_poll_for_event(x))) {
      switch (event->response_type & ~0x80) {
        case XCB_MAP_REQUEST: {
          const xcb_window_t window = ((xcb_map_request_event_t*)event)->window;
          tellFrame(window, frameExtents);
          xcb_map_window(x, window);
          xcb_set_input_focus(x, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
          xcb_change_property(x, XCB_PROP_MODE_REPLACE, root, active, XCB_ATOM_WINDOW, 32, 1,
                              &window);
          break;
        }
        case XCB_CONFIGURE_REQUEST: {
          const xcb_configure_request_event_t* asked = (xcb_configure_request_event_t*)event;
          uint32_t values[7];
          int n = 0;
          const uint16_t mask =
              asked->value_mask & ~(XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE);
          if (mask & XCB_CONFIG_WINDOW_X) values[n++] = (uint32_t)asked->x;
          if (mask & XCB_CONFIG_WINDOW_Y) values[n++] = (uint32_t)asked->y;
          if (mask & XCB_CONFIG_WINDOW_WIDTH) values[n++] = asked->width;
          if (mask & XCB_CONFIG_WINDOW_HEIGHT) values[n++] = asked->height;
          if (mask & XCB_CONFIG_WINDOW_BORDER_WIDTH) values[n++] = asked->border_width;
          xcb_configure_window(x, asked->window, mask, values);
          break;
        }
        case XCB_CLIENT_MESSAGE: {
          const xcb_client_message_event_t* message = (xcb_client_message_event_t*)event;
          if (message->type == request && listed) {
            if (answer == kNow) {
              tellFrame(message->window, frameExtents);
            } else if (answer == kLate && pendingCount < kMaxPending) {
              pending[pendingCount].window = message->window;
              pending[pendingCount].due = nowMs() + delay;
              ++pendingCount;
            }
          } else if (message->type == active) {
            xcb_set_input_focus(x, XCB_INPUT_FOCUS_POINTER_ROOT, message->window, XCB_CURRENT_TIME);
          }
          break;
        }
        case XCB_SELECTION_CLEAR:
          if (((xcb_selection_clear_event_t*)event)->selection == managerSelection) {
            free(event);
            xcb_disconnect(x);  // lets go of the screen and the check window
            return 0;
          }
          break;
        default: break;
      }
      free(event);
    }
    if (xcb_connection_has_error(x)) return 1;
    const long long now = nowMs();
    int timeout = -1;
    for (int i = 0; i < pendingCount;) {
      if (pending[i].due <= now) {
        tellFrame(pending[i].window, frameExtents);
        pending[i] = pending[--pendingCount];
      } else {
        const int left = (int)(pending[i].due - now);
        if (timeout < 0 || left < timeout) timeout = left;
        ++i;
      }
    }
    xcb_flush(x);
    poll(&watch, 1, timeout);
  }
}
