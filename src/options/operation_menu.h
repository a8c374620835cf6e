// SPDX-License-Identifier: GPL-3.0-or-later
// The operation group of the Options menu: "Mix 'em up" and the four
// "... Only" commands, one family that differs only in the values it writes.
#pragma once

#include "drill/drill_state.h"
#include "drill/random_source.h"

namespace sumbreeze {

enum class OperationChoice { Mixed, Addition, Subtraction, Multiplication, Division };

// Writes SingleOperation (and, for one operation, Operation) from the
// choice's row, zeroes both counts and makes a new problem at once. Choosing
// the item already checked runs the whole command again.
void ChooseOperation(DrillState& state, RandomSource& random, OperationChoice choice);

// The item that carries the check mark in this state.
OperationChoice CheckedOperation(const DrillState& state);

}  // namespace sumbreeze
