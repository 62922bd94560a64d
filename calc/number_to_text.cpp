#include "number_to_text.h"

#include "calc_config.h"
#include "extended_bits.h"
#include "powers_of_ten.h"

#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>

namespace calc {
namespace {

constexpr int kShownDigits = 15;
constexpr int kExactDigits = 18;

// The significant digits D (no trailing zeros, first not zero) and the
// exponent X of a positive value 0.D * 10^X.
struct Decimal {
  char digits[kExactDigits + 1];
  int count = 0;
  int exponent = 0;
};

// Splits to_chars' scientific form "d.ddde[+-]xx" into digits and exponent.
// Only the digits are kept before the "e", so a decimal point of another
// kind (the C library's, on a build without floating to_chars, follows
// LC_NUMERIC) changes nothing.
void Split(const char* begin, const char* end, Decimal& out) {
  out.count = 0;
  const char* p = begin;
  for (; p != end && *p != 'e'; ++p) {
    if (*p >= '0' && *p <= '9') out.digits[out.count++] = *p;
  }
  // p is at 'e', then a sign and two or three digits.
  const bool negative = p[1] == '-';
  int e10 = 0;
  for (p += 2; p != end; ++p) e10 = e10 * 10 + (*p - '0');
  out.exponent = (negative ? -e10 : e10) + 1;
}

void DropTrailingZeros(Decimal& d) {
  while (d.count > 1 && d.digits[d.count - 1] == '0') --d.count;
}

// Keeps the first 15 digits, one up in the last when `up`.
void KeepShown(Decimal& d, bool up) {
  if (d.count > kShownDigits) d.count = kShownDigits;
  if (up) {
    int i = d.count - 1;
    while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
    if (i >= 0) {
      ++d.digits[i];
    } else {
      d.digits[0] = '1';  // the carry ran out of the first digit
      d.count = 1;
      ++d.exponent;
    }
  }
  DropTrailingZeros(d);
}

// The digits 16 and 17 of a form, as a number 0..99 (0 when it is shorter).
int TailAfterShown(const Decimal& d) {
  const int sixteenth = d.count > kShownDigits ? d.digits[kShownDigits] - '0' : 0;
  const int seventeenth = d.count > kShownDigits + 1 ? d.digits[kShownDigits + 1] - '0' : 0;
  return sixteenth * 10 + seventeenth;
}

// Whether the 15 shown digits of a normal double can be read off its
// shortest round-trip form S, and whether they round up.
//
// S lies within half an ulp of the exact value, and half an ulp of a normal
// double is below 0.112 units of the fifteenth digit. The 15 digits round up
// exactly when the part of the exact value after them is at least 0.4995 of
// a unit (then its 18 digits round to 500 or more at the 16th). So when S's
// part after 15 digits, 0.d16d17, is at most 0.38 or at least 0.62, it
// decides; in between only the 18 exact digits do.
[[maybe_unused]] bool DecidedByShortest(const Decimal& shortest, bool& up) {
  const int tail = TailAfterShown(shortest);
  up = tail >= 62;
  return tail <= 38 || tail >= 62;
}

// The exact way, by the C++ library's conversions (the shortest round-trip
// form, and the 18 correctly rounded digits where that does not decide):
// the fallback of the fast one below.
Decimal ExactDecimal(double magnitude) {
  Decimal d;
  char buffer[32];
#if FORMULAS_HAVE_FLOAT_TO_CHARS
  if (magnitude >= std::numeric_limits<double>::min()) {
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                 std::chars_format::scientific);
    Split(buffer, r.ptr, d);
    bool up = false;
    if (DecidedByShortest(d, up)) {
      KeepShown(d, up);
      return d;
    }
  }
  // The 18 correctly rounded digits, then half up at the sixteenth.
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                               std::chars_format::scientific, kExactDigits - 1);
  const char* end = r.ptr;
#else
  // A C++ library without floating to_chars (emscripten's libc++): the C
  // library's correctly rounded 18 digits, the same digits to_chars gives.
  const int length = std::snprintf(buffer, sizeof buffer, "%.*e", kExactDigits - 1, magnitude);
  const char* end = buffer + length;
#endif
  Split(buffer, end, d);
  KeepShown(d, d.count > kShownDigits && d.digits[kShownDigits] >= '5');
  return d;
}

