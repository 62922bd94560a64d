// The decimal separator at the edges of what it may be, and a separator
// met a second time after a mantissa too long for the exact integer.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "calc/decimal_separator.h"
#include "calc/text_to_number.h"

namespace calc {
namespace {

// Code points around the edges of the refused ranges and of UTF-8 itself,
// with their encodings written out by hand.
TEST(SeparatorEdges, CharactersAtTheEdgesOfTheRefusedRanges) {
  const struct {
    const char* what;
    std::string utf8;
    bool accepted;
  } cases[] = {
      {"U+007E tilde, below DEL", "~", true},
      {"U+007F DEL", "\x7F", false},
      {"U+009F, the last C1 control", "\xC2\x9F", false},
      {"U+00A0 no-break space, a space (Zs)", "\xC2\xA0", false},
      {"U+00A1, after it", "\xC2\xA1", true},
      {"U+02FF, before the combining marks", "\xCB\xBF", true},
      {"U+0300, the first combining mark", "\xCC\x80", false},
      {"U+036F, the last of the block", "\xCD\xAF", false},
      {"U+0370, after it", "\xCD\xB0", true},
      {"U+D7FF, below the surrogates", "\xED\x9F\xBF", true},
      {"U+D800, the first surrogate", "\xED\xA0\x80", false},
      {"U+DFFF, the last surrogate", "\xED\xBF\xBF", false},
      {"U+E000, after the surrogates", "\xEE\x80\x80", true},
      {"U+FEFF, the byte order mark", "\xEF\xBB\xBF", false},
      {"U+10FFFF, the last code point", "\xF4\x8F\xBF\xBF", true},
      {"U+110000, past the last", "\xF4\x90\x80\x80", false},
      {"a lead byte past U+10FFFF", "\xF5\x80\x80\x80", false},
      {"U+002E in two bytes (overlong)", "\xC0\xAE", false},
      {"U+002C in three bytes (overlong)", "\xE0\x80\xAC", false},
      {"U+066B in three bytes (overlong)", "\xE0\x99\xAB", false},
      {"U+FFFF in four bytes (overlong)", "\xF0\x8F\xBF\xBF", false},
      {"U+10000, the first four-byte one", "\xF0\x90\x80\x80", true},
      {"a continuation byte alone", "\xAB", false},
      {"three bytes cut short", "\xE2\x80", false},
      {"a lead byte then ASCII", "\xD9" "A", false},
  };
  for (const auto& c : cases) {
    const auto separator = DecimalSeparator::FromCharacter(c.utf8);
    EXPECT_EQ(separator.has_value(), c.accepted) << c.what;
    // A setting that may not be a separator is "." instead.
    EXPECT_EQ(DecimalSeparator::FromSetting(c.utf8).text(), c.accepted ? c.utf8 : std::string(".")) << c.what;
  }
}

struct LongCase {
  std::string text;
  const char* separator;
  ParseError error;
  double value;  // when error is kNone
};

// 23 digits: past the 19 that are gathered exactly, so the rest of the
// mantissa is read digit by digit.
const std::string kLong = "12345678901234567890123";
const std::string kPowerOfTen = "10000000000000000000000";  // 10^22

TEST(SeparatorEdges, ASecondSeparatorInALongMantissaIsRefused) {
  const LongCase cases[] = {
      {kLong + ".5.5", ".", ParseError::kUnexpectedCharacter, 0},
      {"1." + kLong + ".5", ".", ParseError::kUnexpectedCharacter, 0},
      {kLong + "..", ".", ParseError::kUnexpectedCharacter, 0},
      {kLong + ",5,", ",", ParseError::kUnexpectedCharacter, 0},
      {kLong + "\u066B5\u066B5", "\u066B", ParseError::kUnexpectedCharacter, 0},
      {"0\u066B" + kLong + "\u066B", "\u066B", ParseError::kUnexpectedCharacter, 0},
      {kLong + "\U0001F6005\U0001F600", "\U0001F600", ParseError::kUnexpectedCharacter, 0},
      // One separator is read: 10^22 + 0.5 is 10^22 as a double, whichever
      // separator, and the digits after it count as a fraction.
      {kPowerOfTen + ".5", ".", ParseError::kNone, 1e22},
      {kPowerOfTen + "\u066B5", "\u066B", ParseError::kNone, 1e22},
      {kPowerOfTen + "\U0001F6005", "\U0001F600", ParseError::kNone, 1e22},
      {"0." + kPowerOfTen + "e1", ".", ParseError::kNone, 1.0},  // 0.1 times 10
      {kPowerOfTen + "0.0e-23", ".", ParseError::kNone, 1.0},
  };
  for (const auto& c : cases) {
    const auto separator = DecimalSeparator::FromCharacter(c.separator);
    ASSERT_TRUE(separator) << c.separator;
    const ParseResult r = TextToNumber(c.text, *separator);
    EXPECT_EQ(r.error, c.error) << c.text;
    if (r.error == ParseError::kNone && c.error == ParseError::kNone) {
      const DoubleResult d = r.value.ToDouble();
      EXPECT_FALSE(d.overflow) << c.text;
      EXPECT_EQ(d.value, c.value) << c.text;
    }
  }
}

}  // namespace
}  // namespace calc
