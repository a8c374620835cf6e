// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/operation_menu.h"

#include <array>
#include <optional>

#include "drill/lifecycle.h"
#include "drill/problem_generator.h"

namespace sumbreeze {
namespace {

// One row per menu item: the values ChooseOperation writes and CheckedOperation matches against.
struct Member {
  OperationChoice choice;
  bool singleOperation;
  std::optional<std::int16_t> operation;  // none: the generator draws it
};

// Mixed alone carries no operation code; each other row names the single operation it fixes.
constexpr std::array<Member, 5> kMembers{{
    {OperationChoice::Mixed, false, std::nullopt},
    {OperationChoice::Addition, true, kAddition},
    {OperationChoice::Subtraction, true, kSubtraction},
    {OperationChoice::Multiplication, true, kMultiplication},
    {OperationChoice::Division, true, kDivision},
}};

}  // namespace

void ChooseOperation(DrillState& state, RandomSource& random, OperationChoice choice) {
  for (const Member& member : kMembers) {
    if (member.choice != choice) continue;
    state.SingleOperation = member.singleOperation;
    // Mixed changes only SingleOperation, so the last Operation stays in the state.
    if (member.operation) state.Operation = *member.operation;
  }
  // Both counts are cleared before NewProblem draws, even when the choice changed nothing.
  ZeroScore(state);
  NewProblem(state, random);
}

OperationChoice CheckedOperation(const DrillState& state) {
  if (!state.SingleOperation) return OperationChoice::Mixed;
  for (const Member& member : kMembers) {
    // The first single-operation row whose code equals Operation is checked; e.g. Operation
    // kSubtraction gives Subtraction.
    if (member.singleOperation && member.operation == state.Operation) return member.choice;
  }
  return OperationChoice::Division;  // any other code is a division
}

}  // namespace sumbreeze
