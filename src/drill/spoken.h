// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader says to the learner as the drill goes on, in plain
// words a child understands. None of it is shown: the windows look the same
// with or without a screen reader.
#pragma once

#include <string>

#include "drill/drill_state.h"

namespace sumbreeze {

// After Enter in the answer box: whether the answer was right, then the
// problem now on show (the next one, or the same one to try again):
// "Right. Next: 12 divided by 4", "Wrong. Try again: 7 plus 5".
std::string AnswerWords(bool right, const DrillState& state);

// After a command that puts a new problem on show: "New problem: 6 times 8".
std::string NewProblemWords(const DrillState& state);

// After the score and the clock start afresh: "Start over. 9 plus 3".
std::string StartOverWords(const DrillState& state);

// The score: "Score: 3 right, 1 wrong."
std::string ScoreWords(const Score& score);

// The score when the learner asks for it, then the problem on show, so the
// learner knows where the drill stands: "Score: 3 right, 1 wrong. 7 plus 5".
std::string AskedScoreWords(const DrillState& state);

}  // namespace sumbreeze
