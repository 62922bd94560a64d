#include "steps/plain_number.h"

#include <charconv>
#include <cmath>

namespace steps {
namespace {

template <typename... Format>
std::string Chars(double value, Format... format) {
  char text[64];
  const std::to_chars_result result = std::to_chars(text, text + sizeof text, value, format...);
  return std::string(text, result.ptr);
}

}  // namespace

std::string SeventeenDigits(double value) { return Chars(value, std::chars_format::general, 17); }

std::string SignedThreeDigits(double value) {
  const std::string text = Chars(value, std::chars_format::general, 3);
  return std::signbit(value) || std::isnan(value) ? text : "+" + text;
}

std::string HexDouble(double value) {
  if (!std::isfinite(value)) return Chars(value, std::chars_format::hex);
  const std::string digits = Chars(std::fabs(value), std::chars_format::hex);
  return (std::signbit(value) ? "-0x" : "0x") + digits;
}

std::string SixteenHexDigits(unsigned long long value) {
  std::string text(16, '0');
  char digits[16];
  const std::to_chars_result result = std::to_chars(digits, digits + sizeof digits, value, 16);
  const auto length = static_cast<std::size_t>(result.ptr - digits);
  text.replace(16 - length, length, digits, length);
  return text;
}

}  // namespace steps
