// The built-in powers of ten against MPFR: each must be the exact power
// rounded once to 64 bits.

#include "calc/powers_of_ten.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <mpfr.h>

namespace calc {
namespace {

ExtendedBits Reference(unsigned long k) {
  mpfr_t x;
  mpfr_init2(x, 64);
  mpfr_ui_pow_ui(x, 10, k, MPFR_RNDN);
  const mpfr_exp_t e = mpfr_get_exp(x);  // x = m * 2^e, m in [1/2, 1)
  mpfr_mul_2si(x, x, 64 - e, MPFR_RNDN);
  const std::uint64_t significand = mpfr_get_uj(x, MPFR_RNDN);
  mpfr_clear(x);
  return PackNormal(significand, static_cast<int>(e) - 64);
}

TEST(PowersOfTen, AreTheExactPowersRoundedOnce) {
  for (int i = 0; i < 32; ++i) EXPECT_EQ(PowerOfTenBits(PowerGroup::kUnits, i), Reference(i)) << i;
  for (int i = 1; i < 16; ++i) EXPECT_EQ(PowerOfTenBits(PowerGroup::kThirtyTwos, i), Reference(32 * i)) << i;
  for (int i = 1; i < 10; ++i) EXPECT_EQ(PowerOfTenBits(PowerGroup::kFiveTwelves, i), Reference(512 * i)) << i;
}

}  // namespace
}  // namespace calc
