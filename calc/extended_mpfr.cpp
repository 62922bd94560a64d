#include "extended_mpfr.h"

#include "extended_to_mpfr.h"

#include <bit>
#include <mpfr.h>

namespace calc {
namespace {

// The x87 format in MPFR's terms (significand in [1/2, 1)): 64 bits of
// precision, largest exponent 16384 (2^16384 is the first value out of range)
// and smallest exponent -16444, so that the smallest subnormal, 2^-16445, is
// representable; mpfr_subnormalize then trims the precision of values below
// 2^-16382 as the x87 does.
constexpr mpfr_prec_t kExtendedPrecision = ExtendedBits::kSignificandBits;
constexpr mpfr_exp_t kExtendedEmax = ExtendedBits::kBias + 1;
constexpr mpfr_exp_t kExtendedEmin = ExtendedBits::kSubnormalUnitExponent + 1;

// The same for IEEE double: 53 bits, smallest subnormal 2^-1074.
constexpr mpfr_prec_t kDoublePrecision = 53;
constexpr mpfr_exp_t kDoubleEmax = 1024;
constexpr mpfr_exp_t kDoubleEmin = -1073;

// Sets MPFR's exponent range for the lifetime of the object and puts the
// caller's range back afterwards.
class ExponentRange {
 public:
  ExponentRange(mpfr_exp_t emin, mpfr_exp_t emax)
      : old_emin_(mpfr_get_emin()), old_emax_(mpfr_get_emax()) {
    mpfr_set_emin(emin);
    mpfr_set_emax(emax);
  }
  ~ExponentRange() {
    mpfr_set_emin(old_emin_);
    mpfr_set_emax(old_emax_);
  }
  ExponentRange(const ExponentRange&) = delete;
  ExponentRange& operator=(const ExponentRange&) = delete;

 private:
  mpfr_exp_t old_emin_;
  mpfr_exp_t old_emax_;
};

// One MPFR number at extended precision, freed on scope exit.
class Number {
 public:
  explicit Number(mpfr_prec_t precision = kExtendedPrecision) { mpfr_init2(x_, precision); }
  ~Number() { mpfr_clear(x_); }
  Number(const Number&) = delete;
  Number& operator=(const Number&) = delete;
  mpfr_ptr get() { return x_; }

 private:
  mpfr_t x_;
};

ExtendedBits Pack(mpfr_ptr x) {
  const bool negative = mpfr_signbit(x) != 0;
  if (mpfr_nan_p(x)) return ExtendedBits::Indefinite();
  if (mpfr_inf_p(x)) return ExtendedBits::Infinity(negative);
  if (mpfr_zero_p(x)) return ExtendedBits::Subnormal(0, negative);
  // x = m * 2^e with m in [1/2, 1): normal when e - 1 >= 1 - 16383, so that
  // the significand is m * 2^64; a subnormal's is x * 2^16445. Both are
  // integers below 2^64, so the shifts round nothing.
  const auto e = static_cast<int>(mpfr_get_exp(x));
  const bool normal = e - 1 >= 1 - ExtendedBits::kBias;
  const int bits = ExtendedBits::kSignificandBits;
  Number scaled;
  mpfr_abs(scaled.get(), x, MPFR_RNDN);
  mpfr_mul_2si(scaled.get(), scaled.get(), normal ? bits - e : -ExtendedBits::kSubnormalUnitExponent, MPFR_RNDN);
  const std::uint64_t significand = mpfr_get_uj(scaled.get(), MPFR_RNDN);
  if (normal) return PackNormal(significand, e - bits, negative);
  return ExtendedBits::Subnormal(significand, negative);
}

// Every operation ends here: `ternary` is the sign of the rounding error that
// the operation made at 64 bits, which lets the subnormal step round once.
ExtendedBits RoundAndPack(mpfr_ptr x, int ternary) {
  mpfr_subnormalize(x, ternary, MPFR_RNDN);
  return Pack(x);
}

using BinaryOp = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t);

ExtendedBits Apply(BinaryOp op, ExtendedBits a, ExtendedBits b) {
  ExponentRange range(kExtendedEmin, kExtendedEmax);
  Number x, y, r;
  ExtendedToMpfr(a, x.get());
  ExtendedToMpfr(b, y.get());
  const int ternary = op(r.get(), x.get(), y.get(), MPFR_RNDN);
  return RoundAndPack(r.get(), ternary);
}

}  // namespace

