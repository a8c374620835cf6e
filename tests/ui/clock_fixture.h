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
  void startClockApp() {
    random_ = std::make_unique<EngineRandom>(20240611u);
    app_ = startApp(*random_);
  }
  void endClockApp() {
    app_.reset();
    random_.reset();
  }

  QMainWindow* main() const { return mainWindow(*app_); }
  QString clock() const { return clockText(scoreWindow(*app_)); }
  QString counts() const { return test::counts(scoreWindow(*app_)); }
  void ticks(int count) {
    for (int i = 0; i < count; ++i) app_->tick();
  }
  // One right and one wrong answer, so that zeroed counts show.
  void scoreSome() {
    answer(main(), QString::number(TrueAnswer(app_->state())));
    answer(main(), QStringLiteral("99999"));
    QCOMPARE(counts(), QStringLiteral("1/1"));
  }

  std::unique_ptr<EngineRandom> random_;
  std::unique_ptr<ui::App> app_;
};

}  // namespace sumbreeze::test
