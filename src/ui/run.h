// SPDX-License-Identifier: GPL-3.0-or-later
// The whole program: what main() runs, as a function, so that the start-up
// benchmark runs exactly the same start-up as the program.
#pragma once

#include <functional>

namespace sumbreeze::ui {

class App;

// Makes the application object, starts the app (its windows shown) and runs
// the event loop until the program ends; returns the exit status. `started`,
// when given, is called once the windows have been shown, before the loop.
int run(int& argc, char** argv, const std::function<void(App&)>& started = {});

}  // namespace sumbreeze::ui
