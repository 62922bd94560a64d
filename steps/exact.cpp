#include "steps/exact.h"

#include "calc/extended_to_mpfr.h"
#include "steps/plain_number.h"
#include "steps/rounded_digits.h"

#include <gmp.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstddef>
#include <limits>
#include <string_view>

namespace steps {
namespace {

constexpr mpfr_prec_t kQuotientPrecision = 256;
constexpr long kDoubleSubnormalExponent = -1074;

// MPFR's own exponent range is wide enough for every exact value here.
struct WideRange {
  WideRange() {
    mpfr_set_emin(mpfr_get_emin_min());
    mpfr_set_emax(mpfr_get_emax_max());
  }
};

// The exponent of the value's leading bit, as MPFR counts (x = 0.1... * 2^e).
long LeadingExponent(mpfr_srcptr x) { return mpfr_regular_p(x) ? static_cast<long>(mpfr_get_exp(x)) : 0; }

// Bits enough for the exact sum or difference of x and y.
mpfr_prec_t SumPrecision(mpfr_srcptr x, mpfr_srcptr y) {
  if (!mpfr_regular_p(x) || !mpfr_regular_p(y)) return 128;
  const long high = std::max(LeadingExponent(x), LeadingExponent(y));
  const long low = std::min(LeadingExponent(x) - 64, LeadingExponent(y) - 64);
  return static_cast<mpfr_prec_t>(high - low + 2);
}

// |z| * 2^k2 / 10^k10 as its digits (no leading or trailing zeros) and the
// decimal exponent X with the value = 0.digits * 10^X; exact, by GMP. z is
// used up.
void ScaledDigits(mpz_ptr z, long k2, long k10, std::string& digits, long& exponent) {
  mpz_abs(z, z);
  long fraction_digits = k10;
  if (k2 >= 0) {
    mpz_mul_2exp(z, z, static_cast<mp_bitcnt_t>(k2));
  } else {
    mpz_t power;
    mpz_init(power);
    mpz_ui_pow_ui(power, 5, static_cast<unsigned long>(-k2));  // 2^k2 = 5^-k2 / 10^-k2
    mpz_mul(z, z, power);
    mpz_clear(power);
    fraction_digits -= k2;
  }
  std::string text(mpz_sizeinbase(z, 10) + 2, '\0');
  mpz_get_str(text.data(), 10, z);
  text.resize(std::char_traits<char>::length(text.c_str()));
  exponent = static_cast<long>(text.size()) - fraction_digits;
  digits = text.substr(0, text.find_last_not_of('0') + 1);
}

// The digits of |x| and its decimal exponent, as ScaledDigits gives them.
void ExactDigits(mpfr_srcptr x, std::string& digits, long& exponent) {
  mpz_t z;
  mpz_init(z);
  const long k = static_cast<long>(mpfr_get_z_2exp(z, x));  // x = z * 2^k
  ScaledDigits(z, k, 0, digits, exponent);
  mpz_clear(z);
}

// Fewer significant decimal digits than x (regular) has: a bound read off
// its binary form without writing it out, so that a value with thousands of
// digits is not converted whole only to be cut to a few. With x = z * 2^k,
// z odd: for k < 0, x = z * 5^-k / 10^-k, and z * 5^-k, being odd, has no
// trailing zero; for k >= 0, z * 2^k has no more trailing zeros than it
// has factors of 2 (k) or z has of 5. Two digits are kept in hand for
// rounding in the logs.
long FewestDigits(mpfr_srcptr x) {
  // x = 0.1... * 2^e with its last one bit at 2^(e - bits): z = |x| * 2^-k,
  // k = e - bits, is odd, and 2^(bits-1) <= z.
  const auto bits_of_z = static_cast<long>(mpfr_min_prec(x));
  const long k = static_cast<long>(mpfr_get_exp(x)) - bits_of_z;
  const auto bits = static_cast<double>(bits_of_z);
  const double log10_2 = 0.30102999566398120, log10_5 = 0.69897000433601880, log5_2 = 0.43067655807339306;
  const double digits = k < 0 ? (bits - 1) * log10_2 - static_cast<double>(k) * log10_5
                              : (bits - 1 + static_cast<double>(k)) * log10_2 - std::min(static_cast<double>(k), bits * log5_2);
  return static_cast<long>(digits) - 2;
}

std::string Positioned(bool negative, const std::string& digits, long exponent, bool cut) {
  std::string text;
  text.reserve(digits.size() + 32);
  if (negative) text += '-';
  const std::string_view tail = cut ? "…" : "";
  if (exponent >= -5 && exponent <= 21) {
    if (exponent <= 0) {
      text += "0.";
      text.append(static_cast<std::size_t>(-exponent), '0');
      text += digits;
      text += tail;
    } else if (static_cast<long>(digits.size()) <= exponent && !cut) {
      text += digits;
      text.append(static_cast<std::size_t>(exponent) - digits.size(), '0');
    } else if (static_cast<long>(digits.size()) <= exponent) {
      text += digits;
      text += tail;
      text += 'E';
      text += std::to_string(exponent - static_cast<long>(digits.size()));
    } else {
      const auto whole = static_cast<std::size_t>(exponent);
      text.append(digits, 0, whole);
      text += '.';
      text.append(digits, whole);
      text += tail;
    }
    return text;
  }
  text += digits[0];
  if (digits.size() > 1) {
    text += '.';
    text.append(digits, 1);
  }
  text += tail;
  text += 'E';
  text += std::to_string(exponent - 1);
  return text;
}

}  // namespace

Exact::Exact(mpfr_prec_t precision) {
  static const WideRange range;
  mpfr_init2(value_, precision);
}

Exact::Exact(Exact&& other) noexcept {
  mpfr_init2(value_, mpfr_get_prec(other.value_));
  mpfr_swap(value_, other.value_);
}

Exact::~Exact() { mpfr_clear(value_); }

Exact Exact::OfExtended(calc::ExtendedBits bits) {
  Exact x(64);
  calc::ExtendedToMpfr(bits, x.value_);
  return x;
}

Exact Exact::OfDouble(double value) {
  Exact x(53);
  mpfr_set_d(x.value_, value, MPFR_RNDN);
  return x;
}

Exact Exact::OfOperation(calc::Operation operation, calc::ExtendedBits left, calc::ExtendedBits right,
                         bool* exact) {
  const Exact l = OfExtended(left), r = OfExtended(right);
  mpfr_prec_t precision = kQuotientPrecision;
  if (operation == calc::Operation::kAdd || operation == calc::Operation::kSubtract) {
    precision = SumPrecision(l.get(), r.get());
  } else if (operation == calc::Operation::kMultiply) {
    precision = 128;
  }
  Exact result(precision);
  int inexact = 0;
  switch (operation) {
    case calc::Operation::kAdd:
      inexact = mpfr_add(result.value_, l.get(), r.get(), MPFR_RNDN);
      break;
    case calc::Operation::kSubtract:
      inexact = mpfr_sub(result.value_, l.get(), r.get(), MPFR_RNDN);
      break;
    case calc::Operation::kMultiply:
      inexact = mpfr_mul(result.value_, l.get(), r.get(), MPFR_RNDN);
      break;
    case calc::Operation::kDivide:
      inexact = mpfr_div(result.value_, l.get(), r.get(), MPFR_RNDN);
      break;
  }
  *exact = inexact == 0;
  return result;
}

std::string Decimal(const Exact& value, int max_digits) {
  mpfr_srcptr x = value.get();
  if (mpfr_nan_p(x)) return "NaN";
  if (mpfr_inf_p(x)) return mpfr_signbit(x) ? "-∞" : "∞";
  if (mpfr_zero_p(x)) return mpfr_signbit(x) ? "-0" : "0";
  std::string digits;
  long exponent = 0;
  const bool long_for_sure = max_digits > 0 && FewestDigits(x) > max_digits;
  if (!long_for_sure) ExactDigits(x, digits, exponent);
  const bool cut = long_for_sure || (max_digits > 0 && static_cast<long>(digits.size()) > max_digits);
  if (cut) {
    digits = RoundedDigits(x, max_digits, exponent);
    digits.erase(digits.find_last_not_of('0') + 1);
  }
  return Positioned(mpfr_signbit(x) != 0, digits, exponent, cut);
}

std::string QuotientDecimal(calc::ExtendedBits left, calc::ExtendedBits right, int max_digits, bool* whole) {
  const Exact l = Exact::OfExtended(left), r = Exact::OfExtended(right);
  bool exact = false;
  const Exact rounded = Exact::OfOperation(calc::Operation::kDivide, left, right, &exact);
  *whole = false;
  if (!mpfr_regular_p(l.get()) || !mpfr_regular_p(r.get())) return Decimal(rounded, max_digits);
  // left / right = (zl * 2^kl) / (zr * 2^kr). Once the fraction is reduced,
  // its decimal ends exactly when the divisor's odd part is 5^f; then it is
  // zl * 2^(kl - kr + f) / 10^f.
  mpz_t zl, zr, g;
  mpz_inits(zl, zr, g, nullptr);
  const long kl = static_cast<long>(mpfr_get_z_2exp(zl, l.get()));
  long kr = static_cast<long>(mpfr_get_z_2exp(zr, r.get()));
  mpz_abs(zl, zl);
  mpz_abs(zr, zr);
  const auto twos = static_cast<long>(mpz_scan1(zr, 0));
  mpz_fdiv_q_2exp(zr, zr, static_cast<mp_bitcnt_t>(twos));
  kr += twos;
  mpz_gcd(g, zl, zr);
  mpz_divexact(zl, zl, g);
  mpz_divexact(zr, zr, g);
  long fives = 0;
  while (mpz_divisible_ui_p(zr, 5)) {
    mpz_divexact_ui(zr, zr, 5);
    ++fives;
  }
  std::string digits;
  long exponent = 0;
  const bool ends = mpz_cmp_ui(zr, 1) == 0;
  if (ends) ScaledDigits(zl, kl - kr + fives, fives, digits, exponent);
  mpz_clears(zl, zr, g, nullptr);
  if (!ends || static_cast<long>(digits.size()) > max_digits) return Decimal(rounded, max_digits);
  *whole = true;
  return Positioned(mpfr_signbit(rounded.get()) != 0, digits, exponent, false);
}

namespace {

// Bits of a difference rounded to odd: rounding it again to a double's 53
// bits (or a subnormal's fewer) gives what rounding the exact difference
// would, since it has two bits more at least.
constexpr mpfr_prec_t kOddBits = 64;

// (a - b) * 2^-ulp_exponent as the nearest double.
double ScaledDifference(mpfr_srcptr a, mpfr_srcptr b, long ulp_exponent) {
  mpfr_t difference;
  mpfr_init2(difference, kOddBits);
  // Rounded to odd: truncated, and when that dropped bits, its last bit
  // set (the next value away from zero when it was even).
  const int dropped = mpfr_sub(difference, a, b, MPFR_RNDZ);
  if (dropped != 0 && mpfr_min_prec(difference) < kOddBits) {
    if (mpfr_sgn(difference) > 0) {
      mpfr_nextabove(difference);
    } else {
      mpfr_nextbelow(difference);
    }
  }
  mpfr_mul_2si(difference, difference, -ulp_exponent, MPFR_RNDN);
  const double ulps = mpfr_get_d(difference, MPFR_RNDN);
  mpfr_clear(difference);
  return ulps;
}

double OffBy(mpfr_srcptr exact, mpfr_srcptr rounded, long ulp_exponent) {
  if (mpfr_inf_p(rounded) || mpfr_nan_p(rounded)) return std::numeric_limits<double>::quiet_NaN();
  return ScaledDifference(rounded, exact, ulp_exponent);
}

long UlpExponent(mpfr_srcptr rounded, int significand_bits, long smallest) {
  if (!mpfr_regular_p(rounded)) return smallest;
  return std::max(LeadingExponent(rounded) - significand_bits, smallest);
}

}  // namespace

double UlpsOff(const Exact& exact, calc::ExtendedBits rounded) {
  const Exact r = Exact::OfExtended(rounded);
  return OffBy(exact.get(), r.get(), UlpExponent(r.get(), 64, calc::ExtendedBits::kSubnormalUnitExponent));
}

double OperationUlpsOff(calc::Operation operation, calc::ExtendedBits left, calc::ExtendedBits right,
                        calc::ExtendedBits result) {
  const bool sum = operation == calc::Operation::kAdd || operation == calc::Operation::kSubtract;
  const auto finite = [](calc::ExtendedBits bits) { return !bits.IsInfinite() && !bits.IsNaN(); };
  if (!sum || !finite(left) || !finite(right) || !finite(result)) {
    bool exact = false;
    return UlpsOff(Exact::OfOperation(operation, left, right, &exact), result);
  }
  // result - (left + addend) = (result - near) - far, near being the term
  // whose leading bit is nearer the result's: the first difference is made
  // exactly in few bits when the result is close to one term, as it is
  // when the other is far smaller.
  const Exact r = Exact::OfExtended(result), l = Exact::OfExtended(left),
              addend = Exact::OfExtended(operation == calc::Operation::kAdd ? right : right.Negated());
  const auto distance = [&r](const Exact& term) { return std::labs(LeadingExponent(r.get()) - LeadingExponent(term.get())); };
  const bool left_nearer = distance(l) <= distance(addend);
  mpfr_srcptr near = left_nearer ? l.get() : addend.get(), far = left_nearer ? addend.get() : l.get();
  mpfr_t partial;
  mpfr_init2(partial, SumPrecision(r.get(), near));
  mpfr_sub(partial, r.get(), near, MPFR_RNDN);  // exact
  const double ulps =
      ScaledDifference(partial, far, UlpExponent(r.get(), 64, calc::ExtendedBits::kSubnormalUnitExponent));
  mpfr_clear(partial);
  return ulps;
}

double DoubleUlpsOff(calc::ExtendedBits exact, double rounded) {
  const Exact e = Exact::OfExtended(exact), r = Exact::OfDouble(rounded);
  return OffBy(e.get(), r.get(), UlpExponent(r.get(), 53, kDoubleSubnormalExponent));
}

std::string ExtendedHex(calc::ExtendedBits bits) {
  const bool negative = bits.negative();
  if (bits.IsNaN()) return "nan";
  if (bits.IsInfinite()) return negative ? "-inf" : "inf";
  if (bits.significand == 0) return negative ? "-0x0p+0" : "0x0p+0";
  // The significand as 16 hex digits, its first digit holding the integer
  // bit: value = 0xh.hhh... * 2^(exponent - 3).
  const long exponent = bits.unit_exponent() + 63 - 3;
  const std::string digits = SixteenHexDigits(static_cast<unsigned long long>(bits.significand));
  const std::size_t fraction_end = digits.find_last_not_of('0') + 1;  // a digit is not 0
  char text[48];
  std::size_t length = 0;
  const auto put = [&](std::string_view piece) {
    piece.copy(text + length, piece.size());
    length += piece.size();
  };
  put(negative ? "-0x" : "0x");
  put(std::string_view(digits).substr(0, 1));
  if (fraction_end > 1) {
    put(".");
    put(std::string_view(digits).substr(1, fraction_end - 1));
  }
  put(exponent >= 0 ? "p+" : "p");
  length = static_cast<std::size_t>(std::to_chars(text + length, text + sizeof text, exponent).ptr - text);
  return std::string(text, length);
}

std::string DoubleHex(double value) { return HexDouble(value); }

}  // namespace steps
