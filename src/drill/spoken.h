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

// After a command that set the score back to 0 and 0: "Score cleared."
std::string ScoreClearedWords();

// After an operation command, which clears the score and puts a new problem
// on show: "Score cleared. New problem: 6 times 8".
std::string OperationWords(const DrillState& state);

// After a range command: "Score cleared." for those that clear the score;
// nothing (an empty text) for the typed limit, which keeps it. None of them
// changes the problem on show, so none speaks of it.
std::string RangeWords(RangeChoice choice);

// After the score and the clock start afresh: "Start over. 9 plus 3".
std::string StartOverWords(const DrillState& state);

// The score: "Score: 3 right, 1 wrong."
std::string ScoreWords(const Score& score);

// The time a timed test has left, as the clock shows it: "2 minutes 10
// seconds left.", "1 minute left.", "5 seconds left."; "No time left." at or
// below nothing.
std::string TimeLeftWords(const ClockDisplay& clock);

// The score when the learner asks for it, in a timed test the time left, then
// the problem on show, so the learner knows where the drill stands:
// "Score: 3 right, 1 wrong. 2 minutes 10 seconds left. 7 plus 5".
std::string AskedScoreWords(const DrillState& state);

// After a tick of a timed test, the short warning when the clock shows one
// minute or ten seconds left: "One minute left.", "Ten seconds left.";
// otherwise nothing (an empty text), and nothing in clock mode.
std::string TimeWarningWords(const DrillState& state);

}  // namespace sumbreeze
