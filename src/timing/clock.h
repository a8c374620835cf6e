// SPDX-License-Identifier: GPL-3.0-or-later
// The one-second clock of the score window: a timed test that counts down
// from the time limit, or a clock that counts up.
#pragma once

#include "drill/drill_state.h"
#include "drill/message.h"

namespace sumbreeze {

enum class TickOutcome { Ticked, TimeUp };

// One tick of the timer. Counting down, the seconds go 00 -> 59 with one
// minute less; the tick that shows "00" with 0 minutes or fewer ends the test
// and returns TimeUp: then the two end-of-test messages are to be shown, and
// ticks do nothing until StartOverAfterTimeUp. Counting up, only 59 rolls
// over to 00 with one minute more; the minutes have no end.
TickOutcome Tick(DrillState& state);

// "Clock" (kClock) and "Timed Test" (kTimedTest): the mode changes and both
// counts go to 0; the display goes on from where it is, in the new direction.
void ChooseClockMode(DrillState& state, std::int16_t clockMode);

// The item of the clock-mode group that carries the check mark: "Timed Test"
// (kTimedTest) exactly while ClockMode is kTimedTest, else "Clock" (kClock).
std::int16_t CheckedClockMode(const DrillState& state);

// The two messages at the end of a test, in order.
Message TimeUpMessage();
Message StartOverQuestion();
// The first as shown at the end of a test: a screen reader reads the score
// with it.
Message TimeUpMessage(const Score& score);

// The answer to "START OVER?". Yes restores the time limit on the display and
// zeroes the counts (the problem and the answer stay); the count-down goes on
// at the next tick. No ends the program: returns false.
bool StartOverAfterTimeUp(DrillState& state, bool yes);

}  // namespace sumbreeze
