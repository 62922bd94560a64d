#include "decimal_separator.h"

#include <cstddef>

namespace calc {
namespace {

// Length of the well-formed UTF-8 sequence that starts `s`, or 0.
std::size_t Utf8SequenceLength(std::string_view s) {
  if (s.empty()) return 0;
  const auto lead = static_cast<unsigned char>(s[0]);
  std::size_t length = 0;
  char32_t code = 0;
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07;
  } else {
    return 0;
  }
  if (s.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if ((c & 0xC0) != 0x80) return 0;
    code = (code << 6) | (c & 0x3F);
  }
  // Reject overlong forms, surrogates and values past U+10FFFF.
  const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
  if (overlong || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return 0;
  return length;
}

}  // namespace

std::optional<DecimalSeparator> DecimalSeparator::FromCharacter(std::string_view utf8) {
  const std::size_t length = Utf8SequenceLength(utf8);
  if (length == 0 || length != utf8.size()) return std::nullopt;
  return DecimalSeparator(utf8);
}

DecimalSeparator DecimalSeparator::FromSetting(std::string_view utf8) {
  return FromCharacter(utf8).value_or(DecimalSeparator());
}

}  // namespace calc
