// SPDX-License-Identifier: GPL-3.0-or-later
// The whole program: what main() runs, as a function, so that the start-up
// benchmark runs exactly the same start-up as the program.
#pragma once

#include <functional>

namespace sumbreeze::ui {

class App;

// Chooses Qt's platform, makes the application object, starts the app (its
// windows shown) and runs the event loop until the program ends; returns the
// exit status. Without a display it says so in one line and returns 1. No
// command line is read: Qt sees `programName` alone. `started`, when given,
// is called once the windows have been shown, before the loop.
int run(const char* programName, const std::function<void(App&)>& started = {});

// What the program sets once for the whole process before it makes its
// windows, each by a named step: no settings read or written, the menus'
// style, the score window known to screen readers as a window. run() calls
// it; a tool or test that makes an App of its own calls it first, to run as
// the program does.
void setUpProcess();

}  // namespace sumbreeze::ui
