/*
 * Formats numbers as text, doubles through the helper Chars, whose form is chosen at build time:
 * std::to_chars where the library has it for floating point, else snprintf. Its hex form carries
 * no "0x" for a non-negative value, so HexDouble passes a magnitude and adds sign and prefix
 * itself.
 */
#include "steps/plain_number.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "calc_config.h"

namespace steps {
namespace {

#if FORMULAS_HAVE_FLOAT_TO_CHARS
template <typename... Format>
std::string Chars(double value, Format... format) {
  char text[64];
  const std::to_chars_result result = std::to_chars(text, text + sizeof text, value, format...);
  return std::string(text, result.ptr);
}
#else
// A C++ library without floating to_chars (emscripten's, whose C library
// never leaves the "C" locale): the C library's printf.
std::string Chars(double value, std::chars_format format, int precision) {
  (void)format;
  char text[64];
  const int length = std::snprintf(text, sizeof text, "%.*g", precision, value);
  return std::string(text, static_cast<std::size_t>(length));
}

std::string Chars(double value, std::chars_format) {  // hex, without printf's "0x"
  char text[64];
  const int length = std::snprintf(text, sizeof text, "%a", value);
  const std::string_view hex(text, static_cast<std::size_t>(length));
  return std::string(hex.substr(0, 2) == "0x" ? hex.substr(2) : hex);
}
#endif

}  // namespace

std::string SeventeenDigits(double value) { return Chars(value, std::chars_format::general, 17); }

std::string SignedThreeDigits(double value) {
  const std::string text = Chars(value, std::chars_format::general, 3);
  // A minus is already in the text but a plus is not: 0.2 becomes "+0.2", -0.0 stays "-0", and NaN
  // gets no plus.
  return std::signbit(value) || std::isnan(value) ? text : "+" + text;
}

std::string HexDouble(double value) {
  if (!std::isfinite(value)) return Chars(value, std::chars_format::hex);
  // The magnitude alone, since the sign has to stand before the prefix: -1.5 gives "1.8p+0", then
  // "-0x1.8p+0".
  const std::string digits = Chars(std::fabs(value), std::chars_format::hex);
  return (std::signbit(value) ? "-0x" : "0x") + digits;
}

std::string SixteenHexDigits(unsigned long long value) {
  std::string text(16, '0');
  char digits[16];
  const std::to_chars_result result = std::to_chars(digits, digits + sizeof digits, value, 16);
  const auto length = static_cast<std::size_t>(result.ptr - digits);
  // to_chars writes no leading zeros, so the digits overwrite the right end: for 10, length is 1
  // and "a" replaces the character at index 15.
  text.replace(16 - length, length, digits, length);
  return text;
}

}  // namespace steps
