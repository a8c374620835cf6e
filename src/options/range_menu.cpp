// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/range_menu.h"

#include "drill/lifecycle.h"

namespace sumbreeze {

void ChooseRange(DrillState& state, RangeChoice choice) {
  state.range = choice;
  if (choice == RangeChoice::Limit10 || choice == RangeChoice::Limit12) {
    state.MaxNum = choice == RangeChoice::Limit10 ? 10 : 12;
    ZeroScore(state);
  }
}

void FinishTypedLimit(DrillState& state, const UpperLimitDialogState& dialog) {
  state.MaxNum = ReadTypedLimit(dialog.text).value;
}

void FinishDrill(DrillState& state) { ZeroScore(state); }

}  // namespace sumbreeze
