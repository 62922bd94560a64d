#include "precise_text.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "calc_config.h"

#include "calc/text_to_number.h"

namespace cli {
namespace {

// to_chars's text in the answer field's style: "1.5e+20" -> "1.5E20",
// "1e-07" -> "1E-7", with the separator for ".".
std::string Styled(std::string_view chars, const calc::DecimalSeparator& separator) {
  std::string text;
  for (std::size_t i = 0; i < chars.size(); ++i) {
    const char c = chars[i];
    if (c == '.') {
      text += separator.text();
    } else if (c == 'e') {
      text += 'E';
      std::size_t next = i + 1;
      if (chars[next] == '+') ++next;
      if (chars[next] == '-') text += chars[next++];
      while (next + 1 < chars.size() && chars[next] == '0') ++next;
      i = next - 1;
    } else {
      text += c;
    }
  }
  return text;
}

#if FORMULAS_HAVE_FLOAT_TO_CHARS
// `digits` significant digits (0: the shortest that strtod reads back).
std::string WithDigits(double value, int digits, const calc::DecimalSeparator& separator) {
  char chars[64];
  const std::to_chars_result result = digits == 0
      ? std::to_chars(chars, chars + sizeof chars, value, std::chars_format::general)
      : std::to_chars(chars, chars + sizeof chars, value, std::chars_format::general, digits);
  return Styled(std::string_view(chars, static_cast<std::size_t>(result.ptr - chars)), separator);
}
#else
// A C++ library without floating to_chars (emscripten's, whose C library
// stays in the "C" locale): printf's %g, the shortest being the fewest
// digits that strtod reads back.
std::string WithDigits(double value, int digits, const calc::DecimalSeparator& separator) {
  char chars[64];
  int length = 0;
  for (int p = digits == 0 ? 1 : digits; p <= 17; ++p) {
    length = std::snprintf(chars, sizeof chars, "%.*g", p, value);
    if (digits != 0 || std::strtod(chars, nullptr) == value) break;
  }
  return Styled(std::string_view(chars, static_cast<std::size_t>(length)), separator);
}
#endif

bool SameBits(double a, double b) {
  std::uint64_t x = 0, y = 0;
  std::memcpy(&x, &a, sizeof x);
  std::memcpy(&y, &b, sizeof y);
  return x == y;
}

bool ReadsBackAs(const std::string& text, double value, const calc::DecimalSeparator& separator) {
  const calc::ParseResult parsed = calc::TextToNumber(text, separator);
  if (parsed.error != calc::ParseError::kNone) return false;
  const calc::DoubleResult rounded = parsed.value.ToDouble();
  return !rounded.overflow && SameBits(rounded.value, value);
}

}  // namespace

void AppendPreciseText(double value, const calc::DecimalSeparator& separator, std::string& out) {
  // The shortest text is the double nearest to it, but the program reads
  // through extended precision, rounding twice; 17 digits are never near
  // enough to a halfway point between two doubles to be read amiss.
  std::string text = WithDigits(value, 0, separator);
  for (int digits = 1; digits < 17 && !ReadsBackAs(text, value, separator); ++digits) {
    text = WithDigits(value, digits, separator);
  }
  if (!ReadsBackAs(text, value, separator)) text = WithDigits(value, 17, separator);
  out += text;
}

std::string PreciseText(double value, const calc::DecimalSeparator& separator) {
  std::string text;
  AppendPreciseText(value, separator, text);
  return text;
}

}  // namespace cli
