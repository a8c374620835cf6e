// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/range_menu.h"

#include "drill/lifecycle.h"

namespace sumbreeze {

RangeDialog ChooseRange(DrillState& state, RangeChoice choice) {
  state.range = choice;
  switch (choice) {
    case RangeChoice::Limit10:
    case RangeChoice::Limit12:
      // Both fixed limits act at once; e.g. Limit12 sets MaxNum 12 and zeroes the score.
      state.MaxNum = choice == RangeChoice::Limit10 ? 10 : 12;
      ZeroScore(state);
      return RangeDialog::None;
    // The typed limit and the drill change nothing more here; their Finish functions complete
    // them.
    case RangeChoice::TypedLimit: return RangeDialog::UpperLimit;
    case RangeChoice::Drill: return RangeDialog::Drill;
  }
  return RangeDialog::None;
}

void FinishTypedLimit(DrillState& state, const UpperLimitDialogState& dialog) {
  // Only the value brought into 0..99 is taken; the message goes unused.
  state.MaxNum = ReadTypedLimit(dialog.text).value;
}

void FinishDrill(DrillState& state) { ZeroScore(state); }

}  // namespace sumbreeze
