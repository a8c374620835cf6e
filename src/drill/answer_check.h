// SPDX-License-Identifier: GPL-3.0-or-later
// Judging the answer typed into the answer box when Enter is pressed.
#pragma once

#include <cstdint>

#include "drill/drill_state.h"
#include "drill/random_source.h"

namespace sumbreeze {

// The answer of the problem on show. A division is taken in single precision
// and rounded; a divisor of 0 (which the generator never makes) gives 0.
std::int32_t TrueAnswer(const DrillState& state);

// Enter in the answer box. The number the typed text begins with is compared
// with the true answer: when equal, the correct count grows and a new problem
// comes; otherwise the box is emptied, the wrong count grows and the problem
// stays for another try. A number too large for a double is simply wrong.
// Returns whether the answer was right.
bool AnswerEntered(DrillState& state, RandomSource& random);

// Adds one to a count; a count at its largest value stays there.
void CountOneMore(std::int64_t& count);

}  // namespace sumbreeze
