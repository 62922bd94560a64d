#include "decimal_separator.h"

#include <cstddef>

namespace calc {
namespace {

struct Range {
  char32_t first, last;
};

// Characters a separator must not be: they would read as part of a number
// (digits, signs, the exponent's E), as the grammar's blank or a batch
// line's framing (control characters), or would join the character before
// them or vanish (combining marks of the combining blocks and of the
// Hebrew, Arabic and Indic scripts; zero-width and bidi format characters).
constexpr Range kClashing[] = {
    {0x00, 0x20},     {'+', '+'},       {'-', '-'},       {'0', '9'},       {'E', 'E'},
    {'e', 'e'},       {0x7F, 0x9F},     {0x0300, 0x036F}, {0x0483, 0x0489}, {0x0591, 0x05BD},
    {0x05BF, 0x05BF}, {0x05C1, 0x05C2}, {0x05C4, 0x05C5}, {0x05C7, 0x05C7}, {0x0610, 0x061A},
    {0x061C, 0x061C}, {0x064B, 0x065F}, {0x0670, 0x0670}, {0x06D6, 0x06DC}, {0x06DF, 0x06E4},
    {0x06E7, 0x06E8}, {0x06EA, 0x06ED}, {0x0900, 0x0903}, {0x093A, 0x094F}, {0x0951, 0x0957},
    {0x0962, 0x0963}, {0x0981, 0x0983}, {0x09BC, 0x09CD}, {0x0A01, 0x0A03}, {0x0A3C, 0x0A4D},
    {0x0A81, 0x0A83}, {0x0ABC, 0x0ACD}, {0x0B01, 0x0B03}, {0x0B3C, 0x0B4D}, {0x0B82, 0x0B82},
    {0x0BBE, 0x0BCD}, {0x0C00, 0x0C04}, {0x0C3C, 0x0C4D}, {0x0C81, 0x0C83}, {0x0CBC, 0x0CCD},
    {0x0D00, 0x0D03}, {0x0D3B, 0x0D4D}, {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF}, {0x200B, 0x200F},
    {0x202A, 0x202E}, {0x2060, 0x2069}, {0x20D0, 0x20FF}, {0x302A, 0x302F}, {0x3099, 0x309A},
    {0xFE00, 0xFE0F}, {0xFE20, 0xFE2F}, {0xFEFF, 0xFEFF}, {0xE0100, 0xE01EF},
};

bool Clashes(char32_t c) {
  for (const Range& r : kClashing) {
    if (c >= r.first && c <= r.last) return true;
  }
  return false;
}

// The well-formed UTF-8 sequence that starts `s`: its length (0 when it is
// not one), and its code point in `code`.
std::size_t Utf8SequenceLength(std::string_view s, char32_t& code) {
  if (s.empty()) return 0;
  const auto lead = static_cast<unsigned char>(s[0]);
  std::size_t length = 0;
  code = lead;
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
  char32_t code = 0;
  const std::size_t length = Utf8SequenceLength(utf8, code);
  if (length == 0 || length != utf8.size() || Clashes(code)) return std::nullopt;
  return DecimalSeparator(utf8);
}

DecimalSeparator DecimalSeparator::FromSetting(std::string_view utf8) {
  return FromCharacter(utf8).value_or(DecimalSeparator());
}

}  // namespace calc
