// SPDX-License-Identifier: GPL-3.0-or-later
// The five rules by which the program turns text into numbers and numbers
// into text. They never look at the user's locale: the decimal point is
// always the full stop. Text is UTF-8; in the two rules that read a number,
// a decimal digit of any script counts as its value ("١٢", "１２", "१२" and
// "12" are all twelve).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sumbreeze {

// The number a text begins with, for everything the learner types as a
// number (answer, drill number, upper limit). Blanks, tabs and line feeds are
// skipped wherever they stand ("1 2" is 12); then an optional sign, digits, an
// optional full stop with digits and an optional exponent (E or e, optional
// sign, digits) are read up to the first character that cannot continue the
// number. A text that does not begin with a number gives 0. A number too
// large for a double gives plus or minus infinity.
double LeadingNumber(std::string_view text);

// The value of a text that as a whole is a number: optional blanks or tabs
// around an optional sign, digits with an optional fraction and an optional
// exponent. Anything else (empty text, junk, a second number) gives no value.
// A number too large for a double gives plus or minus infinity.
std::optional<double> TextToNumber(std::string_view text);

// The nearest 16-bit signed integer, halves to the even neighbour
// (0.5 -> 0, 1.5 -> 2, 2.5 -> 2, -0.5 -> 0). Gives no value when the result
// lies outside -32768..32767 or the input is not a number: an overflow that
// every caller decides about.
std::optional<std::int16_t> RoundToInteger(double value);

// Digits without leading zeros or blanks, a "-" only before a negative number.
std::string DecimalText(std::int64_t value);

// Decimal text with a 0 put in front of a single digit ("00", "05", "59",
// "123", "-05").
std::string TwoDigitText(std::int64_t value);

}  // namespace sumbreeze
