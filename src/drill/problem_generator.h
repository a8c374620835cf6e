// SPDX-License-Identifier: GPL-3.0-or-later
// NewProblem: the one routine that makes a problem.
#pragma once

#include <cstdint>
#include <string>

#include "drill/drill_state.h"
#include "drill/random_source.h"

namespace sumbreeze {

// Picks the next problem under the options in force and puts it on show:
// in mixed mode draws the operation, then draws the operands (taking the drill
// number in drill mode), and empties the answer box. Draws are taken in a
// fixed order; products and sums with a draw are single precision, rounded
// only at the end. A divisor is always 1 or more.
void NewProblem(DrillState& state, RandomSource& random);

// The drill number: the drill dialog's text read as a number and rounded.
// A text that is not a number, or whose number does not fit 16 bits, gives 0.
std::int16_t DrillNumber(const DrillState& state);

// The operator sign of an operation code: "+", "-", "x" or "/".
const char* OperatorSign(std::int16_t operation);

// The problem on show as it is read aloud: "7 minus 4", "56 divided by 8".
std::string ProblemPhrase(const DrillState& state);

}  // namespace sumbreeze
