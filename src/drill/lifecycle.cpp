// SPDX-License-Identifier: GPL-3.0-or-later
#include "drill/lifecycle.h"

#include "drill/problem_generator.h"

namespace sumbreeze {

void StartUp(DrillState& state, RandomSource& random) {
  state.SingleOperation = false;
  state.ClockMode = kTimedTest;
  state.MaxLimit = 12;
  state.MaxNum = 12;
  // NewProblem reads SingleOperation and MaxNum, so it must come after they are set; with 12,
  // operands fall in 0..12.
  NewProblem(state, random);
  state.Minutes = 4;
  state.Seconds = 0;
}

void ZeroScore(DrillState& state) { state.score = Score{}; }

ClockDisplay LimitDisplay(const DrillState& state) { return {state.Minutes, state.Seconds}; }

ClockDisplay RestartedDisplay(const DrillState& state) {
  // Any ClockMode other than kTimedTest counts as the clock here.
  return state.ClockMode == kTimedTest ? LimitDisplay(state) : ClockDisplay{0, 1};
}

void StartOver(DrillState& state, RandomSource& random) {
  ZeroScore(state);
  NewProblem(state, random);
  // Set last, from ClockMode, Minutes and Seconds, none of which this command changes.
  state.clock = RestartedDisplay(state);
}

}  // namespace sumbreeze
