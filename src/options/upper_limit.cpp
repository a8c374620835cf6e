// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/upper_limit.h"

#include "drill/text_rules.h"

namespace sumbreeze {
namespace {

constexpr std::int16_t kLargestLimit = 99;

Message aboveMaximum() {
  return {.text = "Maximum Value is limited to 99",
          .title = "Exceeded Maximum Value Limit",
          .icon = Message::Icon::Information,
          .buttons = Message::Buttons::Ok};
}

// A limit below 0 would leave the drill dialog without any number it could
// accept.
Message belowMinimum() {
  return {.text = "Minimum Value is 0",
          .title = "Below Minimum Value Limit",
          .icon = Message::Icon::Information,
          .buttons = Message::Buttons::Ok};
}

}  // namespace

TypedLimit ReadTypedLimit(std::string_view text) {
  const double number = LeadingNumber(text);
  const auto rounded = RoundToInteger(number);
  // A number that does not fit 16 bits counts by its sign.
  if (rounded ? *rounded > kLargestLimit : number > 0) return {kLargestLimit, aboveMaximum()};
  if (rounded ? *rounded < 0 : number < 0) return {0, belowMinimum()};
  return {rounded.value_or(0), std::nullopt};
}

DialogOutcome ConfirmUpperLimit(DrillState& state, const UpperLimitDialogState& dialog,
                                DrillDialogState& drillDialog) {
  // The drill number before the change; a text that is not a number counts as 0.
  const auto drillNumber = TextToNumber(state.drillText);
  const std::int16_t before = drillNumber ? RoundToInteger(*drillNumber).value_or(0) : 0;

  const TypedLimit limit = ReadTypedLimit(dialog.text);
  state.MaxLimit = limit.value;

  SetDrillScrollMaximum(state, drillDialog, state.MaxLimit);
  // The scroll rule runs even when the value stays, so that the text and
  // LastDrill always agree with the new range.
  const int value = before < state.MaxLimit ? state.MaxLimit - before : state.MaxLimit;
  SetDrillScrollValue(state, drillDialog, value, true);
  return {.message = limit.message, .closes = true};
}

}  // namespace sumbreeze
