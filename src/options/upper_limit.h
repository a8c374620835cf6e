// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of the upper limit that the learner types for the random
// operands, from 0 to 99, in the upper-limit dialog.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "drill/drill_state.h"
#include "drill/message.h"
#include "options/drill_number.h"

namespace sumbreeze {

struct UpperLimitDialogState {
  std::string text = "12";
};

// A typed limit brought into 0..99, and the message that says so when it had
// to be brought in. A number too large (or too small) for 16 bits counts as
// above 99 (or below 0).
struct TypedLimit {
  std::int16_t value;
  std::optional<Message> message;
};
TypedLimit ReadTypedLimit(std::string_view text);

// OK of the upper-limit dialog: takes the typed limit into MaxLimit and
// brings the drill dialog's scroll bar and drill number into the new range
// (the drill number stays when it lies below the limit, else it becomes 0).
// The dialog always closes, after the message that says the limit was
// brought into range, if it had to be.
DialogOutcome ConfirmUpperLimit(DrillState& state, const UpperLimitDialogState& dialog,
                                DrillDialogState& drillDialog);

}  // namespace sumbreeze
