// SPDX-License-Identifier: GPL-3.0-or-later
#include "timing/clock.h"

#include <limits>

#include "drill/lifecycle.h"
#include "drill/spoken.h"

namespace sumbreeze {
namespace {

// The display only ever moves by one; at the ends of its range it stays.
void step(std::int64_t& value, int by) {
  if (by > 0 && value == std::numeric_limits<std::int64_t>::max()) return;
  if (by < 0 && value == std::numeric_limits<std::int64_t>::min()) return;
  value += by;
}

TickOutcome countDown(ClockDisplay& clock) {
  if (clock.seconds == 0) {
    clock.seconds = 59;
    step(clock.minutes, -1);
  } else {
    step(clock.seconds, -1);
  }
  if (clock.seconds != 0 || clock.minutes > 0) return TickOutcome::Ticked;
  return TickOutcome::TimeUp;
}

void countUp(ClockDisplay& clock) {
  if (clock.seconds == 59) {
    clock.seconds = 0;
    step(clock.minutes, +1);
  } else {
    step(clock.seconds, +1);
  }
}

}  // namespace

TickOutcome Tick(DrillState& state) {
  // While the end-of-test messages are open the display stands still, and no
  // second "time is up" can pile up behind the first.
  if (state.endOfTestShowing) return TickOutcome::Ticked;
  if (state.ClockMode != kTimedTest) {
    countUp(state.clock);
    return TickOutcome::Ticked;
  }
  const TickOutcome outcome = countDown(state.clock);
  if (outcome == TickOutcome::TimeUp) state.endOfTestShowing = true;
  return outcome;
}

void ChooseClockMode(DrillState& state, std::int16_t clockMode) {
  state.ClockMode = clockMode;
  ZeroScore(state);
}

std::int16_t CheckedClockMode(const DrillState& state) {
  return state.ClockMode == kTimedTest ? kTimedTest : kClock;
}

Message TimeUpMessage() {
  return {.text = "Check Your Score.",
          .title = "TIME'S UP!",
          .icon = Message::Icon::Warning,
          .buttons = Message::Buttons::Ok};
}

Message TimeUpMessage(const Score& score) {
  Message message = TimeUpMessage();
  message.heard = ScoreWords(score);
  return message;
}

Message StartOverQuestion() {
  return {.text = "START OVER?",
          .title = "Time's Up",
          .icon = Message::Icon::Question,
          .buttons = Message::Buttons::YesNo};
}

bool StartOverAfterTimeUp(DrillState& state, bool yes) {
  state.endOfTestShowing = false;
  if (!yes) return false;
  state.clock = LimitDisplay(state);
  ZeroScore(state);
  return true;
}

}  // namespace sumbreeze
