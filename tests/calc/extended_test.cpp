// The configured backend's rounding to double at both ends of the range.

#include "calc/extended.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <string>

namespace calc {
namespace {

// s * 2^p for a normal extended value (s has its top bit set).
Extended Make(std::uint64_t s, int p, bool negative = false) {
  // The exponent p belongs to the lowest bit of s, so 1.0 is Make(1ull << 63, -63).
  return Extended::FromBits(PackNormal(s, p, negative));
}

struct RoundCase {
  const char* name;
  Extended value;
  double expected;  // ignored when overflow
  bool overflow;
};

void PrintTo(const RoundCase& c, std::ostream* os) { *os << c.name; }

class ToDoubleTest : public testing::TestWithParam<RoundCase> {};

TEST_P(ToDoubleTest, RoundsOnce) {
  const DoubleResult r = GetParam().value.ToDouble();
  EXPECT_EQ(r.overflow, GetParam().overflow);
  if (!GetParam().overflow) {
    EXPECT_EQ(r.value, GetParam().expected);
    // The equality above can't tell -0.0 from 0.0, so the sign is compared separately.
    EXPECT_EQ(std::signbit(r.value), std::signbit(GetParam().expected));
  }
}

// DBL_MAX = (2^53 - 1) * 2^971; half an ulp above it is 2^970.
constexpr std::uint64_t kMaxSignificand = ((1ull << 53) - 1) << 11;  // DBL_MAX at 64 bits
// Rounding to double drops 11 of the 64 bits, so 0x400 is half an ulp and 0x3FF just under it.
// DBL_MAX ends in an odd bit, so the tie above it goes up to 2^1024 and overflows.
// AboveHalfSmallestSubnormal shows why one rounding matters: going to 53 bits first would lose its
// lowest bit, and the tie left over would then go to zero.
INSTANTIATE_TEST_SUITE_P(Boundaries, ToDoubleTest, testing::Values(
    RoundCase{"DblMax", Make(kMaxSignificand, 960), DBL_MAX, false},
    RoundCase{"JustUnderHalfUlpAbove", Make(kMaxSignificand | 0x3FF, 960), DBL_MAX, false},
    RoundCase{"HalfUlpAboveTiesToOverflow", Make(kMaxSignificand | 0x400, 960), 0, true},
    RoundCase{"NegativeHalfUlpAbove", Make(kMaxSignificand | 0x400, 960, true), 0, true},
    RoundCase{"TwoToThe1024", Make(1ull << 63, 1024 - 63), 0, true},
    RoundCase{"SmallestSubnormal", Make(1ull << 63, -1074 - 63), 4.9406564584124654e-324, false},
    RoundCase{"HalfSmallestSubnormalToZero", Make(1ull << 63, -1075 - 63), 0, false},
    RoundCase{"AboveHalfSmallestSubnormal", Make((1ull << 63) | 1, -1075 - 63), 4.9406564584124654e-324, false},
    RoundCase{"OneAndAHalfSubnormalsToEven", Make(3ull << 62, -1074 - 63), 2 * 4.9406564584124654e-324, false},
    RoundCase{"NegativeTinyToNegativeZero", Make(1ull << 63, -1200 - 63, true), -0.0, false},
    RoundCase{"TieToEvenInTheMiddle", Make((1ull << 63) | (1ull << 10), -63), 1.0, false},
    RoundCase{"TieToEvenUp", Make((1ull << 63) | (3ull << 10), -63), 1.0 + 2 * DBL_EPSILON, false}));

TEST(Extended, WidensDoublesExactly) {
  for (double d : {0.1, -DBL_MAX, DBL_MIN, 4.9406564584124654e-324, -0.0}) {
    const DoubleResult back = Extended::FromDouble(d).ToDouble();
    EXPECT_EQ(back.value, d);
    EXPECT_EQ(std::signbit(back.value), std::signbit(d));
  }
  // The smallest double subnormal is a normal value here, with its top bit set, because the
  // extended exponent range reaches much lower.
  EXPECT_EQ(Extended::FromDouble(4.9406564584124654e-324).Bits(), (ExtendedBits{1ull << 63, 16383 - 1074}));
}

TEST(Extended, RoundsEachOperationToSixtyFourBits) {
  const Extended one = Extended::FromDouble(1);
  const Extended tiny = Make(1ull << 63, -64 - 63);  // 2^-64: half an ulp of 1 at 64 bits
  EXPECT_EQ((one + tiny).Bits(), one.Bits());   // tie to even
  // Each sum is rounded before the next, so both ties fall back to 1; an unrounded intermediate
  // would give 1 + 2^-63, which 64 bits can hold.
  EXPECT_EQ((one + tiny + tiny).Bits(), one.Bits());
  EXPECT_EQ(((one + tiny) - one).IsZero(), true);
  const Extended three = Extended::FromDouble(3);
  // The quotient's bits repeat 1010 without end, and the part cut off is over half an ulp, so the
  // last digit goes up from A to B.
  EXPECT_EQ((one / three).Bits(), (ExtendedBits{0xAAAAAAAAAAAAAAABu, 16383 - 2}));
  // 2^16063 * 2^1063 = 2^17126, past the largest exponent, 16383.
  EXPECT_TRUE((Make(1ull << 63, 16000) * Make(1ull << 63, 1000)).IsInfinite());
}

}  // namespace
}  // namespace calc
