// SPDX-License-Identifier: GPL-3.0-or-later
// "Make a Test": a sheet of 100 problems, ten rows of ten, as plain text with
// CR LF line ends, made by the same generator as the drill.
#pragma once

#include <string>

#include "drill/drill_state.h"
#include "drill/random_source.h"
#include "testsheet/sheet_state.h"

namespace sumbreeze {

// Makes the 100 problems with NewProblem and writes the sheet: an empty first
// line, then per row a first-operand line, an operator line, an answer line
// and three empty lines. Numbers have at least two digits ("07", "144").
// The last problem stays on show with an empty answer.
std::string SheetText(DrillState& state, RandomSource& random);

// "Make a Test": a new sheet replaces the window's whole text, edits included,
// and the File menu's Print item is hidden.
void MakeTest(DrillState& state, RandomSource& random, SheetWindowState& window);

}  // namespace sumbreeze
