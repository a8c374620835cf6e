// SPDX-License-Identifier: GPL-3.0-or-later
// The Range submenu: upper limits of 10 and 12, a typed upper limit, and a
// drill on one number. None of them makes a new problem: the next problem
// follows the new range.
#pragma once

#include "drill/drill_state.h"
#include "options/upper_limit.h"

namespace sumbreeze {

// The dialog a range command runs before it finishes.
enum class RangeDialog { None, UpperLimit, Drill };

// A range command up to the point where its dialog (if any) is shown: the
// check mark moves to the choice; the limits of 10 and 12 also set MaxNum and
// zero both counts. Returns the dialog to run next: the upper-limit dialog
// for the typed limit (then FinishTypedLimit), the drill dialog for the
// drill (then FinishDrill).
RangeDialog ChooseRange(DrillState& state, RangeChoice choice);

// "Set Upper Limit to .....", after its dialog was hidden or closed: MaxNum
// takes the typed limit (brought into 0..99). The score stays.
void FinishTypedLimit(DrillState& state, const UpperLimitDialogState& dialog);

// "Drill...", after its dialog was hidden or closed: both counts to 0.
void FinishDrill(DrillState& state);

}  // namespace sumbreeze
