// SPDX-License-Identifier: GPL-3.0-or-later
#include "drill/text_rules.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>
#include <utility>

namespace sumbreeze {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The zero of every run of decimal digits in Unicode 15 (general category
// Nd): each run is ten code points, zero to nine, so a digit's value is its
// distance from the zero before it. In ascending order.
constexpr std::array<char32_t, 68> kDigitZeros = {
    0x0030,  0x0660,  0x06F0,  0x07C0,  0x0966,  0x09E6,  0x0A66,  0x0AE6,  0x0B66,  0x0BE6,
    0x0C66,  0x0CE6,  0x0D66,  0x0DE6,  0x0E50,  0x0ED0,  0x0F20,  0x1040,  0x1090,  0x17E0,
    0x1810,  0x1946,  0x19D0,  0x1A80,  0x1A90,  0x1B50,  0x1BB0,  0x1C40,  0x1C50,  0xA620,
    0xA8D0,  0xA900,  0xA9D0,  0xA9F0,  0xAA50,  0xABF0,  0xFF10,  0x104A0, 0x10D30, 0x11066,
    0x110F0, 0x11136, 0x111D0, 0x112F0, 0x11450, 0x114D0, 0x11650, 0x116C0, 0x11730, 0x118E0,
    0x11950, 0x11C50, 0x11D50, 0x11DA0, 0x11F50, 0x16A60, 0x16AC0, 0x16B50, 0x1D7CE, 0x1D7D8,
    0x1D7E2, 0x1D7EC, 0x1D7F6, 0x1E140, 0x1E2F0, 0x1E4F0, 0x1E950, 0x1FBF0,
};
static_assert(std::is_sorted(kDigitZeros.begin(), kDigitZeros.end()));

// The value of `c` as a decimal digit of any script, or -1.
int digitValue(char32_t c) {
  const auto after = std::upper_bound(kDigitZeros.begin(), kDigitZeros.end(), c);
  if (after == kDigitZeros.begin()) return -1;
  const char32_t distance = c - *(after - 1);
  return distance < 10 ? static_cast<int>(distance) : -1;
}

// Decodes the UTF-8 character at `pos`: its code point and length. A byte
// that does not start a well-formed character gives no code point and
// length 1.
std::pair<char32_t, std::size_t> decodeAt(std::string_view text, std::size_t pos) {
  constexpr char32_t kNone = 0xFFFFFFFF;
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(pos);
  std::size_t length = 0;
  char32_t c = 0;
  if (lead < 0x80) return {lead, 1};
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    c = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    c = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    c = lead & 0x07;
  } else {
    return {kNone, 1};
  }
  if (pos + length > text.size()) return {kNone, 1};
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(pos + i) & 0xC0) != 0x80) return {kNone, 1};
    c = (c << 6) | (byte(pos + i) & 0x3F);
  }
  // Overlong forms and code points beyond Unicode are not characters.
  constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (c < kSmallest[length] || c > 0x10FFFF) return {kNone, 1};
  return {c, length};
}

// `text` with every decimal digit of any script (Arabic-Indic, full-width,
// Devanagari, ...) written as the ASCII digit of the same value, so that the
// learner's keyboard, whichever digits it types, gives the same number.
// Everything else stays as it is, byte for byte.
std::string withAsciiDigits(std::string_view text) {
  std::string ascii;
  ascii.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    const auto [c, length] = decodeAt(text, pos);
    const int value = c >= 0x80 ? digitValue(c) : -1;
    if (value >= 0) {
      ascii += static_cast<char>('0' + value);
    } else {
      ascii.append(text.substr(pos, length));
    }
    pos += length;
  }
  return ascii;
}

bool isSkipped(char c) { return c == ' ' || c == '\t' || c == '\n'; }

// A number's characters, gathered from the text: the sign (if any), the
// mantissa digits and point, and the exponent.
struct NumberText {
  bool negative = false;
  std::string mantissa;  // digits with at most one '.', at least one digit
  std::string exponent;  // optional sign and digits, or empty
};

