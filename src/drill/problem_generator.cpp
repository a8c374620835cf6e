// SPDX-License-Identifier: GPL-3.0-or-later
#include "drill/problem_generator.h"

#include <algorithm>

#include "drill/text_rules.h"

namespace sumbreeze {
namespace {

// The operands stay far inside 16 bits (the limit is at most 99), so a
// rounding that overflowed could only come from a broken state; it gives 0.
std::int16_t round16(float value) { return RoundToInteger(value).value_or(0); }

}  // namespace

std::int16_t DrillNumber(const DrillState& state) {
  return RoundToInteger(LeadingNumber(state.drillText)).value_or(0);
}

const char* OperatorSign(std::int16_t operation) {
  switch (operation) {
    case kAddition: return "+";
    case kSubtraction: return "-";
    case kMultiplication: return "x";
    default: return "/";
  }
}

std::string ProblemPhrase(const DrillState& state) {
  const char* words = "divided by";
  switch (state.Operation) {
    case kAddition: words = "plus"; break;
    case kSubtraction: words = "minus"; break;
    case kMultiplication: words = "times"; break;
    default: break;
  }
  return DecimalText(state.FirstNum) + " " + words + " " + DecimalText(state.SecondNum);
}

void NewProblem(DrillState& state, RandomSource& random) {
  if (!state.SingleOperation) state.Operation = round16(3.0f * random.draw());

  const float n = state.MaxNum;
  switch (state.Operation) {
    case kAddition:
    case kMultiplication:
      state.FirstNum = round16(random.draw() * n);
      state.SecondNum = round16(random.draw() * n);
      if (state.drillMode()) {
        // The drill number takes the first or the second place by chance.
        if (2.0f * random.draw() > 1.0f) {
          state.FirstNum = DrillNumber(state);
        } else {
          state.SecondNum = DrillNumber(state);
        }
      }
      break;
    case kSubtraction:
      // The number taken away is drawn (or drilled) first; the first number
      // lies up to N above it, so the difference is never negative.
      state.SecondNum = state.drillMode() ? DrillNumber(state) : round16(random.draw() * n);
      state.FirstNum = round16(random.draw() * n + static_cast<float>(state.SecondNum));
      break;
    default: {
      // The quotient is drawn first and the dividend made from it, so every
      // division comes out even.
      const std::int16_t quotient = round16(random.draw() * n);
      std::int16_t divisor = 0;
      if (state.drillMode()) {
        divisor = DrillNumber(state);
      } else {
        const auto nMinusOne = static_cast<float>(state.MaxNum - 1);
        divisor = round16(random.draw() * nMinusOne + 1.0f);
      }
      // A drill number of 0, or an upper limit below 1, would give the
      // divisor 0 (or less): the divisor is kept at 1 or more.
      state.SecondNum = std::max<std::int16_t>(divisor, 1);
      state.FirstNum = static_cast<std::int16_t>(quotient * state.SecondNum);
      break;
    }
  }
  state.answerText.clear();
}

}  // namespace sumbreeze
