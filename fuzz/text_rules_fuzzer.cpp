// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the text rules and to the drill dialog's text rule
// and checks properties that must hold for every input:
// - nothing crashes or hangs, and the drill dialog's exchange always ends
//   with a number inside its range;
// - the decimal text of every 16-bit number reads back to the same number;
// - blanks inserted between the characters of a text (UTF-8 characters, not
//   bytes: a digit of another script is one character) do not change the
//   number it begins with;
// - the ASCII digits of a text written as the digits of another script give
//   the same numbers;
// - RoundToInteger never lands further than 0.5 from its input.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>

#include "drill/text_rules.h"
#include "options/drill_number.h"

using namespace sumbreeze;

namespace {

void check(bool property, const char* what) {
  if (!property) {
    __builtin_trap();
    (void)what;
  }
}

void roundsWithinAHalf(double value) {
  if (const auto rounded = RoundToInteger(value)) {
    check(std::abs(*rounded - value) <= 0.5, "RoundToInteger further than 0.5");
  } else {
    check(!(value > -32768.5 && value < 32767.5), "RoundToInteger refused a value in range");
  }
}

std::string withBlanks(std::string_view text, std::uint8_t pattern) {
  static const char* kBlanks[] = {" ", "\t", "\n", "  "};
  std::string spaced;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Not inside a character: before a byte that continues one.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) spaced += kBlanks[(pattern + i) % 4];
    spaced += text[i];
  }
  return spaced + kBlanks[pattern % 4];
}

// `text` with each ASCII digit written in UTF-8 as the digit of the same
// value of the script whose zero is `zero`.
std::string inScript(std::string_view text, char32_t zero) {
  std::string written;
  for (char c : text) {
    if (c < '0' || c > '9') {
      written += c;
      continue;
    }
    const char32_t d = zero + static_cast<char32_t>(c - '0');
    if (d < 0x80) {
      written += static_cast<char>(d);
    } else if (d < 0x800) {
      written += static_cast<char>(0xC0 | (d >> 6));
      written += static_cast<char>(0x80 | (d & 0x3F));
    } else if (d < 0x10000) {
      written += static_cast<char>(0xE0 | (d >> 12));
      written += static_cast<char>(0x80 | ((d >> 6) & 0x3F));
      written += static_cast<char>(0x80 | (d & 0x3F));
    } else {
      written += static_cast<char>(0xF0 | (d >> 18));
      written += static_cast<char>(0x80 | ((d >> 12) & 0x3F));
      written += static_cast<char>(0x80 | ((d >> 6) & 0x3F));
      written += static_cast<char>(0x80 | (d & 0x3F));
    }
  }
  return written;
}

// A few scripts' zeros: Arabic-Indic, Persian, Devanagari, full-width, and
// one beyond the Basic Plane (mathematical bold).
constexpr char32_t kZeros[] = {0x0660, 0x06F0, 0x0966, 0xFF10, 0x1D7CE};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  // The first bytes choose the numbers; the rest is the text.
  std::int16_t number;
  std::memcpy(&number, data, sizeof number);
  const std::uint8_t limit = data[2] % 100;
  const std::uint8_t pattern = data[3];
  const std::string_view text(reinterpret_cast<const char*>(data) + 4, size - 4);

  // Decimal text of a 16-bit number reads back, both ways.
  const std::string decimal = DecimalText(number);
  check(LeadingNumber(decimal) == number, "LeadingNumber of decimal text");
  check(TextToNumber(decimal) == static_cast<double>(number), "TextToNumber of decimal text");
  check(RoundToInteger(LeadingNumber(decimal)) == number, "rounding decimal text");
  const std::string twoDigits = TwoDigitText(number);
  check(TextToNumber(twoDigits) == static_cast<double>(number), "two-digit text reads back");
  check(twoDigits.size() >= 2 && twoDigits.size() >= decimal.size(), "two-digit text is short");

  // The number a text begins with ignores blanks inserted anywhere.
  const double leading = LeadingNumber(text);
  check(!std::isnan(leading), "LeadingNumber gave NaN");
  check(LeadingNumber(withBlanks(text, pattern)) == leading, "blanks changed LeadingNumber");
  roundsWithinAHalf(leading);

  // The same digits of another script give the same numbers.
  const std::string other = inScript(text, kZeros[pattern % std::size(kZeros)]);
  const double otherLeading = LeadingNumber(other);
  check(otherLeading == leading || (std::isnan(otherLeading) && std::isnan(leading)),
        "another script's digits changed LeadingNumber");
  check(TextToNumber(other) == TextToNumber(text), "another script's digits changed TextToNumber");

  // A text that is a number as a whole begins with that number.
  if (const auto whole = TextToNumber(text)) {
    check(!std::isnan(*whole), "TextToNumber gave NaN");
    check(LeadingNumber(text) == *whole, "TextToNumber and LeadingNumber disagree");
    roundsWithinAHalf(*whole);
  }

  // The drill dialog: any change of its text ends the exchange, and leaves
  // the number the text begins with, the last accepted number and the scroll
  // bar in step, inside 0..MaxLimit; so does any move of the scroll bar. (A
  // dialog just created is not in step: it shows "1" with 0 as the last
  // accepted number.)
  DrillState state;
  state.MaxLimit = limit;
  DrillDialogState dialog;
  CreateDrillDialog(state, dialog);
  auto inStep = [&] {
    check(dialog.LastDrill >= 0 && dialog.LastDrill <= state.MaxLimit, "LastDrill range");
    check(dialog.LastDrill == state.MaxLimit - dialog.scrollValue, "scroll and LastDrill");
    check(RoundToInteger(LeadingNumber(state.drillText)) == dialog.LastDrill, "text and LastDrill");
  };
  const bool textChanges = text != state.drillText;
  DrillTextChanged(state, dialog, std::string(text));
  if (textChanges) inStep();
  const int value = pattern % (limit + 1);
  const bool scrollMoves = value != dialog.scrollValue;
  DrillScrolled(state, dialog, value);
  if (textChanges || scrollMoves) inStep();
  return 0;
}