void ExtendedToMpfr(ExtendedBits bits, mpfr_ptr x) {
  if (bits.IsInfinite()) {
    mpfr_set_inf(x, bits.negative() ? -1 : 1);
    return;
  }
  if (bits.IsNaN()) {
    mpfr_set_nan(x);
    return;
  }
  mpfr_set_uj_2exp(x, bits.significand, bits.unit_exponent(), MPFR_RNDN);  // exact: 64 bits
  if (bits.negative()) mpfr_neg(x, x, MPFR_RNDN);
}


MpfrExtended MpfrExtended::FromDouble(double d) {
  ExponentRange range(kExtendedEmin, kExtendedEmax);
  Number x;
  const int ternary = mpfr_set_d(x.get(), d, MPFR_RNDN);  // exact
  return MpfrExtended(RoundAndPack(x.get(), ternary));
}

MpfrExtended MpfrExtended::FromInteger(std::uint64_t u) {
  if (u == 0) return MpfrExtended();
  const int shift = std::countl_zero(u);
  return MpfrExtended(PackNormal(u << shift, -shift));
}

DoubleResult MpfrExtended::ToDouble() const {
  const DoubleResult result = ToDoubleUnreported();
  if (current_observer) [[unlikely]] current_observer->OnToDouble(bits_, result.value, result.overflow);
  return result;
}

DoubleResult MpfrExtended::ToDoubleUnreported() const {
  Number wide;
  Number narrow(kDoublePrecision);
  int ternary = 0;
  {
    ExponentRange range(kExtendedEmin, kExtendedEmax);
    ExtendedToMpfr(bits_, wide.get());
    ternary = mpfr_set(narrow.get(), wide.get(), MPFR_RNDN);
  }
  // Now in double's range: overflow to infinity, then the subnormal rounding,
  // both aware of the first rounding through `ternary`.
  ExponentRange range(kDoubleEmin, kDoubleEmax);
  ternary = mpfr_check_range(narrow.get(), ternary, MPFR_RNDN);
  mpfr_subnormalize(narrow.get(), ternary, MPFR_RNDN);
  const double d = mpfr_get_d(narrow.get(), MPFR_RNDN);  // exact
  const bool overflow = mpfr_inf_p(narrow.get()) != 0;
  return {d, overflow};
}

MpfrExtended MpfrExtended::Compute(Operation op, MpfrExtended a, MpfrExtended b) {
  switch (op) {
    case Operation::kAdd:
      return MpfrExtended(Apply(mpfr_add, a.bits_, b.bits_));
    case Operation::kSubtract:
      return MpfrExtended(Apply(mpfr_sub, a.bits_, b.bits_));
    case Operation::kMultiply:
      return MpfrExtended(Apply(mpfr_mul, a.bits_, b.bits_));
    case Operation::kDivide:
      break;
  }
  return MpfrExtended(Apply(mpfr_div, a.bits_, b.bits_));
}

MpfrExtended MpfrExtended::Reported(Operation op, MpfrExtended a, MpfrExtended b, MpfrExtended result) {
  if (current_observer) [[unlikely]] current_observer->OnOperation(op, a.bits_, b.bits_, result.bits_);
  return result;
}

MpfrExtended operator+(MpfrExtended a, MpfrExtended b) {
  return MpfrExtended::Reported(Operation::kAdd, a, b, MpfrExtended::Compute(Operation::kAdd, a, b));
}
MpfrExtended operator-(MpfrExtended a, MpfrExtended b) {
  return MpfrExtended::Reported(Operation::kSubtract, a, b, MpfrExtended::Compute(Operation::kSubtract, a, b));
}
MpfrExtended operator*(MpfrExtended a, MpfrExtended b) {
  return MpfrExtended::Reported(Operation::kMultiply, a, b, MpfrExtended::Compute(Operation::kMultiply, a, b));
}
MpfrExtended operator/(MpfrExtended a, MpfrExtended b) {
  return MpfrExtended::Reported(Operation::kDivide, a, b, MpfrExtended::Compute(Operation::kDivide, a, b));
}

}  // namespace calc
