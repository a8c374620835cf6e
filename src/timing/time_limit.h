// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of the time limit of the timed test, in minutes and seconds, as
// the time-limit dialog takes it.
#pragma once

#include <optional>
#include <string>

#include "drill/drill_state.h"
#include "drill/message.h"

namespace sumbreeze {

struct TimeLimitDialogState {
  std::string minutesText = "4";
  std::string secondsText = "00";
};

// OK of the dialog. Each box must hold a number that rounds (halves to even)
// to a whole number from 0 to 32767. When both do, they become the time limit,
// a timed test's display restarts at it, both counts go to 0, and the dialog
// closes without a message. Otherwise nothing is stored: the dialog shows the
// message that says why and stays open with what was typed.
DialogOutcome ConfirmTimeLimit(DrillState& state, const TimeLimitDialogState& dialog);

// "Set Timer Value...", after its dialog was hidden or closed: both counts
// to 0, whichever way the dialog closed.
void FinishSetTimer(DrillState& state);

}  // namespace sumbreeze
