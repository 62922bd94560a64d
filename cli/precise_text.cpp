#include "precise_text.h"

#include <bit>
#include <charconv>
#include <cstdint>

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

// `digits` significant digits (0: the shortest that strtod reads back).
std::string WithDigits(double value, int digits, const calc::DecimalSeparator& separator) {
  char chars[64];
  const std::to_chars_result result = digits == 0
      ? std::to_chars(chars, chars + sizeof chars, value, std::chars_format::general)
      : std::to_chars(chars, chars + sizeof chars, value, std::chars_format::general, digits);
  return Styled(std::string_view(chars, static_cast<std::size_t>(result.ptr - chars)), separator);
}

bool ReadsBackAs(const std::string& text, double value, const calc::DecimalSeparator& separator) {
  const calc::ParseResult parsed = calc::TextToNumber(text, separator);
  if (parsed.error != calc::ParseError::kNone) return false;
  const calc::DoubleResult rounded = parsed.value.ToDouble();
  return !rounded.overflow && std::bit_cast<std::uint64_t>(rounded.value) == std::bit_cast<std::uint64_t>(value);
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
