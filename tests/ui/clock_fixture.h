// SPDX-License-Identifier: GPL-3.0-or-later
// What the window tests of the clock share: an app started afresh for each
// test on the same draws, with Timer1 stopped so the clock is ticked by hand,
// and a few readings and steps.
#pragma once

#include <QMainWindow>
#include <memory>

#include "controls.h"
#include "drill/answer_check.h"
#include "drill/random_source.h"
#include "ui/app.h"

namespace sumbreeze::test {

class ClockFixture {
 protected:
  void startClockApp();
  void endClockApp();

  QMainWindow* main() const;
  QString clock() const;
  QString counts() const;
  void ticks(int count);
  // One right and one wrong answer, so that zeroed counts show.
  void scoreSome();

  std::unique_ptr<EngineRandom> random_;
  std::unique_ptr<ui::App> app_;
};

}  // namespace sumbreeze::test
