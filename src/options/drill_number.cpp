// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/drill_number.h"

#include <algorithm>

#include "drill/text_rules.h"

namespace sumbreeze {
namespace {

// The text rule and the scroll rule call each other through the text and the
// scroll value, as the two change events of the dialog do. The exchange ends
// as soon as a write leaves the text or the value as it was: a scroll value
// always lies within 0..MaxLimit, so the text it writes is always accepted and
// writes the same value back.
void onTextChanged(DrillState& state, DrillDialogState& dialog);
void onScrollChanged(DrillState& state, DrillDialogState& dialog);

void setText(DrillState& state, DrillDialogState& dialog, std::string text) {
  if (text == state.drillText) return;
  state.drillText = std::move(text);
  onTextChanged(state, dialog);
}

void setScrollValue(DrillState& state, DrillDialogState& dialog, int value, bool force) {
  value = std::clamp(value, 0, dialog.scrollMaximum);
  if (value == dialog.scrollValue && !force) return;
  dialog.scrollValue = value;
  onScrollChanged(state, dialog);
}

void onScrollChanged(DrillState& state, DrillDialogState& dialog) {
  const int number = state.MaxLimit - dialog.scrollValue;
  setText(state, dialog, DecimalText(number));
  dialog.LastDrill = static_cast<std::int16_t>(number);
}

void onTextChanged(DrillState& state, DrillDialogState& dialog) {
  const double number = LeadingNumber(state.drillText);
  if (number <= state.MaxLimit && number >= 0) {
    // Within 0..MaxLimit (at most 99), so the rounding cannot overflow.
    dialog.LastDrill = RoundToInteger(number).value_or(0);
    setScrollValue(state, dialog, state.MaxLimit - dialog.LastDrill, false);
  } else {
    setText(state, dialog, DecimalText(dialog.LastDrill));
  }
}

}  // namespace

void CreateDrillDialog(DrillState& state, DrillDialogState& dialog) {
  const int maximum = std::max<int>(state.MaxLimit, 0);
  dialog = DrillDialogState{maximum, std::max(maximum - 1, 0), 0};
  state.drillText = "1";
}

void DrillTextChanged(DrillState& state, DrillDialogState& dialog, const std::string& text) {
  setText(state, dialog, text);
}

void DrillScrolled(DrillState& state, DrillDialogState& dialog, int value) {
  setScrollValue(state, dialog, value, false);
}

void SetDrillScrollMaximum(DrillState& state, DrillDialogState& dialog, int maximum) {
  dialog.scrollMaximum = std::max(maximum, 0);
  setScrollValue(state, dialog, dialog.scrollValue, false);
}

void SetDrillScrollValue(DrillState& state, DrillDialogState& dialog, int value, bool force) {
  setScrollValue(state, dialog, value, force);
}

}  // namespace sumbreeze
