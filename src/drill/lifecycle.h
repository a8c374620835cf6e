// SPDX-License-Identifier: GPL-3.0-or-later
// The start of the drill, starting over, and the small steps that many
// commands share: zeroing the score and restarting the clock display.
#pragma once

#include "drill/drill_state.h"
#include "drill/random_source.h"

namespace sumbreeze {

// The drill state's part of the start-up: the defaults, then the first
// problem, then the time limit of 4:00. (Seeding the random source, placing
// the windows and making the output window are the windows' part.)
void StartUp(DrillState& state, RandomSource& random);

// "Start Over": zeroes the score, makes a new problem and restarts the clock
// display. Changes no option.
void StartOver(DrillState& state, RandomSource& random);

// Both counts back to 0.
void ZeroScore(DrillState& state);

// The clock display at the time limit: Minutes and Seconds.
ClockDisplay LimitDisplay(const DrillState& state);

// The display a restart shows: the time limit in a timed test, and one
// second already counted (0:01) for the clock.
ClockDisplay RestartedDisplay(const DrillState& state);

}  // namespace sumbreeze
