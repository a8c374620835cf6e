// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of the drill number, as the drill dialog takes it: a text box
// with a scroll bar beside it as a spinner. The scroll bar runs upside down:
// drill number = MaxLimit minus the scroll value, so its top end is the
// largest number.
#pragma once

#include <cstdint>
#include <string>

#include "drill/drill_state.h"

namespace sumbreeze {

// What the drill dialog holds besides its text (the text is the drill number,
// kept in the drill state because the problem generator reads it).
struct DrillDialogState {
  int scrollMaximum = 12;  // the minimum is 0
  int scrollValue = 11;
  std::int16_t LastDrill = 0;  // the number last accepted, put back after a bad entry
};

// The dialog as created afresh: text "1", LastDrill 0 and the scroll bar one
// step above its bottom end. Its range follows MaxLimit, so that the scroll bar
// always spans the numbers the dialog accepts.
void CreateDrillDialog(DrillState& state, DrillDialogState& dialog);

// The learner changed the text. A number from 0 to MaxLimit is accepted (and
// rounded, halves to even) and moves the scroll bar, which writes the whole
// number back; any other number puts the last accepted number back.
void DrillTextChanged(DrillState& state, DrillDialogState& dialog, const std::string& text);

// The learner moved the scroll bar to `value`: the text shows MaxLimit minus
// the value.
void DrillScrolled(DrillState& state, DrillDialogState& dialog, int value);

// Setting the scroll bar's range or value, as the upper-limit dialog does.
// A value outside the range is brought into it; a change of the value runs
// the scroll rule (or always, with `force`).
void SetDrillScrollMaximum(DrillState& state, DrillDialogState& dialog, int maximum);
void SetDrillScrollValue(DrillState& state, DrillDialogState& dialog, int value,
                         bool force = false);

}  // namespace sumbreeze