// The fast way. The 15 digits are floor(w) + [frac(w) >= 0.4995] for
// w = magnitude * 10^k scaled into [10^14, 10^15): the 18 correctly
// rounded digits of w * 1000 end in 500 or more (or carry into the
// fifteenth) exactly when frac(w) >= 0.4995 (at 0.4995 itself, 499.5 rounds
// to the even 500). w is found with one 64 x 64-bit multiplication by a
// power of ten held to 64 bits:
//   10^k = s * 2^p, s in [2^63, 2^64), within 2 units of s's last place
//   (a product or a reciprocal of the powers of powers_of_ten_table.h, each
//   within half a unit, then rounded once more), that is, within 2^-62
//   relatively;
//   the product with the 53-bit significand is exact, so w is within
//   2^-62 * 10^15 < 2^-12 of its value, and its fraction is known to 64
//   bits.
// When the fraction lies within 2^-10 of 0.4995 (four times the error
// bound), the digits are left to the exact way. Near an integer nothing is
// in doubt: just below I, w gives I - 1 and rounds up to I; at or just
// above, it gives I.
//   0.09000000000000001 -> w = 90000000000000.0108 -> "0.09"
//   25 -> w = 250000000000000 exactly -> "25"
class PowersOfTen {
 public:
  // 10^k for the k that scale any double into [10^14, 10^15), 10^-294 for
  // the largest to 10^338 for the smallest subnormal, and a few more.
  static constexpr int kLowest = -300;
  static constexpr int kHighest = 345;

  struct Power {
    std::uint64_t significand;
    int exponent;
  };

  PowersOfTen() {
    for (int k = 0; k <= kHighest; ++k) powers_[Index(k)] = Positive(k);
    for (int k = 1; k <= -kLowest; ++k) powers_[Index(-k)] = Reciprocal(powers_[Index(k)]);
  }

  const Power& Get(int k) const { return powers_[Index(k)]; }

 private:
  static std::size_t Index(int k) { return static_cast<std::size_t>(k - kLowest); }

  static Power Unpack(ExtendedBits bits) {
    return {bits.significand, bits.unit_exponent()};
  }

  // 10^k = 10^(k mod 32) * 10^(32 * (k div 32)), the product rounded to 64 bits.
  static Power Positive(int k) {
    const Power units = Unpack(PowerOfTenBits(PowerGroup::kUnits, k % 32));
    if (k < 32) return units;
    const Power tens = Unpack(PowerOfTenBits(PowerGroup::kThirtyTwos, k / 32));
    const unsigned __int128 product = static_cast<unsigned __int128>(units.significand) * tens.significand;
    return Normalized(product, units.exponent + tens.exponent);
  }

  // 10^-k = 2^127 / s * 2^(-127 - p), rounded to 64 bits.
  static Power Reciprocal(const Power& power) {
    const unsigned __int128 top = static_cast<unsigned __int128>(1) << 127;
    unsigned __int128 quotient = top / power.significand;
    const unsigned __int128 rest = top % power.significand;
    if (rest >= power.significand - rest) ++quotient;  // nearest
    return Normalized(quotient, -127 - power.exponent);
  }

  // A product or quotient rounded to its 64 leading bits.
  static Power Normalized(unsigned __int128 value, int exponent) {
    const int shift = 64 - std::countl_zero(static_cast<std::uint64_t>(value >> 64));
    if (shift <= 0) {
      const int left = std::countl_zero(static_cast<std::uint64_t>(value));
      return {static_cast<std::uint64_t>(value) << left, exponent - left};
    }
    unsigned __int128 rounded = (value + (static_cast<unsigned __int128>(1) << (shift - 1))) >> shift;
    int scale = exponent + shift;
    if (rounded >> 64) {  // rounding carried into a 65th bit
      rounded >>= 1;
      ++scale;
    }
    return {static_cast<std::uint64_t>(rounded), scale};
  }

