// SPDX-License-Identifier: GPL-3.0-or-later
// The one door through which the tests, the tools and the benchmarks reach
// into the app beyond what the program itself uses: its windows (to find
// their controls by name), its state, the clock's tick by hand, and a shorter
// limit for a stalled save. The program never includes this header.
#pragma once

#include <QDialog>
#include <QMainWindow>
#include <chrono>

#include "ui/app.h"

namespace sumbreeze::ui {

struct AppTestAccess {
  static QMainWindow* mainWindow(const App& app) { return app.mainWindow(); }
  static QWidget* scoreWindow(const App& app) { return app.scoreWindow(); }
  // The windows that exist only at times; null while they do not.
  static QMainWindow* outputWindow(const App& app) { return app.outputWindow(); }
  static QDialog* upperLimitDialog(const App& app) { return app.upperLimitDialog(); }
  static QDialog* drillDialog(const App& app) { return app.drillDialog(); }
  static QDialog* timeLimitDialog(const App& app) { return app.timeLimitDialog(); }

  static const DrillState& state(const App& app) { return app.state_; }

  // One tick of Timer1: the clock advanced by hand.
  static void tick(App& app) { app.tick(); }

  // A pipe or device that takes nothing for `limit` fails a save (five
  // seconds otherwise).
  static void setStallLimit(App& app, std::chrono::milliseconds limit) { app.setStallLimit(limit); }
};

}  // namespace sumbreeze::ui
