// SPDX-License-Identifier: GPL-3.0-or-later
// The state of a test sheet's window: its sheet and the file name it
// remembers for saving. Both are lost when the window is closed.
#pragma once

#include <string>

namespace sumbreeze {

struct SheetWindowState {
  std::string text;            // the sheet as the learner sees it, possibly edited
  std::string rememberedName;  // the name last confirmed in the save dialog
  int sheetNumber = 0;         // counts the sheets made, so that a new one replaces the edits
  // The File menu's "&Print" item: shown (and enabled) only until the first
  // sheet; from then on the menu offers the four saving commands alone.
  bool printItemShown = true;
};

}  // namespace sumbreeze
