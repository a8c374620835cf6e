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

std::string ScoreClearedWords() { return "Score cleared."; }

std::string OperationWords(const DrillState& state) {
  return ScoreClearedWords() + " " + NewProblemWords(state);
}

std::string RangeWords(RangeChoice choice) {
  // The typed limit keeps the score, so it says nothing.
  return choice == RangeChoice::TypedLimit ? std::string() : ScoreClearedWords();
}

std::string StartOverWords(const DrillState& state) {
  return "Start over. " + ProblemPhrase(state);
}

std::string ScoreWords(const Score& score) {
  return "Score: " + DecimalText(score.correct) + " right, " + DecimalText(score.wrong) + " wrong.";
}

namespace {

// The seconds the clock shows, minutes and seconds together.
std::int64_t secondsShown(const ClockDisplay& clock) { return clock.minutes * 60 + clock.seconds; }

// The singular is used only for exactly 1: "1 minute", but "2 minutes".
std::string counted(std::int64_t count, const char* one, const char* many) {
  return DecimalText(count) + " " + (count == 1 ? one : many);
}

}  // namespace

std::string TimeLeftWords(const ClockDisplay& clock) {
  // Minutes and seconds are folded into one total, so a display such as 1:75 reads as 135 seconds,
  // "2 minutes 15 seconds left."
  const std::int64_t left = secondsShown(clock);
  // A count-down below zero, such as -1:30, totals -90 and lands here.
  if (left <= 0) return "No time left.";
  const std::int64_t minutes = left / 60;
  const std::int64_t seconds = left % 60;
  std::string words;
  if (minutes > 0) words = counted(minutes, "minute", "minutes");
  // The seconds take a leading space only after minutes: 120 seconds gives "2 minutes left.", 5
  // gives "5 seconds left."
  if (seconds > 0) words += (words.empty() ? "" : " ") + counted(seconds, "second", "seconds");
  return words + " left.";
}

std::string AskedScoreWords(const DrillState& state) {
  std::string words = ScoreWords(state.score) + " ";
  // Only a timed test speaks the time left; in clock mode the display counts up.
  if (state.ClockMode == kTimedTest) words += TimeLeftWords(state.clock) + " ";
  return words + ProblemPhrase(state);
}

std::string TimeWarningWords(const DrillState& state) {
  if (state.ClockMode != kTimedTest) return {};
  // The total is compared, so the warnings come only on the ticks showing 1:00 and 0:10.
  switch (secondsShown(state.clock)) {
    case 60: return "One minute left.";
    case 10: return "Ten seconds left.";
    default: return {};
  }
}

}  // namespace sumbreeze