// Reads a number from `text` starting at `pos`, skipping the characters for
// which `skip` holds between any two characters of it. Leaves `pos` after the
// last character that belongs to the number. Gives no value when no digit of
// a mantissa was found.
template <typename Skip>
std::optional<NumberText> readNumber(std::string_view text, std::size_t& pos, Skip skip) {
  auto peek = [&]() -> char {
    while (pos < text.size() && skip(text[pos])) ++pos;
    return pos < text.size() ? text[pos] : '\0';
  };
  NumberText number;
  if (char c = peek(); c == '+' || c == '-') {
    number.negative = c == '-';
    ++pos;
  }
  bool sawDigit = false;
  bool sawPoint = false;
  for (char c = peek(); isDigit(c) || (c == '.' && !sawPoint); c = peek()) {
    sawDigit = sawDigit || isDigit(c);
    sawPoint = sawPoint || c == '.';
    number.mantissa += c;
    ++pos;
  }
  if (!sawDigit) return std::nullopt;

  // An exponent counts only when at least one digit follows the letter (and
  // its sign); otherwise the number ends before the letter.
  const std::size_t beforeExponent = pos;
  if (char c = peek(); c == 'E' || c == 'e') {
    ++pos;
    std::string exponent;
    if (char sign = peek(); sign == '+' || sign == '-') {
      exponent += sign;
      ++pos;
    }
    for (char d = peek(); isDigit(d); d = peek()) {
      exponent += d;
      ++pos;
    }
    if (exponent.empty() || !isDigit(exponent.back())) {
      pos = beforeExponent;
    } else {
      number.exponent = exponent;
    }
  }
  return number;
}

// Whether a number whose conversion went out of range is huge (rather than
// tiny): the position of its first significant digit plus its exponent.
bool isHuge(const NumberText& number) {
  long long magnitude = 0;  // decimal exponent of the first significant digit, roughly
  const std::size_t point = number.mantissa.find('.');
  const std::size_t intDigits = point == std::string::npos ? number.mantissa.size() : point;
  const std::size_t firstSignificant = number.mantissa.find_first_of("123456789");
  if (firstSignificant == std::string::npos) return false;  // all zeros
  magnitude = static_cast<long long>(intDigits) - static_cast<long long>(firstSignificant);
  if (firstSignificant > intDigits) ++magnitude;  // skip the point itself
  long long exponent = 0;
  bool negativeExponent = false;
  for (char c : number.exponent) {
    if (c == '-') negativeExponent = true;
    if (isDigit(c) && exponent < 1'000'000'000) exponent = exponent * 10 + (c - '0');
  }
  return magnitude + (negativeExponent ? -exponent : exponent) > 0;
}

double toDouble(const NumberText& number) {
  std::string digits = number.mantissa;
  if (!number.exponent.empty()) digits += 'e' + number.exponent;
  double value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error == std::errc::result_out_of_range) {
    value = isHuge(number) ? std::numeric_limits<double>::infinity() : 0.0;
  } else if (error != std::errc{} || end != digits.data() + digits.size()) {
    value = 0;  // cannot happen: the characters were checked while reading
  }
  return number.negative ? -value : value;
}

}  // namespace

double LeadingNumber(std::string_view typed) {
  const std::string ascii = withAsciiDigits(typed);
  const std::string_view text = ascii;
  std::size_t pos = 0;
  const auto number = readNumber(text, pos, isSkipped);
  return number ? toDouble(*number) : 0.0;
}

std::optional<double> TextToNumber(std::string_view typed) {
  const std::string ascii = withAsciiDigits(typed);
  const std::string_view text = ascii;
  auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
  std::size_t pos = 0;
  while (pos < text.size() && isBlank(text[pos])) ++pos;
  const auto number = readNumber(text, pos, [](char) { return false; });
  if (!number) return std::nullopt;
  while (pos < text.size() && isBlank(text[pos])) ++pos;
  if (pos != text.size()) return std::nullopt;
  return toDouble(*number);
}

std::optional<std::int16_t> RoundToInteger(double value) {
  if (std::isnan(value)) return std::nullopt;
  double rounded = std::floor(value);
  const double fraction = value - rounded;
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(rounded, 2.0) != 0.0)) rounded += 1.0;
  if (rounded < std::numeric_limits<std::int16_t>::min() ||
      rounded > std::numeric_limits<std::int16_t>::max()) {
    return std::nullopt;
  }
  return static_cast<std::int16_t>(rounded);
}

std::string DecimalText(std::int64_t value) {
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string TwoDigitText(std::int64_t value) {
  const std::string text = DecimalText(value);
  const bool negative = value < 0;
  if (text.size() - (negative ? 1 : 0) >= 2) return text;
  return (negative ? "-0" : "0") + text.substr(negative ? 1 : 0);
}

}  // namespace sumbreeze
