// SPDX-License-Identifier: GPL-3.0-or-later
#include "drill/answer_check.h"

#include <limits>

#include "drill/problem_generator.h"
#include "drill/text_rules.h"

namespace sumbreeze {

std::int32_t TrueAnswer(const DrillState& state) {
  // Widened to 32 bits so that a sum, difference or product of two 16-bit operands cannot
  // overflow: the largest product, (-32768) times (-32768), is 2^30.
  const std::int32_t first = state.FirstNum;
  const std::int32_t second = state.SecondNum;
  switch (state.Operation) {
    case kAddition: return first + second;
    case kSubtraction: return first - second;
    case kMultiplication: return first * second;
    default:
      if (second == 0) return 0;
      // Halves round to even: 5/2 = 2.5 gives 2, 7/2 = 3.5 gives 4, and a quotient beyond 16 bits
      // gives 0.
      return RoundToInteger(static_cast<float>(first) / static_cast<float>(second)).value_or(0);
  }
}

void CountOneMore(std::int64_t& count) {
  if (count < std::numeric_limits<std::int64_t>::max()) ++count;
}

bool AnswerEntered(DrillState& state, RandomSource& random) {
  const double typed = LeadingNumber(state.answerText);
  // A text with no number reads as 0, so an empty box is right exactly when the answer is 0.
  if (typed == static_cast<double>(TrueAnswer(state))) {
    CountOneMore(state.score.correct);
    NewProblem(state, random);
    return true;
  }
  state.answerText.clear();
  CountOneMore(state.score.wrong);
  return false;
}

}  // namespace sumbreeze
