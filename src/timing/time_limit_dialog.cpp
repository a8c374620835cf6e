// SPDX-License-Identifier: GPL-3.0-or-later
#include "timing/time_limit_dialog.h"

#include "drill/lifecycle.h"
#include "drill/text_rules.h"

namespace sumbreeze {
namespace {

// A box's text as a whole number of 0 or more, or nothing when it is not one.
std::optional<std::int16_t> readBox(const std::string& text) {
  const auto number = TextToNumber(text);
  if (!number) return std::nullopt;
  const auto rounded = RoundToInteger(*number);
  if (!rounded || *rounded < 0) return std::nullopt;
  return rounded;
}

Message notATimeLimit() {
  return {"Minutes and seconds must be numbers from 0 to 32767.", "Set Time Limit",
          Message::Icon::Warning, Message::Buttons::Ok};
}

}  // namespace

std::optional<Message> ConfirmTimeLimit(DrillState& state, const TimeLimitDialogState& dialog) {
  const auto minutes = readBox(dialog.minutesText);
  const auto seconds = readBox(dialog.secondsText);
  if (!minutes || !seconds) return notATimeLimit();
  state.Minutes = *minutes;
  state.Seconds = *seconds;
  if (state.ClockMode == kTimedTest) state.clock = LimitDisplay(state);
  ZeroScore(state);
  return std::nullopt;
}

void FinishSetTimer(DrillState& state) { ZeroScore(state); }

}  // namespace sumbreeze
