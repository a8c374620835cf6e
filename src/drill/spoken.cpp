// SPDX-License-Identifier: GPL-3.0-or-later
#include "drill/spoken.h"

#include "drill/problem_generator.h"
#include "drill/text_rules.h"

namespace sumbreeze {

std::string AnswerWords(bool right, const DrillState& state) {
  return (right ? "Right. Next: " : "Wrong. Try again: ") + ProblemPhrase(state);
}

std::string NewProblemWords(const DrillState& state) {
  return "New problem: " + ProblemPhrase(state);
}

std::string StartOverWords(const DrillState& state) {
  return "Start over. " + ProblemPhrase(state);
}

std::string ScoreWords(const Score& score) {
  return "Score: " + DecimalText(score.correct) + " right, " + DecimalText(score.wrong) + " wrong.";
}

std::string AskedScoreWords(const DrillState& state) {
  return ScoreWords(state.score) + " " + ProblemPhrase(state);
}

}  // namespace sumbreeze
