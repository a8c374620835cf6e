// SPDX-License-Identifier: GPL-3.0-or-later
// The drill state: everything the rules of the drill read and write, held as
// plain values. The windows show it; they never hold a value of their own.
#pragma once

#include <cstdint>
#include <string>

namespace sumbreeze {

// Operation codes. Every rule treats a value outside 0..2 as division.
enum : std::int16_t { kAddition = 0, kSubtraction = 1, kMultiplication = 2, kDivision = 3 };

// Values of ClockMode. Readers only ask whether it equals kTimedTest.
enum : std::int16_t { kTimedTest = 0, kClock = -1 };

// The check mark of the range menu. Drill mode is on exactly while the mark
// stands on "Drill...".
enum class RangeChoice { Limit10, Limit12, TypedLimit, Drill };

// The two counts of the score window. They only ever grow by one, and stop at
// the largest value rather than wrap.
struct Score {
  std::int64_t correct = 0;
  std::int64_t wrong = 0;
};

// The running clock of the score window, minutes and seconds as shown. In
// count-down the minutes may go below 0; counting up, the seconds may stand
// above 59 after a change of mode.
struct ClockDisplay {
  std::int64_t minutes = 4;
  std::int64_t seconds = 0;
  friend bool operator==(const ClockDisplay&, const ClockDisplay&) = default;
};

struct DrillState {
  // The main window's fields; a field the start-up does not set starts at 0.
  std::int16_t ClockMode = kTimedTest;
  std::int16_t Minutes = 0;  // the time limit of the timed test, not the running clock
  std::int16_t Seconds = 0;
  std::int16_t FirstNum = 0;
  std::int16_t SecondNum = 0;
  std::int16_t Operation = kAddition;
  bool SingleOperation = false;
  std::int16_t MaxNum = 0;
  // The upper limit last confirmed in the upper-limit dialog; it bounds the
  // drill number. Shared by the main window and both range dialogs.
  std::int16_t MaxLimit = 0;

  RangeChoice range = RangeChoice::Limit12;
  std::string drillText = "1";  // the drill dialog's box: the drill number
  std::string answerText;       // the answer box

  Score score;
  ClockDisplay clock;
  bool endOfTestShowing = false;  // the two time's-up messages are open

  bool drillMode() const { return range == RangeChoice::Drill; }
};

}  // namespace sumbreeze
