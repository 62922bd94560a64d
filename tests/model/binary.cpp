#include "model/binary.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <sstream>

namespace model {
namespace {

long BitLength(const mpz_class& n) { return n == 0 ? 0 : static_cast<long>(mpz_sizeinbase(n.get_mpz_t(), 2)); }

mpz_class Shifted(const mpz_class& n, long bits) {  // n * 2^bits, bits >= 0
  mpz_class r;
  mpz_mul_2exp(r.get_mpz_t(), n.get_mpz_t(), static_cast<mp_bitcnt_t>(bits));
  return r;
}

std::uint64_t ToU64(const mpz_class& n) {
  std::uint64_t v = 0;
  mpz_export(&v, nullptr, -1, sizeof v, 0, 0, n.get_mpz_t());
  return v;
}

mpz_class FromU64(std::uint64_t v) {
  mpz_class n;
  mpz_import(n.get_mpz_t(), 1, -1, sizeof v, 0, 0, &v);
  return n;
}

Binary Infinite(bool negative) {
  Binary b;
  b.negative = negative;
  b.infinite = true;
  return b;
}

}  // namespace

Binary Round(const Format& format, bool negative, const mpz_class& num, const mpz_class& den, long exp2) {
  Binary result;
  result.negative = negative;
  if (num == 0) return result;
  // The unit (last place) exponent e: the value has `precision` bits above
  // it, or e is the subnormal one. value / 2^e = num * 2^(exp2 - e) / den.
  // Its integer part has about BitLength(num) - BitLength(den) + exp2 - e bits.
  const long magnitude = BitLength(num) - BitLength(den) + exp2;  // value in [2^(m-1), 2^(m+1))
  long e = magnitude - format.precision;
  mpz_class q, r, scaled_num, scaled_den;
  for (;;) {
    if (e < format.min_unit_exponent) e = format.min_unit_exponent;
    const long shift = exp2 - e;
    scaled_num = shift >= 0 ? Shifted(num, shift) : num;
    scaled_den = shift >= 0 ? den : Shifted(den, -shift);
    mpz_fdiv_qr(q.get_mpz_t(), r.get_mpz_t(), scaled_num.get_mpz_t(), scaled_den.get_mpz_t());
    if (BitLength(q) > format.precision) {
      ++e;  // one bit too many: the estimate was low
      continue;
    }
    if (BitLength(q) < format.precision && e > format.min_unit_exponent) {
      --e;  // one bit short, and not subnormal
      continue;
    }
    break;
  }
  // To nearest, ties to even.
  const int half = cmp(2 * r, scaled_den);
  if (half > 0 || (half == 0 && mpz_odd_p(q.get_mpz_t()))) ++q;
  if (BitLength(q) > format.precision) {  // the carry made it a power of two
    q >>= 1;
    ++e;
  }
  if (q != 0 && e + BitLength(q) > format.overflow_exponent) return Infinite(negative);
  result.significand = ToU64(q);
  result.exponent = q == 0 ? 0 : e;
  return result;
}

void Exact(const Binary& x, mpz_class& num, long& exp2) {
  num = FromU64(x.significand);
  exp2 = x.exponent;
}

namespace {

// The signed exact sum of a and b (b's sign flipped when `subtract`).
Binary AddSigned(const Format& format, const Binary& a, const Binary& b, bool subtract) {
  const bool b_negative = b.negative != subtract;
  if (a.infinite) return a;
  if (b.infinite) return Infinite(b_negative);
  if (a.IsZero() && b.IsZero()) {
    // Round to nearest: -0 + -0 is -0, every other sum of zeros +0.
    Binary zero;
    zero.negative = a.negative && b_negative;
    return zero;
  }
  // An operand below a quarter of the other's unit cannot move the rounded
  // sum off the other (not even at a power of two, where the unit below is
  // half as large), so the far smaller one is dropped; this keeps long
  // mantissas cheap.
  const auto top = [](const Binary& x) {
    return x.exponent + static_cast<long>(std::bit_width(x.significand));
  };
  const auto unit = [&format, &top](const Binary& x) {
    return std::max(top(x) - format.precision, format.min_unit_exponent);
  };
  if (!a.IsZero() && !b.IsZero()) {
    if (top(b) <= unit(a) - 2) return Convert(format, a);
    if (top(a) <= unit(b) - 2) return Convert(format, b_negative == b.negative ? b : Negate(b));
  }
  const long e = std::min(a.IsZero() ? b.exponent : a.exponent, b.IsZero() ? a.exponent : b.exponent);
  mpz_class sa = Shifted(FromU64(a.significand), a.IsZero() ? 0 : a.exponent - e);
  mpz_class sb = Shifted(FromU64(b.significand), b.IsZero() ? 0 : b.exponent - e);
  if (a.negative) sa = -sa;
  if (b_negative) sb = -sb;
  const mpz_class sum = sa + sb;
  if (sum == 0) return Binary{};  // an exact zero difference is +0
  return Round(format, sum < 0, abs(sum), 1, e);
}

}  // namespace

Binary Add(const Format& format, const Binary& a, const Binary& b) { return AddSigned(format, a, b, false); }

Binary Subtract(const Format& format, const Binary& a, const Binary& b) { return AddSigned(format, a, b, true); }

Binary Multiply(const Format& format, const Binary& a, const Binary& b) {
  const bool negative = a.negative != b.negative;
  if (a.infinite || b.infinite) return Infinite(negative);
  return Round(format, negative, FromU64(a.significand) * FromU64(b.significand), 1, a.exponent + b.exponent);
}

Binary Divide(const Format& format, const Binary& a, const Binary& b) {
  const bool negative = a.negative != b.negative;
  if (a.infinite) return Infinite(negative);
  return Round(format, negative, FromU64(a.significand), FromU64(b.significand), a.exponent - b.exponent);
}

Binary Negate(const Binary& x) {
  Binary r = x;
  r.negative = !r.negative;
  return r;
}

Binary FromDouble(double d) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &d, sizeof d);
  const bool negative = (bits >> 63) != 0;
  const auto biased = static_cast<long>((bits >> 52) & 0x7FF);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  if (biased == 0x7FF) return Infinite(negative);  // the program has no NaN
  Binary x;
  x.negative = negative;
  if (biased == 0) {
    x.significand = fraction;
    x.exponent = fraction == 0 ? 0 : -1074;
  } else {
    x.significand = fraction | (std::uint64_t{1} << 52);
    x.exponent = biased - 1075;
  }
  return x;
}

