// The steps' quick decimal digits and rounding errors against exact
// arithmetic: RoundedDigits against MPFR's own mpfr_get_str on values of
// every size and in the orders the steps ask for them (a long mantissa's
// values growing and shrinking by a factor of ten, two sizes of digits
// interleaved, jumps), ties and near ties, carries; OperationUlpsOff
// against the exact difference of the result and the exact operation,
// rounded once to a double.

#include <gtest/gtest.h>

#include <cstdint>
#include <gmp.h>
#include <mpfr.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "calc/extended_bits.h"
#include "calc/extended_to_mpfr.h"
#include "steps/exact.h"
#include "steps/rounded_digits.h"

namespace {

// An MPFR number of its own precision, freed with it.
class Number {
 public:
  explicit Number(mpfr_prec_t precision) { mpfr_init2(value_, precision); }
  Number(const Number&) = delete;
  Number& operator=(const Number&) = delete;
  ~Number() { mpfr_clear(value_); }
  mpfr_ptr get() { return value_; }

 private:
  mpfr_t value_;
};

struct Digits {
  std::string digits;
  long exponent;
  bool operator==(const Digits&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Digits& d) { return out << "0." << d.digits << "E" << d.exponent; }

Digits ByMpfr(mpfr_srcptr x, int count) {
  mpfr_exp_t e = 0;
  const std::unique_ptr<char, void (*)(char*)> text(
      mpfr_get_str(nullptr, &e, 10, static_cast<std::size_t>(count), x, MPFR_RNDN), mpfr_free_str);
  const std::string digits = text.get();
  return {digits[0] == '-' ? digits.substr(1) : digits, static_cast<long>(e)};
}

Digits Quick(mpfr_srcptr x, int count) {
  long exponent = 0;
  std::string digits = steps::RoundedDigits(x, count, exponent);
  return {digits, exponent};
}

void ExpectSameDigits(mpfr_srcptr x, int count) {
  const Digits expected = ByMpfr(x, count);
  ASSERT_EQ(Quick(x, count), expected) << count << " digits of " << ByMpfr(x, 60);
}

std::uint64_t state = 88172645463325252u;  // xorshift64, a fixed sequence
std::uint64_t Next() {
  state ^= state << 13;
  state ^= state >> 7;
  state ^= state << 17;
  return state;
}

calc::ExtendedBits Bits(std::uint64_t significand, int unbiased_exponent, bool negative = false) {
  return {significand | (std::uint64_t{1} << 63),
          static_cast<std::uint16_t>((unbiased_exponent + calc::ExtendedBits::kBias) |
                                     (negative ? 0x8000 : 0))};  // the sign bit
}

void SetExtended(mpfr_ptr x, calc::ExtendedBits bits) { calc::ExtendedToMpfr(bits, x); }

const std::vector<int> kCounts{1, 2, 15, 17, 18, 19, 20, 21, 22, 39, 40};

TEST(RoundedDigits, ExtendedValuesOfEveryExponent) {
  Number x(64);
  for (int i = 0; i < 6000; ++i) {
    const int exponent = static_cast<int>(Next() % 32765) - 16382;
    SetExtended(x.get(), Bits(Next(), exponent, i % 2 == 1));
    ExpectSameDigits(x.get(), kCounts[static_cast<std::size_t>(i) % kCounts.size()]);
  }
  for (const std::uint64_t significand : {std::uint64_t{1}, std::uint64_t{3}, Next() >> 1, Next()}) {
    SetExtended(x.get(), calc::ExtendedBits::Subnormal(significand, false));  // down to 2^-16445
    for (const int count : kCounts) ExpectSameDigits(x.get(), count);
  }
}

// The orders of a long mantissa's steps: growing and shrinking by ten, an
// operand's 21 digits and an exact result's 40 in turn, past the number of
// moves after which a power is made afresh, and jumps between far values.
TEST(RoundedDigits, ValuesInTheOrdersOfTheSteps) {
  Number x(64), exact(200);
  mpfr_set_str(x.get(), "1.3333333333333333333", 10, MPFR_RNDN);
  for (int j = 0; j < 1400; ++j) {
    mpfr_mul_ui(exact.get(), x.get(), 10, MPFR_RNDN);  // exact: 68 bits
    mpfr_add_ui(exact.get(), exact.get(), static_cast<unsigned long>(j % 10), MPFR_RNDN);
    mpfr_set(x.get(), exact.get(), MPFR_RNDN);
    ExpectSameDigits(x.get(), 21);
    ExpectSameDigits(exact.get(), 40);
  }
  for (int j = 0; j < 2800; ++j) {
    mpfr_div_ui(x.get(), x.get(), 10, MPFR_RNDN);
    ExpectSameDigits(x.get(), j % 2 ? 21 : 40);
  }
  for (int j = 0; j < 400; ++j) {
    mpfr_set_ui_2exp(x.get(), Next() | 1, static_cast<mpfr_exp_t>(Next() % 32000) - 16000, MPFR_RNDN);
    ExpectSameDigits(x.get(), 21);
  }
}

// Digits after the cut of exactly 5000... (a tie: to even), of 4999... and
// 5000...1 far beyond the working precision, and a run of nines that
// carries into a new digit.
TEST(RoundedDigits, TiesNearTiesAndCarries) {
  Number x(600), step(600);
  for (const char* text : {"25", "35", "0.125", "1.5", "2.5", "1234567890123456789012345", "1e40", "9.5"}) {
    mpfr_set_str(x.get(), text, 10, MPFR_RNDN);
    for (const int count : kCounts) ExpectSameDigits(x.get(), count);
  }
  for (int count : {1, 2, 20, 21, 40}) {
    for (int shift = 1; shift < 40; ++shift) {
      // (2N + 1) * 5 * 10^(shift - 1): the digits after the first COUNT
      // are 5 and zeros when N has COUNT digits.
      mpz_t n;
      mpz_init(n);
      mpz_ui_pow_ui(n, 10, static_cast<unsigned long>(count - 1));
      mpz_add_ui(n, n, Next() % 1000);
      mpz_mul_2exp(n, n, 1);
      mpz_add_ui(n, n, 1);
      mpz_mul_ui(n, n, 5);
      mpfr_set_z(x.get(), n, MPFR_RNDN);
      mpz_clear(n);
      for (int i = 1; i < shift; ++i) mpfr_mul_ui(x.get(), x.get(), 10, MPFR_RNDN);
      ExpectSameDigits(x.get(), count);
      mpfr_set(step.get(), x.get(), MPFR_RNDN);
      mpfr_nextabove(step.get());
      ExpectSameDigits(step.get(), count);
      mpfr_set(step.get(), x.get(), MPFR_RNDN);
      mpfr_nextbelow(step.get());
      ExpectSameDigits(step.get(), count);
    }
  }
  for (int nines = 1; nines < 60; ++nines) {
    mpfr_set_str(x.get(), ("0." + std::string(static_cast<std::size_t>(nines), '9') + "7").c_str(), 10, MPFR_RNDN);
    for (const int count : kCounts) ExpectSameDigits(x.get(), count);
  }
}

// Exact sums of a huge value and a digit, thousands of bits long, and
// powers of ten with their neighbours.
TEST(RoundedDigits, LongValuesAndPowersOfTen) {
  Number big(64), sum(14000), power(64);
  for (int i = 0; i < 300; ++i) {
    SetExtended(big.get(), Bits(Next(), static_cast<int>(Next() % 16000)));
    mpfr_add_ui(sum.get(), big.get(), 1 + Next() % 9, MPFR_RNDN);
    ExpectSameDigits(sum.get(), i % 2 ? 40 : 21);
  }
  for (int k = -4950; k <= 4930; k += 7) {
    mpfr_set_ui(power.get(), 10, MPFR_RNDN);
    mpfr_pow_si(power.get(), power.get(), k, MPFR_RNDN);
    for (int side = 0; side < 3; ++side) {
      ExpectSameDigits(power.get(), k % 2 ? 21 : 40);
      ExpectSameDigits(power.get(), 18);
      if (side == 0) mpfr_nextabove(power.get());
      if (side == 1) mpfr_nextbelow(power.get()), mpfr_nextbelow(power.get());
    }
  }
}

// The model: the operation exactly (a quotient to 256 bits, as the steps
// hold it), the difference from the result exactly, scaled to units in the
// result's last place and rounded once.
double ExactUlpsOff(calc::Operation operation, calc::ExtendedBits left, calc::ExtendedBits right,
                    calc::ExtendedBits result) {
  mpfr_set_emin(mpfr_get_emin_min());
  mpfr_set_emax(mpfr_get_emax_max());
  Number l(64), r(64), rounded(64), exact(operation == calc::Operation::kDivide ? 256 : 40000), difference(80000);
  SetExtended(l.get(), left);
  SetExtended(r.get(), right);
  SetExtended(rounded.get(), result);
  switch (operation) {
    case calc::Operation::kAdd:
      mpfr_add(exact.get(), l.get(), r.get(), MPFR_RNDN);
      break;
    case calc::Operation::kSubtract:
      mpfr_sub(exact.get(), l.get(), r.get(), MPFR_RNDN);
      break;
    case calc::Operation::kMultiply:
      mpfr_mul(exact.get(), l.get(), r.get(), MPFR_RNDN);
      break;
    case calc::Operation::kDivide:
      mpfr_div(exact.get(), l.get(), r.get(), MPFR_RNDN);
      break;
  }
  mpfr_sub(difference.get(), rounded.get(), exact.get(), MPFR_RNDN);
  const long unit = result.unit_exponent();
  mpfr_mul_2si(difference.get(), difference.get(), -unit, MPFR_RNDN);
  return mpfr_get_d(difference.get(), MPFR_RNDN);
}

TEST(OperationUlpsOff, AgainstTheExactDifference) {
  const calc::Operation operations[] = {calc::Operation::kAdd, calc::Operation::kSubtract, calc::Operation::kMultiply,
                                        calc::Operation::kDivide};
  for (int i = 0; i < 4000; ++i) {
    const calc::Operation operation = operations[i % 4];
    const int le = static_cast<int>(Next() % 32000) - 16000;
    const int re = i % 3 == 0 ? le + static_cast<int>(Next() % 130) - 65 : static_cast<int>(Next() % 32000) - 16000;
    const calc::ExtendedBits left = i % 11 == 0 ? calc::ExtendedBits::Subnormal(Next() >> 4, false)
                                                : Bits(Next(), le, Next() % 2 == 1);
    const calc::ExtendedBits right = i % 13 == 0 ? calc::ExtendedBits::Subnormal(0, Next() % 2 == 1)
                                                 : Bits(Next() >> (Next() % 64), re, Next() % 2 == 1);
    // Results as a calculation gives them (the larger term, as a sum of
    // terms far apart rounds to) and near them.
    const calc::ExtendedBits big = le >= re ? left : right;
    for (const calc::ExtendedBits result : {big, Bits(big.significand + 1, big.unit_exponent() + 63, big.negative()),
                                             Bits(Next(), re, false), calc::ExtendedBits::Subnormal(Next() >> 1, true)}) {
      if (operation == calc::Operation::kDivide && right.IsZero()) continue;
      const double expected = ExactUlpsOff(operation, left, right, result);
      const double got = steps::OperationUlpsOff(operation, left, right, result);
      ASSERT_TRUE(got == expected && std::signbit(got) == std::signbit(expected))
          << "operation " << static_cast<char>(operation) << " case " << i << ": " << got << " against " << expected;
    }
  }
}

}  // namespace

namespace {

// Differences whose bits after a double's 53 run 1000 0000 000 and then go
// on: cut short there they would be a tie and round to even, where the
// whole difference rounds away from it. The result is the left term plus
// one unit in its last place, the right term 2^-100 of that unit times r:
// result - left - right = (2^100 - r) * 2^(u - 100), whose bits are 36 ones
// and then 2^64 - r's 64.
TEST(OperationUlpsOff, DifferencesJustPastADoubleTie) {
  for (int i = 0; i < 200; ++i) {
    const std::uint64_t low = (Next() >> 28) | 1;                         // 36 bits, not all zero
    const std::uint64_t high = Next() >> 48 & 0x7FFF;                     // 17 bits, the top one 0
    const std::uint64_t complement = high << 47 | std::uint64_t{1} << 46 | low;  // 2^64 - r
    const std::uint64_t r = ~complement + 1;
    const int exponent = static_cast<int>(Next() % 20000) - 10000;
    const calc::ExtendedBits left = Bits(Next() >> 1, exponent, false);  // its significand can take one more
    const calc::ExtendedBits result = Bits(left.significand + 1, exponent, false);
    const calc::ExtendedBits right = Bits(r, exponent - 100, false);
    for (const auto& [operation, term] : {std::pair{calc::Operation::kAdd, right},
                                          std::pair{calc::Operation::kSubtract, right.Negated()}}) {
      const double expected = ExactUlpsOff(operation, left, term, result);
      ASSERT_EQ(steps::OperationUlpsOff(operation, left, term, result), expected) << "case " << i;
    }
  }
}

}  // namespace
