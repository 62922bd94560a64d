/*
 * Converts between decimal text and binary floating point in both directions, as a model to
 * compare results with. Reading builds the mantissa digit by digit in rounded extended arithmetic,
 * then scales it by cached powers of ten, so its rounding errors depend on the order of the steps.
 * Showing works the other way round: it takes 18 digits from an exact integer quotient, cuts them
 * to 15, and only then lays out the text.
 */
#include "model/decimal.h"

#include <array>
#include <cstddef>
#include <map>
#include <utility>

namespace model {
namespace {

constexpr long kExponentLimit = 500;
constexpr long kUnderflowScale = -5120;

mpz_class TenTo(long k) {
  mpz_class r;
  mpz_ui_pow_ui(r.get_mpz_t(), 10, static_cast<unsigned long>(k));
  return r;
}

// Each nonzero part of |n| costs one rounding, so the order of the parts, smallest first, affects
// the last bits. For n = 1000 the parts are 8, 480 and 512.
Binary Scale(Binary v, long n, bool& overflow) {
  const bool up = n > 0;
  const long m = up ? n : -n;
  for (const long k : {m % 32, 32 * ((m / 32) % 16), 512 * (m / 512)}) {
    if (k == 0) continue;
    v = up ? Multiply(kExtended, v, PowerOfTen(k)) : Divide(kExtended, v, PowerOfTen(k));
    if (v.infinite) {
      overflow = true;
      return v;
    }
  }
  return v;
}

}  // namespace

Binary PowerOfTen(long k) {
  static std::map<long, Binary> cache;
  const auto found = cache.find(k);
  if (found != cache.end()) return found->second;
  return cache[k] = Round(kExtended, false, TenTo(k), 1, 0);
}

// The largest exponent that reads whole is 4999: 499 still admits a digit, while 5000 stops at 500
// and leaves its last zero. Leading zeros don't count towards the limit.
long ReadExponent(std::string_view digits, bool& left_over) {
  long value = 0;
  std::size_t i = 0;
  while (i < digits.size() && value < kExponentLimit) value = value * 10 + (digits[i++] - '0');
  left_over = i < digits.size();
  return value;
}

TextValue ReadNumber(const TextParts& parts) {
  TextValue result;
  bool left_over = false;
  const long magnitude = ReadExponent(parts.exponent_digits, left_over);
  if (left_over) {
    result.outcome = TextOutcome::kLeftOverDigit;
    return result;
  }
  static const Binary ten = FromInteger(kExtended, 10);
  static const auto digit_values = [] {
    std::array<Binary, 10> values;
    for (int i = 0; i < 10; ++i) values[static_cast<std::size_t>(i)] = FromInteger(kExtended, i);
    return values;
  }();
  Binary v;  // +0
  for (const char c : parts.digits) {
    v = Add(kExtended, Multiply(kExtended, v, ten), digit_values[static_cast<std::size_t>(c - '0')]);
    if (v.infinite) break;  // stays out of range whatever follows
  }
  // For 12.5 with exponent 3 the digits give 125 and n = 3 - 1 = 2, so the result is 125 * 10^2.
  const long n = (parts.exponent_negative ? -magnitude : magnitude) - parts.fraction_digits;
  bool overflow = v.infinite;
  // A zero mantissa skips scaling, so it stays zero under any exponent. The cutoff looks at n
  // alone and keeps the largest divisor in Scale at 10^4608.
  if (!overflow && !v.IsZero() && n != 0) {
    v = n <= kUnderflowScale ? Binary{} : Scale(v, n, overflow);
  }
  if (overflow) {
    result.outcome = TextOutcome::kOutOfRange;
    return result;
  }
  result.value = parts.negative ? Negate(v) : v;
  return result;
}

namespace {

// The 18 significant digits of x > 0, rounded to nearest with ties to even,
// and the decimal exponent X with x ~= 0.d1d2...d18 * 10^X.
void EighteenDigits(const Binary& x, mpz_class& digits, long& exponent) {
  mpz_class num;
  long exp2 = 0;
  Exact(x, num, exp2);
  // x = num * 2^exp2. Estimate X from the binary magnitude, then correct.
  long X = static_cast<long>(static_cast<double>(static_cast<long>(mpz_sizeinbase(num.get_mpz_t(), 2)) + exp2) *
                             0.30102999566398120);
  const mpz_class low = TenTo(17), high = TenTo(18);
  // The estimate may be off, so X moves until q has exactly 18 digits. For x = 1 it starts at 0, q
  // is 10^18, and X becomes 1. A zero x would never leave this loop; ShownText returns before
  // that.
  for (;;) {
    // q = x * 10^(18 - X), exactly as a quotient.
    const long k = 18 - X;
    mpz_class n = num, d = 1;
    if (exp2 >= 0) n <<= static_cast<mp_bitcnt_t>(exp2); else d <<= static_cast<mp_bitcnt_t>(-exp2);
    if (k >= 0) n *= TenTo(k); else d *= TenTo(-k);
    mpz_class q, r;
    mpz_fdiv_qr(q.get_mpz_t(), r.get_mpz_t(), n.get_mpz_t(), d.get_mpz_t());
    if (q >= high) {
      ++X;
      continue;
    }
    if (q < low) {
      --X;
      continue;
    }
    // Comparing twice the remainder with the divisor finds the tie exactly, without a fraction.
    const int half = cmp(2 * r, d);
    if (half > 0 || (half == 0 && mpz_odd_p(q.get_mpz_t()))) ++q;
    // Eighteen nines rounded up carry into a nineteenth digit.
    if (q == high) {
      q = low;
      ++X;
    }
    digits = q;
    exponent = X;
    return;
  }
}

}  // namespace

std::string ShownText(double value, std::string_view separator) { return ShownText(FromDouble(value), separator); }

std::string ShownText(const Binary& x, std::string_view separator) {
  if (x.IsZero()) return "0";
  if (x.infinite) return x.negative ? "-inf" : "inf";
  const bool negative = x.negative;
  Binary magnitude = x;
  magnitude.negative = false;
  mpz_class n18;
  long X = 0;
  EighteenDigits(magnitude, n18, X);
  // Half up at the sixteenth digit: keep 15.
  mpz_class d15 = n18 / 1000;
  // This second rounding sees the already rounded digits: a tail of 4996 after the fifteenth digit
  // has become 500 and goes up, though rounding once would drop it.
  if (n18 % 1000 >= 500) ++d15;
  if (d15 == TenTo(15)) {
    d15 = TenTo(14);
    ++X;
  }
  std::string D = d15.get_str();
  while (D.size() > 1 && D.back() == '0') D.pop_back();
  std::string out = negative ? "-" : "";
  const long count = static_cast<long>(D.size());
  if (X >= -3 && X <= 15) {
    // X = -2 with digits 123 gives 0.00123.
    if (X <= 0) return out + "0" + std::string(separator) + std::string(static_cast<std::size_t>(-X), '0') + D;
    if (count <= X) return out + D + std::string(static_cast<std::size_t>(X - count), '0');
    return out + D.substr(0, static_cast<std::size_t>(X)) + std::string(separator) +
           D.substr(static_cast<std::size_t>(X));
  }
  out += D[0];
  if (count > 1) out += std::string(separator) + D.substr(1);
  // X counts from 0.d1d2, but here one digit stands before the separator, hence X - 1: 10^15 has X
  // = 16 and shows as 1E15.
  return out + "E" + std::to_string(X - 1);
}

}  // namespace model