Binary Convert(const Format& format, const Binary& x) {
  if (x.infinite) return x;
  if (x.IsZero()) return x;
  return Round(format, x.negative, FromU64(x.significand), 1, x.exponent);
}

Binary FromInteger(const Format& format, const mpz_class& n) { return Round(format, n < 0, abs(n), 1, 0); }

double ToDouble(const Binary& x) {
  if (x.infinite) return x.negative ? -HUGE_VAL : HUGE_VAL;
  const double magnitude = std::ldexp(static_cast<double>(x.significand), static_cast<int>(x.exponent));
  return x.negative ? -magnitude : magnitude;
}

calc::ExtendedBits ToExtendedBits(const Binary& x) {
  calc::ExtendedBits bits;
  const std::uint16_t sign = x.negative ? 0x8000 : 0;
  if (x.infinite) {
    bits.significand = std::uint64_t{1} << 63;
    bits.sign_exponent = static_cast<std::uint16_t>(sign | 0x7FFF);
  } else if (x.IsZero() || x.significand < (std::uint64_t{1} << 63)) {
    bits.significand = x.significand;  // zero or subnormal: biased exponent 0
    bits.sign_exponent = sign;
  } else {
    // The integer bit's exponent is exponent + 63, biased by 16383.
    bits.significand = x.significand;
    bits.sign_exponent = static_cast<std::uint16_t>(sign | (x.exponent + 63 + 16383));
  }
  return bits;
}

std::string Describe(const Binary& x) {
  std::ostringstream s;
  if (x.negative) s << '-';
  if (x.infinite) {
    s << "inf";
  } else {
    s << "0x" << std::hex << x.significand << std::dec << "p" << x.exponent;
  }
  return s.str();
}

}  // namespace model
