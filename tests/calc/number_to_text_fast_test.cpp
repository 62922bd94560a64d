// The fast number to text against the exact one it falls back on, over
// doubles chosen to break it: random bit patterns at every exponent, every
// power of ten and its neighbours, subnormals, and values at the sixteenth
// digit's and the eighteenth digit's ties. The count comes from the build
// (FORMULAS_DIFFERENTIAL_DOUBLES; ./test.sh runs a slice, the long run
// 10^8 or more). The first mismatch is printed with its bits.

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "calc/number_to_text.h"

namespace {

using calc::DecimalSeparator;

const DecimalSeparator kPoint = *DecimalSeparator::FromCharacter(".");

std::uint64_t DoublesToCheck() {
  if (const char* count = std::getenv("FORMULAS_DIFFERENTIAL_DOUBLES")) return std::strtoull(count, nullptr, 10);
  return FORMULAS_DIFFERENTIAL_DOUBLES;
}

// One double from one of the generators, chosen by the index.
double Sample(std::uint64_t index, std::mt19937_64& random) {
  switch (index % 6) {
    case 0:
    case 1: {  // random bits, every exponent alike
      double d = std::bit_cast<double>(random());
      return std::isfinite(d) ? d : 1.5;
    }
    case 2: {  // a power of ten and up to 16 units in the last place around it
      const int k = static_cast<int>(random() % 633) - 324;
      double d = std::strtod(("1e" + std::to_string(k)).c_str(), nullptr);
      const int steps = static_cast<int>(random() % 33) - 16;
      for (int i = 0; i < std::abs(steps); ++i) d = std::nextafter(d, steps < 0 ? 0.0 : INFINITY);
      return d;
    }
    case 3:  // a subnormal, or just above
      return std::bit_cast<double>(random() % (std::uint64_t{1} << 53));
    case 4:
    case 5: {  // 15 digits, then a tail at the sixteenth or eighteenth digit's tie
      static const char* const tails[] = {"4995", "49949999", "49950001", "5", "49999999", "0005", "9995", "99949"};
      char text[64];
      std::snprintf(text, sizeof text, "%" PRIu64 "%se%d", 100000000000000 + random() % 900000000000000,
                    tails[random() % std::size(tails)], static_cast<int>(random() % 600) - 320);
      return (random() % 2 ? -1 : 1) * std::strtod(text, nullptr);
    }
  }
  return 0;
}

TEST(NumberToTextFast, AgreesWithTheExactConversion) {
  const std::uint64_t count = DoublesToCheck();
  std::mt19937_64 random(20261222);
  std::uint64_t mismatches = 0;
  for (std::uint64_t i = 0; i < count; ++i) {
    const double d = Sample(i, random);
    const std::string fast = calc::NumberToText(d, kPoint);
    const std::string exact = calc::NumberToTextExact(d, kPoint);
    if (fast != exact && mismatches++ < 10) {
      ADD_FAILURE() << "double " << std::hexfloat << d << " (bits " << std::hex << std::bit_cast<std::uint64_t>(d)
                    << "): fast " << fast << ", exact " << exact;
    }
  }
  EXPECT_EQ(mismatches, 0u) << "of " << count;
}

// The buffer form writes the same text, and no further than its capacity.
TEST(NumberToTextFast, WritesIntoTheCallersBuffer) {
  for (const double d : {25.0, -0.0, 1.5e-7, -4.9406564584124654e-324, 1.7976931348623157e308, -1234567890123456.0}) {
    char buffer[calc::kNumberTextCapacity + 8];
    std::fill(std::begin(buffer), std::end(buffer), '#');
    const char* end = calc::NumberToChars(d, *DecimalSeparator::FromCharacter("٫"), buffer);
    EXPECT_EQ(std::string(static_cast<const char*>(buffer), end), calc::NumberToText(d, *DecimalSeparator::FromCharacter("٫")));
    EXPECT_LE(end - buffer, static_cast<long>(calc::kNumberTextCapacity));
    EXPECT_EQ(buffer[calc::kNumberTextCapacity], '#');
  }
}

}  // namespace
