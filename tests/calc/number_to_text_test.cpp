/*
 * Checks the text made from a double against answers written out by hand. Each case pairs a double
 * with a separator and the expected text, and one parameterized test runs them all through
 * NumberToText. The cases are grouped into plain examples, edges of the range and notation, and
 * rounding at the sixteenth digit. A last test holds NumberToChars, which writes into a caller's
 * buffer, to the same text as NumberToText and to its stated capacity.
 */
#include "calc/number_to_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <optional>
#include <string>

namespace calc {
namespace {

// The default separator is the point, as the expected "0.5" below shows. The cases keep the
// addresses of these three constants, so they need static lifetime.
const DecimalSeparator kPoint;
const DecimalSeparator kComma = *DecimalSeparator::FromCharacter(",");
// Two bytes in UTF-8, so a separator longer than one char is covered too.
const DecimalSeparator kArabic = *DecimalSeparator::FromCharacter("\u066B");

struct NumberCase {
  double value;
  // Must not be null: the test dereferences it unchecked.
  const DecimalSeparator* separator;
  const char* text;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in NumberCase's namespace;
// without it a failing case would be printed as raw bytes.
void PrintTo(const NumberCase& c, std::ostream* os) {
  char buffer[40];
  // 17 significant digits tell any two doubles apart, so 0.1 + 0.2 prints as 0.30000000000000004
  // although its expected text is 0.3. The longest such output has 24 characters and fits the
  // buffer.
  std::snprintf(buffer, sizeof buffer, "%.17g", c.value);
  *os << buffer << " -> \"" << c.text << '"';
}

class NumberToTextTest : public testing::TestWithParam<NumberCase> {};

TEST_P(NumberToTextTest, Formats) {
  EXPECT_EQ(NumberToText(GetParam().value, *GetParam().separator), GetParam().text);
}

// Both switches of notation are here: 0.0001 and 100000000000000 stay fixed, while 0.00001 and
// 1e15 turn scientific.
INSTANTIATE_TEST_SUITE_P(Examples, NumberToTextTest, testing::Values(
    NumberCase{25, &kPoint, "25"},
    NumberCase{0.5, &kPoint, "0.5"},
    NumberCase{0.5, &kComma, "0,5"},
    NumberCase{0.0001, &kPoint, "0.0001"},
    NumberCase{0.00001, &kPoint, "1E-5"},
    NumberCase{100000000000000, &kPoint, "100000000000000"},
    NumberCase{1e15, &kPoint, "1E15"},
    NumberCase{1234567890123456, &kPoint, "1.23456789012346E15"},
    NumberCase{1.5e-7, &kPoint, "1.5E-7"},
    NumberCase{-2.5, &kPoint, "-2.5"}));

// Zero loses its sign, and trailing zeros go after rounding: DBL_MIN, 2.2250738585072014E-308,
// rounds to 2.22507385850720 at 15 digits and shows as 2.2250738585072.
INSTANTIATE_TEST_SUITE_P(Edges, NumberToTextTest, testing::Values(
    NumberCase{0.0, &kPoint, "0"},
    NumberCase{-0.0, &kPoint, "0"},
    NumberCase{1, &kPoint, "1"},
    NumberCase{-1, &kComma, "-1"},
    NumberCase{0.001, &kPoint, "0.001"},
    NumberCase{0.00012, &kComma, "0,00012"},
    NumberCase{0.1 + 0.2, &kPoint, "0.3"},
    NumberCase{0.09000000000000001, &kPoint, "0.09"},
    NumberCase{1.0 / 3, &kPoint, "0.333333333333333"},
    NumberCase{2.0 / 3, &kPoint, "0.666666666666667"},
    NumberCase{-2.0 / 3e20, &kPoint, "-6.66666666666667E-21"},
    NumberCase{12345678901234.5, &kPoint, "12345678901234.5"},
    NumberCase{123456789012345.6, &kPoint, "123456789012346"},
    NumberCase{999999999999999.5, &kPoint, "1E15"},          // carry out of the first digit
    NumberCase{999999999999999.4, &kPoint, "999999999999999"},
    NumberCase{9.999999999999999e-5, &kPoint, "0.0001"},  // the carry lifts X from -4 to -3
    NumberCase{9.999999999999999e-4, &kPoint, "0.001"},
    NumberCase{1e21, &kPoint, "1E21"},
    NumberCase{1.5e300, &kArabic, "1\u066B5E300"},
    NumberCase{-1.5, &kArabic, "-1\u066B5"},
    NumberCase{DBL_MAX, &kPoint, "1.79769313486232E308"},
    NumberCase{-DBL_MAX, &kPoint, "-1.79769313486232E308"},
    NumberCase{DBL_MIN, &kPoint, "2.2250738585072E-308"},
    NumberCase{4.9406564584124654e-324, &kPoint, "4.94065645841247E-324"},
    NumberCase{1e-323, &kPoint, "9.88131291682493E-324"},
    NumberCase{2.16840434497101e-19 * -1, &kPoint, "-2.16840434497101E-19"},
    NumberCase{1.23456789876543e18, &kPoint, "1.23456789876543E18"}));

// The sixteenth digit decides, read from the 18 exact digits, half up.
INSTANTIATE_TEST_SUITE_P(SixteenthDigit, NumberToTextTest, testing::Values(
    NumberCase{1234567890123445, &kPoint, "1.23456789012345E15"},  // ...4450: half up, not to even
    NumberCase{1234567890123455, &kPoint, "1.23456789012346E15"},
    // Shortest forms end in 5 but the exact values lie below or above the half.
    NumberCase{1.234567890123455, &kPoint, "1.23456789012345"},    // 1.23456789012345491...
    NumberCase{0.1234567890123455, &kPoint, "0.123456789012345"},  // 0.123456789012345496...
    NumberCase{1.2345678901234565, &kPoint, "1.23456789012346"},   // 1.23456789012345646...
    NumberCase{2.000000000000005, &kPoint, "2"},                   // 2.00000000000000488...
    NumberCase{5.000000000000005, &kPoint, "5.00000000000001"},    // 5.00000000000000532...
    NumberCase{1.0000000000000007, &kPoint, "1"}));

// The buffer form writes the same text, and no further than its capacity,
// also where its blocks of digits reach furthest: 14 digits, then a
// separator of four bytes, then the rest.
TEST(NumberToChars, WritesIntoTheCallersBuffer) {
  const DecimalSeparator four_bytes = *DecimalSeparator::FromCharacter("\U00010100");
  for (const DecimalSeparator* separator : {&kArabic, &four_bytes}) {
    // The longest text comes from -4.9406564584124654e-324 with the four-byte separator: sign, 15
    // digits, 4 bytes and "E-324" make 25.
    for (const double d : {25.0, -0.0, 1.5e-7, -4.9406564584124654e-324, 1.7976931348623157e308,
                           -1234567890123456.0, -12345678901234.5, -0.000123456789012345}) {
      char buffer[kNumberTextCapacity + 8];
      // No expected text contains '#', so a changed filler byte reveals a write.
      std::fill(std::begin(buffer), std::end(buffer), '#');
      const char* end = NumberToChars(d, *separator, buffer);
      // The returned end bounds the text; no terminating null is relied on.
      EXPECT_EQ(std::string(static_cast<const char*>(buffer), end), NumberToText(d, *separator));
      EXPECT_LE(end - buffer, static_cast<long>(kNumberTextCapacity));
      EXPECT_EQ(buffer[kNumberTextCapacity], '#');
    }
  }
  // A literal answer, since the loop only compares the two forms with each other. \U takes exactly
  // eight hex digits, so the final 5 is the digit after the separator.
  EXPECT_EQ(NumberToText(-12345678901234.5, four_bytes), "-12345678901234\U000101005");
}

}  // namespace
}  // namespace calc