  std::array<Power, kHighest - kLowest + 1> powers_;
};

// Made when the program starts (a few microseconds), so that no call
// checks whether it has been made. It needs nothing but the constant
// powers_of_ten_table.h.
const PowersOfTen kPowersOfTen;

constexpr std::uint64_t kSmallest15 = 100000000000000ULL;  // 10^14
constexpr std::uint64_t kMargin = std::uint64_t{1} << 54;  // 2^-10 in the fraction's 64 bits
// 0.4995 * 2^64, rounded up: a fraction at or above it rounds the digits up.
constexpr std::uint64_t kUpFrom =
    static_cast<std::uint64_t>(((static_cast<unsigned __int128>(4995) << 64) + 9999) / 10000);

// w = significand * 2^exponent * 10^k as its integer part and its fraction
// to 64 bits; false when w does not fit 64 bits or k is out of the table.
[[gnu::always_inline]] inline bool Scaled(std::uint64_t significand, int exponent, int k, std::uint64_t& whole,
                                          std::uint64_t& fraction) {
  if (k < PowersOfTen::kLowest || k > PowersOfTen::kHighest) return false;
  const PowersOfTen::Power& power = kPowersOfTen.Get(k);
  const unsigned __int128 product = static_cast<unsigned __int128>(significand) * power.significand;
  const int point = -(exponent + power.exponent);  // binary digits after the point
  if (point <= 0 || point >= 128) return false;
  const unsigned __int128 integer = product >> point;
  if (integer >> 64) return false;
  whole = static_cast<std::uint64_t>(integer);
  fraction = point >= 64 ? static_cast<std::uint64_t>(product << (128 - point) >> 64)
                         : static_cast<std::uint64_t>(product << (64 - point));
  return true;
}

// The 15-digit number's digits, its trailing zeros left off.
void WriteDigits(std::uint64_t number, Decimal& d) {
  int count = kShownDigits;
  // Zeros off in steps of 8, 4, 2 and 1: each a multiplication, not a loop
  // over characters.
  if (number % 100000000 == 0) number /= 100000000, count -= 8;
  if (number % 10000 == 0) number /= 10000, count -= 4;
  if (number % 100 == 0) number /= 100, count -= 2;
  if (number % 10 == 0) number /= 10, count -= 1;
  static constexpr char kPairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  int at = count;
  while (number >= 100) {
    const auto pair = static_cast<std::size_t>(number % 100) * 2;
    number /= 100;
    d.digits[--at] = kPairs[pair + 1];
    d.digits[--at] = kPairs[pair];
  }
  if (number >= 10) {
    const auto pair = static_cast<std::size_t>(number) * 2;
    d.digits[--at] = kPairs[pair + 1];
    d.digits[--at] = kPairs[pair];
  } else {
    d.digits[--at] = static_cast<char>('0' + number);
  }
  d.count = count;
}

