// The separator rule on every code point, against ICU's own character
// classes (u_charType, a second reading of the Unicode Character Database):
// every mark, format character, separator, control and decimal digit is
// refused, with its class as the reason, and so are the number syntax's
// signs and exponent letters; everything else is accepted.

#include <gtest/gtest.h>
#include <unicode/uchar.h>

#include <map>
#include <optional>
#include <string>

#include "calc/decimal_separator.h"

namespace {

using calc::SeparatorRefusal;

std::string Utf8(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

SeparatorRefusal Expected(char32_t c) {
  if (c == '+' || c == '-') return SeparatorRefusal::kSign;
  if (c == 'E' || c == 'e') return SeparatorRefusal::kExponent;
  switch (u_charType(static_cast<UChar32>(c))) {
    case U_NON_SPACING_MARK:
    case U_COMBINING_SPACING_MARK:
    case U_ENCLOSING_MARK:
      return SeparatorRefusal::kMark;
    case U_FORMAT_CHAR:
      return SeparatorRefusal::kFormat;
    case U_SPACE_SEPARATOR:
      return SeparatorRefusal::kSpace;
    case U_LINE_SEPARATOR:
    case U_PARAGRAPH_SEPARATOR:
      return SeparatorRefusal::kLineSeparator;
    case U_CONTROL_CHAR:
      return SeparatorRefusal::kControl;
    case U_DECIMAL_DIGIT_NUMBER:
      return SeparatorRefusal::kDigit;
    default:
      return SeparatorRefusal::kNone;
  }
}

TEST(SeparatorUnicode, EveryCodePointAsIcuClassesIt) {
  std::map<SeparatorRefusal, int> refused;
  int mismatches = 0;
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;  // surrogates are no UTF-8
    const SeparatorRefusal expected = Expected(c), got = calc::DecimalSeparator::Refusal(Utf8(c));
    if (got != expected && ++mismatches <= 20) {
      ADD_FAILURE() << "U+" << std::hex << static_cast<unsigned long>(c) << ": refusal " << static_cast<int>(got)
                    << ", ICU " U_ICU_VERSION " (Unicode " U_UNICODE_VERSION ") gives " << static_cast<int>(expected);
    }
    EXPECT_EQ(calc::DecimalSeparator::FromCharacter(Utf8(c)).has_value(), expected == SeparatorRefusal::kNone);
    ++refused[got];
  }
  EXPECT_EQ(mismatches, 0);
  // Unicode 15: 650 (and more) decimal digits, 17 spaces, all refused.
  EXPECT_GE(refused[SeparatorRefusal::kDigit], 650);
  EXPECT_EQ(refused[SeparatorRefusal::kSpace], 17);
  EXPECT_EQ(refused[SeparatorRefusal::kLineSeparator], 2);
  EXPECT_EQ(refused[SeparatorRefusal::kControl], 65);
  EXPECT_GE(refused[SeparatorRefusal::kMark], 1950 + 445 + 13);
  EXPECT_GE(refused[SeparatorRefusal::kFormat], 163);
}

// A locale's separator that the rule refuses is "." instead, for the window
// and formulas-cli alike.
TEST(SeparatorUnicode, RefusedSettingsFallBackToThePoint) {
  for (const char* setting : {"\u00A0", "\u202F", "\u0661", "\u06F5", "\u0301", "\u200B", "\u2028", "\u0085"}) {
    EXPECT_EQ(calc::DecimalSeparator::FromSetting(setting).text(), ".") << setting;
  }
  for (const char* setting : {",", "\u066B", "\u2396", "\u00B7"}) {
    EXPECT_EQ(calc::DecimalSeparator::FromSetting(setting).text(), setting) << setting;
  }
}

}  // namespace
