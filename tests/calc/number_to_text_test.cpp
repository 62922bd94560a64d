#include "calc/number_to_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

namespace calc {
namespace {

const DecimalSeparator kPoint;
const DecimalSeparator kComma = *DecimalSeparator::FromCharacter(",");
const DecimalSeparator kArabic = *DecimalSeparator::FromCharacter("\u066B");

struct NumberCase {
  double value;
  const DecimalSeparator* separator;
  const char* text;
};

void PrintTo(const NumberCase& c, std::ostream* os) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.17g", c.value);
  *os << buffer << " -> \"" << c.text << '"';
}

class NumberToTextTest : public testing::TestWithParam<NumberCase> {};

TEST_P(NumberToTextTest, Formats) {
  EXPECT_EQ(NumberToText(GetParam().value, *GetParam().separator), GetParam().text);
}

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

// Reference: glibc's printf gives the 18 digits exactly (ties to even), the
// rest is the rule written out plainly. Any difference prints the value.
std::string Reference(double value) {
  if (value == 0) return "0";
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.17e", std::fabs(value));
  std::string digits;
  for (const char* p = buffer; *p != 'e'; ++p) {
    if (*p != '.') digits += *p;
  }
  int x = std::atoi(std::strchr(buffer, 'e') + 1) + 1;
  const bool up = digits[15] >= '5';
  digits.resize(15);
  if (up) {
    int i = 14;
    while (i >= 0 && digits[i] == '9') digits[i--] = '0';
    if (i < 0) {
      digits.assign(1, '1');
      ++x;
    } else {
      ++digits[i];
    }
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  std::string out = value < 0 ? "-" : "";
  if (x >= -3 && x <= 15) {
    if (x <= 0) return out + "0." + std::string(-x, '0') + digits;
    if (static_cast<int>(digits.size()) <= x) return out + digits + std::string(x - digits.size(), '0');
    return out + digits.substr(0, x) + "." + digits.substr(x);
  }
  out += digits.substr(0, 1);
  if (digits.size() > 1) {
    out += '.';
    out += digits.substr(1);
  }
  return out + "E" + std::to_string(x - 1);
}

TEST(NumberToTextDifferential, MatchesThePlainRuleOnRandomDoubles) {
  std::mt19937_64 random(20261222);
  int failures = 0;
  for (int i = 0; i < 300000 && failures < 10; ++i) {
    double value = 0;
    if (i % 3 == 0) {
      const std::uint64_t bits = random();
      std::memcpy(&value, &bits, sizeof value);
      if (!std::isfinite(value)) continue;
    } else {
      // Short decimals and their neighbours: the values where the 16th digit ties.
      const double base = static_cast<double>(random() % 100000000000000000ull) *
                          std::pow(10.0, static_cast<int>(random() % 40) - 30);
      value = i % 3 == 1 ? base : std::nextafter(base, (random() & 1) ? INFINITY : -INFINITY);
    }
    const std::string expected = Reference(value);
    const std::string actual = NumberToText(value, kPoint);
    if (actual != expected) {
      ++failures;
      char hex[40];
      std::snprintf(hex, sizeof hex, "%a", value);
      ADD_FAILURE() << "value " << hex << ": got " << actual << ", expected " << expected;
    }
  }
}

}  // namespace
}  // namespace calc
