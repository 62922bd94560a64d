// Number to text against the exact model (tests/model) at every rounding
// boundary: the sixteenth digit's half, the eighteenth digit's ties, carries
// out of the first digit and both ends of fixed notation, at every decimal
// exponent of the double range, with each value's neighbours; then a slice
// of doubles chosen to break the fast way (its count from the build,
// FORMULAS_DIFFERENTIAL_DOUBLES, or the environment variable of that name
// for the long run of 10^8 or more).

#include <gtest/gtest.h>

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <string_view>
#include <random>
#include <string>
#include <vector>

#include "calc/number_to_text.h"
#include "model/decimal.h"

namespace calc {
namespace {

// Separators of one, two, three and four bytes: the text is written in
// blocks around them.
const DecimalSeparator kSeparators[] = {DecimalSeparator(), *DecimalSeparator::FromCharacter(","),
                                        *DecimalSeparator::FromCharacter("\u066B"),
                                        *DecimalSeparator::FromCharacter("\u3001"),
                                        *DecimalSeparator::FromCharacter("\U00010100")};

// The nearest double to a decimal text, and its neighbours on each side.
void AddAround(std::vector<double>& values, const std::string& decimal, int neighbours) {
  const double d = std::strtod(decimal.c_str(), nullptr);
  if (!std::isfinite(d) || d == 0) return;
  double up = d, down = d;
  values.push_back(d);
  for (int i = 0; i < neighbours; ++i) {
    up = std::nextafter(up, INFINITY);
    down = std::nextafter(down, 0.0);
    if (std::isfinite(up)) values.push_back(up);
    if (down != 0) values.push_back(down);
  }
}

int CompareAll(const std::vector<double>& values) {
  int mismatches = 0;
  for (std::size_t i = 0; i < values.size() && mismatches < 10; ++i) {
    for (const double v : {values[i], -values[i]}) {
      const DecimalSeparator& separator = kSeparators[i % std::size(kSeparators)];
      const std::string want = model::ShownText(v, separator.text());
      // Both forms: the string is built apart from the buffer's text.
      char buffer[kNumberTextCapacity];
      const std::string in_buffer(buffer, NumberToChars(v, separator, buffer));
      const std::string got = NumberToText(v, separator);
      if (got != want || in_buffer != want) {
        ++mismatches;
        char hex[40];
        std::snprintf(hex, sizeof hex, "%a", v);
        ADD_FAILURE() << hex << " (" << want << "): got " << got << " as a string, " << in_buffer << " in a buffer";
      }
    }
  }
  return mismatches;
}

// Appends the parts (GCC 12 warns falsely on chains of string + string).
std::string Cat(std::initializer_list<std::string_view> parts) {
  std::string s;
  for (const std::string_view p : parts) s.append(p);
  return s;
}

std::string Digits(std::mt19937_64& random, int count) {
  std::string s(1, static_cast<char>('1' + random() % 9));
  while (static_cast<int>(s.size()) < count) s += static_cast<char>('0' + random() % 10);
  return s;
}

// The sixteenth digit's half (ddd.5 after 15 digits), the carry out of the
// first digit (999999999999999.5), and powers of ten, at every exponent.
TEST(NumberToTextModel, AgreesAtTheSixteenthDigitAtEveryExponent) {
  std::mt19937_64 random(0x707E'0001);
  std::vector<double> values;
  for (int x = -324; x <= 308; ++x) {
    const std::string e = Cat({"e", std::to_string(x)});
    const std::string nines(15, '9');
    for (int i = 0; i < 6; ++i) AddAround(values, Cat({Digits(random, 15), "5", e}), 3);
    AddAround(values, Cat({nines, "5", e}), 3);  // carries out of the first digit
    AddAround(values, Cat({nines, "4999", e}), 2);
    AddAround(values, Cat({"1", e}), 3);  // 10^x: fixed and scientific meet at 1e-4 and 1e15
  }
  EXPECT_EQ(CompareAll(values), 0) << "of " << values.size();
}

// Every count of shown digits, 1 to 15, at every place of the point from
// well before the first digit to past the last of fixed notation (the
// digits are made as 7 + 8 and written in blocks that the point and the
// separator cut), with each separator; and the doubles nearest each power of
// ten, where the fast way picks between two decades by the table's next
// power, with eight neighbours on each side.
TEST(NumberToTextModel, AgreesOnEveryCountOfDigitsAndPlaceOfThePoint) {
  std::mt19937_64 random(0x707E'0004);
  std::vector<double> values;
  for (int count = 1; count <= 15; ++count) {
    for (int x = -6; x <= 18; ++x) {
      for (int i = 0; i < static_cast<int>(std::size(kSeparators)); ++i) {
        std::string digits = Digits(random, count);
        if (digits.back() == '0') digits.back() = '7';
        AddAround(values, Cat({"0.", digits, "e", std::to_string(x)}), 1);
      }
    }
  }
  for (int x = -323; x <= 308; ++x) AddAround(values, Cat({"1e", std::to_string(x)}), 8);
  ASSERT_GT(values.size(), 15000u);
  EXPECT_EQ(CompareAll(values), 0) << "of " << values.size();
}

// The digits are made as four groups of four (the first with a leading
// zero: digits 1-3, 4-7, 8-11, 12-15), each group split in 16-bit lanes:
// every group at its edges (0, 1, 9, 10, 99, 100, 999, 1000, 9999 and a
// random value) with the others random, in fixed and scientific notation.
// And every count of digits at exponents across the whole range, with each
// separator and both signs: texts of fewer than 12 digits are built on the
// stack, longer ones in the string's own storage, and the two meet there.
TEST(NumberToTextModel, AgreesAtTheEdgesOfEveryGroupOfDigitsAndEveryCount) {
  std::mt19937_64 random(0x707E'0005);
  std::vector<double> values;
  const int kEdges[] = {0, 1, 9, 10, 99, 100, 999, 1000, 9999, -1};
  for (int group = 0; group < 4; ++group) {
    const int width = group == 0 ? 3 : 4;
    for (const int edge : kEdges) {
      if (edge >= 1000 && width == 3) continue;
      for (const int x : {-310, -21, -5, -4, -3, 0, 1, 7, 14, 15, 16, 40, 300}) {
        for (int i = 0; i < 3; ++i) {
          std::string digits = Digits(random, 15);
          const int value = edge >= 0 ? edge : static_cast<int>(random() % (width == 3 ? 1000 : 10000));
          char text[16];
          std::snprintf(text, sizeof text, "%0*d", width, value);
          digits.replace(group == 0 ? 0 : static_cast<std::size_t>(4 * group - 1), static_cast<std::size_t>(width), text);
          if (digits[0] == '0') digits[0] = '4';
          AddAround(values, Cat({"0.", digits, "e", std::to_string(x)}), 1);
        }
      }
    }
  }
  for (int count = 1; count <= 15; ++count) {
    for (int x = -323; x <= 309; x += 11) {
      std::string digits = Digits(random, count);
      if (digits.back() == '0') digits.back() = '3';
      AddAround(values, Cat({"0.", digits, "e", std::to_string(x)}), 1);
    }
  }
  ASSERT_GT(values.size(), 4000u);
  EXPECT_EQ(CompareAll(values), 0) << "of " << values.size();
}

// Doubles whose exact value has 19 significant digits ending in 5: the
// rounding to 18 digits is a tie, to even. They are m * 2^-k with m odd and
// m * 5^k between 10^18 and 10^19. Also exact 16-digit values ending in 5,
// where the sixteenth digit is exactly half.
TEST(NumberToTextModel, AgreesOnEighteenthAndSixteenthDigitTies) {
  std::mt19937_64 random(0x707E'0002);
  std::vector<double> values;
  for (const int digits : {16, 19}) {
    for (int k = 1; k <= 40; ++k) {
      const double five_k = std::pow(5.0, k);
      const double low = std::pow(10.0, digits - 1) / five_k, high = std::pow(10.0, digits) / five_k;
      if (high < 1 || low > 9007199254740991.0) continue;
      for (int i = 0; i < 60; ++i) {
        const double span = std::min(high, 9007199254740991.0) - std::max(low, 1.0);
        auto m = static_cast<std::uint64_t>(std::max(low, 1.0) + span * static_cast<double>(random() >> 11) * 0x1p-53);
        m |= 1;
        const double v = std::ldexp(static_cast<double>(m), -k);
        values.push_back(v);
        values.push_back(std::nextafter(v, INFINITY));
        values.push_back(std::nextafter(v, 0.0));
      }
    }
  }
  ASSERT_GT(values.size(), 1000u);
  EXPECT_EQ(CompareAll(values), 0) << "of " << values.size();
}

// std::bit_cast, which emscripten's libc++ lacks.
template <typename To, typename From>
To BitCast(From from) {
  static_assert(sizeof(To) == sizeof(From));
  To to;
  std::memcpy(&to, &from, sizeof to);
  return to;
}

std::uint64_t DoublesToCheck() {
  if (const char* count = std::getenv("FORMULAS_DIFFERENTIAL_DOUBLES")) return std::strtoull(count, nullptr, 10);
  return FORMULAS_DIFFERENTIAL_DOUBLES;
}

// One double from one of the generators, chosen by the index: random bits at
// every exponent, a power of ten and its neighbours, subnormals, and values
// near the sixteenth digit's and the eighteenth digit's ties, where the fast
// way's approximation is closest to a boundary.
double Sample(std::uint64_t index, std::mt19937_64& random) {
  switch (index % 6) {
    case 0:
    case 1: {
      const double d = BitCast<double>(random());
      return std::isfinite(d) ? d : 1.5;
    }
    case 2: {  // up to 16 units in the last place around 10^k
      const int k = static_cast<int>(random() % 633) - 324;
      double d = std::strtod(("1e" + std::to_string(k)).c_str(), nullptr);
      const int steps = static_cast<int>(random() % 33) - 16;
      for (int i = 0; i < std::abs(steps); ++i) d = std::nextafter(d, steps < 0 ? 0.0 : INFINITY);
      return d;
    }
    case 3:  // a subnormal, or just above
      return BitCast<double>(random() % (std::uint64_t{1} << 53));
    default: {  // 15 digits, then a tail at the sixteenth or eighteenth digit's tie
      static const char* const tails[] = {"4995", "49949999", "49950001", "5", "49999999", "0005", "9995", "99949"};
      char text[64];
      std::snprintf(text, sizeof text, "%" PRIu64 "%se%d", 100000000000000 + random() % 900000000000000,
                    tails[random() % std::size(tails)], static_cast<int>(random() % 600) - 320);
      return (random() % 2 ? -1 : 1) * std::strtod(text, nullptr);
    }
  }
}

TEST(NumberToTextModel, AgreesOnDoublesChosenToBreakTheFastWay) {
  const std::uint64_t count = DoublesToCheck();
  std::mt19937_64 random(20261222);
  std::vector<double> values;
  int mismatches = 0;
  for (std::uint64_t i = 0; i < count && mismatches < 10; ++i) {
    values.push_back(std::fabs(Sample(i, random)));
    if (values.size() == 100000 || i + 1 == count) {
      mismatches += CompareAll(values);
      values.clear();
    }
  }
  EXPECT_EQ(mismatches, 0) << "of " << count;
}

TEST(NumberToTextModel, AgreesOnRandomDoubles) {
  std::mt19937_64 random(0x707E'0003);
  std::vector<double> values;
  for (int i = 0; i < 200000; ++i) {
    const std::uint64_t bits = random();
    double d;
    std::memcpy(&d, &bits, sizeof d);
    if (std::isfinite(d) && d != 0) values.push_back(std::fabs(d));
  }
  EXPECT_EQ(CompareAll(values), 0) << "of " << values.size();
}

}  // namespace
}  // namespace calc
