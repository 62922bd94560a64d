#include "calc/text_to_number.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string>

namespace calc {
namespace {

const DecimalSeparator kPoint;
const DecimalSeparator kComma = *DecimalSeparator::FromCharacter(",");
const DecimalSeparator kArabic = *DecimalSeparator::FromCharacter("\u066B");

struct TextCase {
  std::string text;
  const DecimalSeparator* separator;
  ParseError error;
  double value;  // the parsed value rounded to double, when error is kNone
};

void PrintTo(const TextCase& c, std::ostream* os) {
  *os << '"' << c.text << "\" with separator \"" << c.separator->text() << '"';
}

class TextToNumberTest : public testing::TestWithParam<TextCase> {};

TEST_P(TextToNumberTest, ReadsOrRejects) {
  const TextCase& c = GetParam();
  const ParseResult r = TextToNumber(c.text, *c.separator);
  ASSERT_EQ(r.error, c.error);
  if (c.error != ParseError::kNone) return;
  const DoubleResult d = r.value.ToDouble();
  EXPECT_FALSE(d.overflow);
  EXPECT_EQ(d.value, c.value);
  EXPECT_EQ(std::signbit(d.value), std::signbit(c.value));
}

// before, then `zeros` zeros, then after (GCC 12 warns falsely on "..." + string).
std::string WithZeros(const char* before, std::size_t zeros, const char* after = "") {
  std::string text = before;
  text.append(zeros, '0');
  text += after;
  return text;
}

constexpr ParseError kOk = ParseError::kNone;
constexpr ParseError kNoMantissa = ParseError::kNoMantissa;
constexpr ParseError kUnexpected = ParseError::kUnexpectedCharacter;
constexpr ParseError kOutOfRange = ParseError::kOutOfRange;

INSTANTIATE_TEST_SUITE_P(Grammar, TextToNumberTest, testing::Values(
    TextCase{"3", &kPoint, kOk, 3},
    TextCase{" 12 ", &kPoint, kOk, 12},
    TextCase{"     12", &kPoint, kOk, 12},
    TextCase{"+7", &kPoint, kOk, 7},
    TextCase{"-2.5e-7", &kPoint, kOk, -2.5e-7},
    TextCase{"5e", &kPoint, kOk, 5},
    TextCase{"5E+", &kPoint, kOk, 5},
    TextCase{"5e-", &kPoint, kOk, 5},
    TextCase{".", &kPoint, kOk, 0},
    TextCase{"-.", &kPoint, kOk, -0.0},
    TextCase{".E5", &kPoint, kOk, 0},
    TextCase{"5.", &kPoint, kOk, 5},
    TextCase{".5", &kPoint, kOk, 0.5},
    TextCase{"1.5E3", &kPoint, kOk, 1500},
    TextCase{"1e0000000000000000005", &kPoint, kOk, 1e5},
    TextCase{"0.1", &kPoint, kOk, 0.1},
    TextCase{"E5", &kPoint, kNoMantissa, 0},
    TextCase{"", &kPoint, kNoMantissa, 0},
    TextCase{"   ", &kPoint, kNoMantissa, 0},
    TextCase{"-", &kPoint, kNoMantissa, 0},
    TextCase{"+-1", &kPoint, kNoMantissa, 0},
    TextCase{"\t1", &kPoint, kNoMantissa, 0},
    TextCase{"inf", &kPoint, kNoMantissa, 0},
    TextCase{"nan", &kPoint, kNoMantissa, 0},
    TextCase{"1 000", &kPoint, kUnexpected, 0},
    TextCase{"1\t", &kPoint, kUnexpected, 0},
    TextCase{"1x", &kPoint, kUnexpected, 0},
    TextCase{"0x10", &kPoint, kUnexpected, 0},
    TextCase{"1.5.", &kPoint, kUnexpected, 0},
    TextCase{"1..5", &kPoint, kUnexpected, 0},
    TextCase{"1e5e5", &kPoint, kUnexpected, 0},
    TextCase{"1e+-5", &kPoint, kUnexpected, 0},
    TextCase{"1e5.", &kPoint, kUnexpected, 0},
    TextCase{std::string("1\0", 2), &kPoint, kUnexpected, 0},
    TextCase{"1\v", &kPoint, kUnexpected, 0}));

INSTANTIATE_TEST_SUITE_P(Separators, TextToNumberTest, testing::Values(
    TextCase{"1,5", &kPoint, kUnexpected, 0},
    TextCase{"1,5", &kComma, kOk, 1.5},
    TextCase{"0,5", &kComma, kOk, 0.5},
    TextCase{"0.5", &kComma, kUnexpected, 0},
    TextCase{",", &kComma, kOk, 0},
    TextCase{"-,e5", &kComma, kOk, -0.0},
    TextCase{"1\u066B5", &kArabic, kOk, 1.5},
    TextCase{"1.5", &kArabic, kUnexpected, 0},
    TextCase{"1\xD9", &kArabic, kUnexpected, 0},  // half the separator
    // U+0660 shares the separator's first byte, and is not the separator:
    // after a short mantissa, and after one too long for the integer.
    TextCase{"1\u06605", &kArabic, kUnexpected, 0},
    TextCase{"12345678901234567890123\u06605", &kArabic, kUnexpected, 0}));

INSTANTIATE_TEST_SUITE_P(Range, TextToNumberTest, testing::Values(
    TextCase{"1.7976931348623157e308", &kPoint, kOk, DBL_MAX},
    TextCase{"1e-400", &kPoint, kOk, 0},
    TextCase{"-1e-400", &kPoint, kOk, -0.0},
    TextCase{"4.9406564584124654e-324", &kPoint, kOk, 4.9406564584124654e-324},
    TextCase{"2.4703282292062328e-324", &kPoint, kOk, 4.9406564584124654e-324},
    TextCase{"2.4703282292062327e-324", &kPoint, kOk, 0},
    TextCase{"1e-4999", &kPoint, kOk, 0},
    TextCase{"1e5000", &kPoint, kUnexpected, 0},  // reading stops at 500; the last 0 is left
    TextCase{"1e4999", &kPoint, kOutOfRange, 0},
    TextCase{"1e4933", &kPoint, kOutOfRange, 0},
    // Mantissas of 4,933 and 4,934 significant digits, leading zeros not
    // counted: past the extended range however the exponent goes.
    TextCase{WithZeros("2", 4932), &kPoint, kOutOfRange, 0},
    TextCase{WithZeros("1", 4933, "e-4999"), &kPoint, kOutOfRange, 0},
    TextCase{WithZeros(".1", 4933), &kPoint, kOutOfRange, 0},
    TextCase{WithZeros("", 6000, "1"), &kPoint, kOk, 1},
    TextCase{WithZeros("0.", 4932, "1"), &kPoint, kOk, 0}));

// Values that read but do not fit a double: step 2 of the command fails.
// 10^4932 is in the extended range and 10^4933 is not, whatever way the
// digits come.
TEST(TextToNumberOverflow, ReadsButOverflowsOnRoundingToDouble) {
  for (const std::string& text : {std::string("1e400"), std::string("1.79769313486232E308"), std::string("-1e4000"),
                                  std::string("0.000001e4938"), std::string("1e4932"), std::string("10e4931"),
                                  std::string("0.1e4933"), WithZeros("1", 4932), WithZeros("11", 4931)}) {
    SCOPED_TRACE(text.substr(0, 24));
    const ParseResult r = TextToNumber(text, kPoint);
    ASSERT_EQ(r.error, ParseError::kNone);
    EXPECT_TRUE(r.value.ToDouble().overflow);
  }
}

// The extended value itself, before any rounding to double.
TEST(TextToNumberBits, BuildsTheExtendedValueStepByStep) {
  // 1/10 rounded once to 64 bits: 0xCCCCCCCCCCCCCCCD * 2^-67.
  EXPECT_EQ(TextToNumber("0.1", kPoint).value.Bits(), (ExtendedBits{0xCCCCCCCCCCCCCCCDu, 0x3FFB}));
  EXPECT_EQ(TextToNumber("-0.1", kPoint).value.Bits(), (ExtendedBits{0xCCCCCCCCCCCCCCCDu, 0xBFFB}));
  // 2^64 + 1 is not exact at 64 bits: the last digit step rounds to even.
  EXPECT_EQ(TextToNumber("18446744073709551617", kPoint).value.Bits(),
            (ExtendedBits{0x8000000000000000u, 16383 + 64}));
  EXPECT_EQ(TextToNumber("18446744073709551615", kPoint).value.Bits(),
            (ExtendedBits{0xFFFFFFFFFFFFFFFFu, 16383 + 63}));
}

// Scaling goes through at most three powers of ten, each rounded. The bits
// are the exact model's (tests/model); applied in the other order, the
// powers give 0xd5e40e47fafc2365 and 0x99331b90eba0c7e4.
TEST(TextToNumberScaling, ChainsThePowersInOrder) {
  EXPECT_EQ(TextToNumber("1e-1234", kPoint).value.Bits(), (ExtendedBits{0xd5e40e47fafc2364u, 0x2ffb}));
  EXPECT_EQ(TextToNumber("1e1234", kPoint).value.Bits(), (ExtendedBits{0x99331b90eba0c7e5u, 0x5002}));
  // Digits after S count against the exponent: n = 4999 - 5120 = -121.
  const ParseResult scaled = TextToNumber("." + std::string(5119, '0') + "1e4999", kPoint);
  ASSERT_EQ(scaled.error, ParseError::kNone);
  EXPECT_EQ(scaled.value.Bits(), (ExtendedBits{0x843610cb4bf160ccu, 0x3e6d}));
  // n = -5120 and below is zero outright, n = -5119 underflows to zero.
  for (int zeros : {5118, 5119, 20000}) {
    std::string text(1, '.');
    text.append(zeros, '0');
    text += '9';
    const ParseResult tiny = TextToNumber(text, kPoint);
    ASSERT_EQ(tiny.error, ParseError::kNone);
    EXPECT_TRUE(tiny.value.IsZero()) << zeros;
  }
  // 1e-4940 is an extended subnormal: not zero before rounding to double.
  const ParseResult subnormal = TextToNumber("1e-4940", kPoint);
  ASSERT_EQ(subnormal.error, ParseError::kNone);
  EXPECT_FALSE(subnormal.value.IsZero());
  EXPECT_EQ(subnormal.value.Bits().sign_exponent, 0);
  EXPECT_EQ(subnormal.value.ToDouble().value, 0);
}

}  // namespace
}  // namespace calc