bool FastDecimal(double magnitude, Decimal& d) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &magnitude, sizeof bits);
  const int biased = static_cast<int>(bits >> 52);
  const std::uint64_t fraction_bits = bits & ((std::uint64_t{1} << 52) - 1);
  // magnitude = significand * 2^exponent, subnormals included.
  const std::uint64_t significand = biased == 0 ? fraction_bits : fraction_bits | (std::uint64_t{1} << 52);
  const int exponent = biased == 0 ? -1074 : biased - 1075;
  // floor(log10(magnitude)) is q or q + 1, from the leading bit's place
  // (78913 / 2^18 is log10(2) to 6 digits; the shift floors negative
  // products too).
  const int leading = exponent + 63 - std::countl_zero(significand);
  const int q = (leading * 78913) >> 18;
  int k = 14 - q;
  std::uint64_t whole = 0, fraction = 0;
  if (!Scaled(significand, exponent, k, whole, fraction)) return false;
  if (whole >= 10 * kSmallest15) {
    --k;
    if (!Scaled(significand, exponent, k, whole, fraction)) return false;
  }
  if (whole < kSmallest15 || whole >= 10 * kSmallest15) return false;
  const std::uint64_t distance = fraction > kUpFrom ? fraction - kUpFrom : kUpFrom - fraction;
  if (distance < kMargin) return false;
  whole += fraction >= kUpFrom ? 1 : 0;
  d.exponent = 15 - k;
  if (whole == 10 * kSmallest15) {  // 999...9 + 1: the carry ran out of the first digit
    d.digits[0] = '1';
    d.count = 1;
    ++d.exponent;
    return true;
  }
  WriteDigits(whole, d);
  return true;
}


// Writes at a caller's buffer of kNumberTextCapacity bytes: the longest
// texts, "-0." + three zeros + 15 digits, or "-d" + separator (at most 4
// bytes) + 14 digits + "E-324", fit with room to spare.
class Text {
 public:
  explicit Text(char* out) : end_(out) {}
  // Texts here are a few bytes long: plain loops, no calls.
  void Add(char c) { *end_++ = c; }
  void Add(std::string_view s) {
    for (const char c : s) *end_++ = c;
  }
  void AddZeros(std::size_t n) {
    for (; n > 0; --n) *end_++ = '0';
  }
  // An exponent, -324 to 308.
  void AddInteger(int value) {
    if (value < 0) {
      Add('-');
      value = -value;
    }
    if (value >= 100) Add(static_cast<char>('0' + value / 100));
    if (value >= 10) Add(static_cast<char>('0' + value / 10 % 10));
    Add(static_cast<char>('0' + value % 10));
  }
  char* end() const { return end_; }

 private:
  char* end_;
};

void AddFixed(Text& out, const Decimal& d, std::string_view separator) {
  const std::string_view digits(d.digits, static_cast<std::size_t>(d.count));
  if (d.exponent <= 0) {
    out.Add('0');
    out.Add(separator);
    out.AddZeros(static_cast<std::size_t>(-d.exponent));
    out.Add(digits);
    return;
  }
  const auto whole = static_cast<std::size_t>(d.exponent);
  if (digits.size() <= whole) {
    out.Add(digits);
    out.AddZeros(whole - digits.size());
    return;
  }
  out.Add(digits.substr(0, whole));
  out.Add(separator);
  out.Add(digits.substr(whole));
}

void AddScientific(Text& out, const Decimal& d, std::string_view separator) {
  out.Add(d.digits[0]);
  if (d.count > 1) {
    out.Add(separator);
    out.Add(std::string_view(d.digits + 1, static_cast<std::size_t>(d.count - 1)));
  }
  out.Add('E');
  out.AddInteger(d.exponent - 1);
}

char* Format(bool negative, const Decimal& d, const DecimalSeparator& separator, char* at) {
  Text out(at);
  if (negative) out.Add('-');
  if (d.exponent >= -3 && d.exponent <= 15) {
    AddFixed(out, d, separator.text());
  } else {
    AddScientific(out, d, separator.text());
  }
  return out.end();
}

}  // namespace

char* NumberToChars(double value, const DecimalSeparator& separator, char* out) {
  if (value == 0) {
    *out = '0';
    return out + 1;
  }
  // Built in place: a copy of the small struct just written stalls on its
  // own stores, which costs as much as the digits.
  Decimal d;
  const double magnitude = std::fabs(value);
  if (!FastDecimal(magnitude, d)) d = ExactDecimal(magnitude);
  return Format(std::signbit(value), d, separator, out);
}

std::string NumberToText(double value, const DecimalSeparator& separator) {
  char text[kNumberTextCapacity];
  return std::string(text, NumberToChars(value, separator, text));
}

}  // namespace calc
