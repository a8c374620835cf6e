// SPDX-License-Identifier: GPL-3.0-or-later
#include "timing/time_limit.h"

#include "drill/lifecycle.h"
#include "drill/text_rules.h"

namespace sumbreeze {
namespace {

// A box's text as a whole number of 0 or more, or nothing when it is not one.
std::optional<std::int16_t> readBox(const std::string& text) {
  // Text to number, then rounding, then a sign check; a rounding that fails (assumed out of range)
  // or a negative result both give nothing.
  const auto number = TextToNumber(text);
  if (!number) return std::nullopt;
  const auto rounded = RoundToInteger(*number);
  if (!rounded || *rounded < 0) return std::nullopt;
  return rounded;
}

Message notATimeLimit() {
  return {.text = "Minutes and seconds must be numbers from 0 to 32767.",
          .title = "Set Time Limit",
          .icon = Message::Icon::Warning,
          .buttons = Message::Buttons::Ok};
}

}  // namespace

DialogOutcome ConfirmTimeLimit(DrillState& state, const TimeLimitDialogState& dialog) {
  const auto minutes = readBox(dialog.minutesText);
  const auto seconds = readBox(dialog.secondsText);
  // Both boxes are read before anything is stored, so one bad box leaves Minutes, Seconds, the
  // display and the counts all unchanged.
  if (!minutes || !seconds) return {.message = notATimeLimit(), .closes = false};
  state.Minutes = *minutes;
  state.Seconds = *seconds;
  // Only a timed test's display jumps to the new limit; a counting-up clock goes on from where it
  // stands.
  if (state.ClockMode == kTimedTest) state.clock = LimitDisplay(state);
  ZeroScore(state);
  return {.message = std::nullopt, .closes = true};
}

// Runs however the dialog closed, so the counts are zeroed even when OK never succeeded.
void FinishSetTimer(DrillState& state) { ZeroScore(state); }

}  // namespace sumbreeze
