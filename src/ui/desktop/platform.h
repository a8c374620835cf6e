// SPDX-License-Identifier: GPL-3.0-or-later
// How the program meets the desktop before its windows exist: which of Qt's
// platforms it runs on, that it keeps nothing between runs, and what it says
// when there is no display to show its windows on.
#pragma once

namespace sumbreeze::ui {

// Qt's platform for this run.
enum class Platform {
  AsChosen,  // the user's choice (QT_QPA_PLATFORM), or Qt's own (Wayland)
  X11,       // Qt's xcb platform
  None,      // no display to show windows on
};

// The platform for the environment's QT_QPA_PLATFORM, DISPLAY and
// WAYLAND_DISPLAY (null or empty when unset). The user's choice stands. An X
// server is preferred to Wayland, where the program could not place its
// windows: the score window must stand beside the drill window, and a
// Wayland compositor places every window itself.
Platform choosePlatform(const char* chosen, const char* x11Display, const char* waylandDisplay);

// Tells Qt the platform chosen, before the application object is made: the
// program's choice goes into Qt's own environment variable, where Qt reads
// the user's.
void usePlatform(Platform platform);

// The one line the program says when it finds no display.
inline constexpr const char* kNoDisplayMessage =
    "sumbreeze: needs a graphical display (X11 or Wayland), and none was found\n";

// While it lives, a failure of Qt to open any display ends the program with
// kNoDisplayMessage and exit status 1, instead of an abort.
class NoDisplayGuard {
 public:
  NoDisplayGuard();
  ~NoDisplayGuard();
  NoDisplayGuard(const NoDisplayGuard&) = delete;
  NoDisplayGuard& operator=(const NoDisplayGuard&) = delete;
};

// Nothing is read from or written to the user's settings: Qt's own settings
// (the file dialog's recent places) go nowhere.
void keepNothingBetweenRuns();

}  // namespace sumbreeze::ui
