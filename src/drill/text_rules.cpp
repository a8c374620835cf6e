// SPDX-License-Identifier: GPL-3.0-or-later
#include "drill/text_rules.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace sumbreeze {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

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

double LeadingNumber(std::string_view text) {
  std::size_t pos = 0;
  const auto number = readNumber(text, pos, isSkipped);
  return number ? toDouble(*number) : 0.0;
}

std::optional<double> TextToNumber(std::string_view text) {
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
