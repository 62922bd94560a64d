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

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace calc {
namespace {

constexpr int kShownDigits = 15;
constexpr int kExactDigits = 18;

// The significant digits D (no trailing zeros, first not zero) and the
// exponent X of a positive value 0.D * 10^X, by the exact way below. Once
// kept to 15, the places after `count` hold zeros.
struct Decimal {
  char digits[32] = {};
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
  std::memset(d.digits + d.count, '0', static_cast<std::size_t>(kShownDigits - d.count));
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
//   the product with the significand is exact, so w is within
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
  // the largest to 10^338 for the smallest subnormal, and 10^-323 to 10^308,
  // the powers of ten that fall between the smallest and largest doubles.
  static constexpr int kLowest = -323;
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

// floor(log10(2^e)) for the leading bit's place e of any double,
// -1074..1023: 78913 / 2^18 is log10(2) to 6 digits, close enough for
// every e there (the shift floors negative products too).
constexpr int FloorLog10OfPowerOfTwo(int e) { return (e * 78913) >> 18; }

// w = m * 2^e * 10^k, m's leading bit at 63, as its integer part and its
// fraction to 64 bits.
struct Scaled {
  std::uint64_t whole;
  std::uint64_t fraction;
};

// For the k that puts w in [10^14, 10^15), the product m * s lies in
// [2^126, 2^128), so the point falls 77 to 81 bits from its end. m is moved
// right by the point's distance from 72 (5 to 9 places, and m has 11 or more
// zeros at its end), which leaves the point at 72 whatever k is: the whole
// part is the top word's first 56 bits, with no shift by a variable amount.
constexpr int kFixedPoint = 72;

[[gnu::always_inline]] inline Scaled ScaledBy(std::uint64_t m, int e, const PowersOfTen::Power& power) {
  const int point = -(e + power.exponent);
  const unsigned __int128 product = static_cast<unsigned __int128>(m >> (point - kFixedPoint)) * power.significand;
  const auto high = static_cast<std::uint64_t>(product >> 64), low = static_cast<std::uint64_t>(product);
  return {high >> (kFixedPoint - 64), high << (128 - kFixedPoint) | low >> (kFixedPoint - 64)};
}

// Up to 16 characters held in one 128-bit word, the first in its lowest
// byte: written with one store whatever the byte order, and moved along by
// shifts, so that no text is read back from memory it was just stored in.
using Characters = unsigned __int128;

void Store(char* at, Characters c) {
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(at, &c, sizeof c);
  } else {
    for (int i = 0; i < 16; ++i, c >>= 8) at[i] = static_cast<char>(c);
  }
}

Characters Load(const char* at) {
  Characters c = 0;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(&c, at, sizeof c);
  } else {
    for (int i = 15; i >= 0; --i) c = c << 8 | static_cast<unsigned char>(at[i]);
  }
  return c;
}

// The 15 shown digits as characters, the first in the lowest byte and zeros
// after the last of `count`, and the exponent X of 0.D * 10^X.
struct Shown {
  Characters digits;
  int count;
  int exponent;
};

// The exact way's digits as shown digits (KeepShown leaves zeros after them).
[[gnu::noinline, gnu::cold]] Shown ExactShown(double magnitude) {
  const Decimal d = ExactDecimal(magnitude);
  return {Load(d.digits), d.count, d.exponent};
}

#if defined(__SSE2__) && !defined(FORMULAS_NUMBER_TO_TEXT_WORDS)
// x / 10^3, x / 10^2, x / 10 and x for 0 <= x < 10^4, each from 4x in a
// 16-bit lane by two high halves of products, (4x * a >> 16) * b >> 16,
// one pair of constants a, b for each power.
struct FourthsOfTenThousand {
  std::uint16_t scale[4];
  std::uint16_t shift[4];
};
constexpr FourthsOfTenThousand kQuarters = {{8389, 5243, 13108, 32768}, {1 << 7, 1 << 11, 1 << 13, 1 << 15}};

constexpr bool QuartersAreExact() {
  constexpr int kPowers[4] = {1000, 100, 10, 1};
  for (int x = 0; x < 10000; ++x) {
    for (int i = 0; i < 4; ++i) {
      const unsigned scaled = (static_cast<unsigned>(x) * 4 * kQuarters.scale[i]) >> 16;
      if (((scaled * kQuarters.shift[i]) >> 16) != static_cast<unsigned>(x / kPowers[i])) return false;
    }
  }
  return true;
}
static_assert(QuartersAreExact());

// The four digits of each group of 0..9999 held four times over in the
// lanes of `groups` (times 4), one digit a lane: the quotients by 10^3,
// 10^2, 10 and 1, each less ten times the quotient in the lane before it.
__m128i DigitsOfGroups(__m128i groups) {
  const __m128i scale = _mm_set_epi16(static_cast<short>(kQuarters.scale[3]), static_cast<short>(kQuarters.scale[2]),
                                      static_cast<short>(kQuarters.scale[1]), static_cast<short>(kQuarters.scale[0]),
                                      static_cast<short>(kQuarters.scale[3]), static_cast<short>(kQuarters.scale[2]),
                                      static_cast<short>(kQuarters.scale[1]), static_cast<short>(kQuarters.scale[0]));
  const __m128i shift = _mm_set_epi16(static_cast<short>(kQuarters.shift[3]), static_cast<short>(kQuarters.shift[2]),
                                      static_cast<short>(kQuarters.shift[1]), static_cast<short>(kQuarters.shift[0]),
                                      static_cast<short>(kQuarters.shift[3]), static_cast<short>(kQuarters.shift[2]),
                                      static_cast<short>(kQuarters.shift[1]), static_cast<short>(kQuarters.shift[0]));
  const __m128i quotients = _mm_mulhi_epu16(_mm_mulhi_epu16(groups, scale), shift);
  const __m128i tens = _mm_mullo_epi16(quotients, _mm_set1_epi16(10));
  return _mm_sub_epi16(quotients, _mm_slli_epi64(tens, 16));
}

// The 15 digits of 10^14 <= number < 10^15, counted without their trailing
// zeros, made in the lanes of SSE2 registers: the number split into four
// groups of four digits (the first with a leading zero) by three
// divisions that do not wait for each other, each group copied into four
// 16-bit lanes, and all sixteen digits made at once.
[[gnu::always_inline]] inline Shown ShownDigits(std::uint64_t number, int exponent) {
  const std::uint64_t first_eleven = number / 10000, first_seven = number / 100000000,
                      first_three = number / 1000000000000;
  // The groups in the 16-bit lanes of one word, in order, times 4.
  const std::uint64_t groups = (first_three | (first_seven - first_three * 10000) << 16 |
                                (first_eleven - first_seven * 10000) << 32 | (number - first_eleven * 10000) << 48)
                               << 2;
  __m128i v = _mm_cvtsi64_si128(static_cast<long long>(groups));
  v = _mm_unpacklo_epi16(v, v);
  const __m128i first = DigitsOfGroups(_mm_unpacklo_epi32(v, v));
  const __m128i last = DigitsOfGroups(_mm_unpackhi_epi32(v, v));
  v = _mm_srli_si128(_mm_packus_epi16(first, last), 1);  // the leading zero off; a zero comes in at the end
  // One bit for each of the 15 places whose digit is not zero: the last of
  // them counts the digits. The first digit is never zero; its bit is set
  // anyway, so that the count needs no test for an empty mask.
  const auto nonzero = (~static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_setzero_si128()))) & 0x7FFFu) | 1u;
  v = _mm_add_epi8(v, _mm_set1_epi8('0'));
  const auto low = static_cast<std::uint64_t>(_mm_cvtsi128_si64(v));
  const auto high = static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_srli_si128(v, 8)));
  return {static_cast<Characters>(high) << 64 | low, static_cast<int>(std::bit_width(nonzero)), exponent};
}
#else
// Eight decimal digits of x < 10^8 as their values 0..9 in eight bytes, the
// first in the lowest. Each step splits every lane of the word at once:
// 4 + 4 digits by a division, then 2 + 2 in each 32-bit lane
// (y / 100 = y * 10486 >> 20 for y < 10^4), then 1 + 1 in each 16-bit lane
// (z / 10 = z * 103 >> 10 for z < 100).
std::uint64_t EightDigits(std::uint32_t x) {
  std::uint64_t v = (x / 10000) | (static_cast<std::uint64_t>(x % 10000) << 32);
  const std::uint64_t hundreds = ((v * 10486) >> 20) & 0x0000'007F'0000'007FULL;
  v = (v << 16) - hundreds * ((100 << 16) - 1);
  const std::uint64_t tens = ((v * 103) >> 10) & 0x000F'000F'000F'000FULL;
  return (v << 8) - tens * ((10 << 8) - 1);
}

// The trailing zeros of eight digit values (the last digit is the highest
// byte), 8 when all are zero.
int TrailingZeroDigits(std::uint64_t digits) { return digits == 0 ? 8 : std::countl_zero(digits) / 8; }

// The 15 digits of 10^14 <= number < 10^15, counted without their trailing
// zeros, in two 64-bit words: the first seven from eight with a leading
// zero, then the last eight.
[[gnu::always_inline]] inline Shown ShownDigits(std::uint64_t number, int exponent) {
  const std::uint64_t first = EightDigits(static_cast<std::uint32_t>(number / 100000000));
  const std::uint64_t last = EightDigits(static_cast<std::uint32_t>(number % 100000000));
  const int zeros = last == 0 ? 8 + TrailingZeroDigits(first) : TrailingZeroDigits(last);
  const std::uint64_t low = (first >> 8 | last << 56) + 0x3030'3030'3030'3030ULL;
  const std::uint64_t high = (last >> 8) + 0x0030'3030'3030'3030ULL;
  return {static_cast<Characters>(high) << 64 | low, kShownDigits - zeros, exponent};
}
#endif

// The digits by the fast way, or false where only the exact way decides.
[[gnu::always_inline]] inline bool FastShown(double magnitude, Shown& shown) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &magnitude, sizeof bits);
  const int biased = static_cast<int>(bits >> 52);
  const std::uint64_t fraction_bits = bits & ((std::uint64_t{1} << 52) - 1);
  // magnitude = m * 2^e with m's leading bit at 63, subnormals included.
  const std::uint64_t significand = biased == 0 ? fraction_bits : fraction_bits | (std::uint64_t{1} << 52);
  const int zeros = std::countl_zero(significand);
  const std::uint64_t m = significand << zeros;
  const int e = (biased == 0 ? -1074 : biased - 1075) - zeros;
  // 2^(e + 63) <= magnitude < 2^(e + 64), so 10^q <= magnitude < 10^(q + 2)
  // for q = floor(log10(2^(e + 63))): w for k = 14 - q lies in
  // [10^14, 10^16), and in [10^14, 10^15) unless magnitude >= 10^(q + 1).
  // That can only be where 10^(q + 1) falls inside the same binary power,
  // that is, where its 64-bit significand has m's exponent e, and then the
  // significands compare. Where the table's 10^(q + 1) is off by its last
  // bits, a magnitude that close to it gets the other k, and its w falls
  // out of [10^14, 10^15) and to the exact way.
  // The three powers are read at once and one of two kept, not read after
  // the comparison.
  const int q = FloorLog10OfPowerOfTwo(e + 63);
  static_assert(14 - FloorLog10OfPowerOfTwo(-1074) <= PowersOfTen::kHighest);
  static_assert(13 - FloorLog10OfPowerOfTwo(1023) >= PowersOfTen::kLowest);
  static_assert(FloorLog10OfPowerOfTwo(-1074) + 1 >= PowersOfTen::kLowest);
  const PowersOfTen::Power& next = kPowersOfTen.Get(q + 1);
  const PowersOfTen::Power& below = kPowersOfTen.Get(14 - q);
  const PowersOfTen::Power& at_or_above = kPowersOfTen.Get(13 - q);
  const bool above = (next.exponent == e) & (m >= next.significand);
  const PowersOfTen::Power power = {above ? at_or_above.significand : below.significand,
                                    above ? at_or_above.exponent : below.exponent};
  const int k = 14 - q - static_cast<int>(above);
  const auto [whole, fraction] = ScaledBy(m, e, power);
  // |fraction - kUpFrom| < kMargin, in one comparison that wraps around
  // (two, with a branch on their order, cost a misprediction every other
  // random value).
  if (fraction - kUpFrom + kMargin < 2 * kMargin) return false;
  std::uint64_t number = whole + (fraction >= kUpFrom ? 1 : 0);
  // number in [10^14, 10^15], or the other k was due. 10^15 is 999...9
  // carried out of the first digit, or a w of 10^15 with a fraction below
  // 0.4995 (a magnitude within 2^-62 above 10^(q + 1), taken for below it),
  // which shows as the same 1 at the next exponent. Checked on the sum
  // rather than on `whole`, so that the compiler does not branch on the
  // rounding (half of random values would be mispredicted).
  if (number - kSmallest15 > 9 * kSmallest15) return false;
  const bool carry = number == 10 * kSmallest15;
  number = carry ? kSmallest15 : number;
  shown = ShownDigits(number, 15 - k + (carry ? 1 : 0));
  return true;
}

// A decimal exponent's magnitude, 0..324, as up to three characters and
// their count.
struct ExponentText {
  char text[4];
  int length;
};

constexpr std::array<ExponentText, 325> kExponentTexts = [] {
  std::array<ExponentText, 325> texts{};
  for (int e = 0; e < 325; ++e) {
    ExponentText& t = texts[static_cast<std::size_t>(e)];
    t.length = e >= 100 ? 3 : e >= 10 ? 2 : 1;
    for (int i = t.length - 1, rest = e; i >= 0; --i, rest /= 10) t.text[i] = static_cast<char>('0' + rest % 10);
  }
  return texts;
}();

// Writes at a caller's buffer of kNumberTextCapacity bytes. Digits go in
// blocks of 16 bytes, of which the text keeps the first few: the furthest a
// block reaches is "-" + 14 digits + a separator of 4 bytes + 16, 35 bytes;
// the longest texts, "-0." + three zeros + 15 digits, or "-d" + separator
// + 14 digits + "E-324", are shorter still.
class Text {
 public:
  explicit Text(char* out) : end_(out) {}
  void Add(char c) { *end_++ = c; }
  // The character when `yes`, else nothing (no branch).
  void AddIf(char c, bool yes) {
    *end_ = c;
    end_ += yes ? 1 : 0;
  }
  // Separators are one to four bytes, nearly always one: that one is a
  // single store (a loop over the bytes would be made a call to memcpy).
  void Add(std::string_view s) {
    if (s.size() == 1) {
      *end_++ = s.front();
      return;
    }
    std::memcpy(end_, s.data(), s.size());
    end_ += s.size();
  }
  // The first `n` of up to 16 characters.
  void Add(Characters c, int n) {
    Store(end_, c);
    end_ += n;
  }
  void AddZeros(int n) {  // at most 4
    std::memcpy(end_, "0000", 4);
    end_ += n;
  }
  // An exponent, -324 to 308.
  void AddExponent(int value) {
    AddIf('-', value < 0);
    const ExponentText& t = kExponentTexts[static_cast<std::size_t>(value < 0 ? -value : value)];
    std::memcpy(end_, t.text, 4);
    end_ += t.length;
  }
  char* end() const { return end_; }

 private:
  char* end_;
};

[[gnu::always_inline]] inline void AddFixed(Text& out, const Shown& d, std::string_view separator) {
  if (d.exponent <= 0) {
    out.Add('0');
    out.Add(separator);
    out.AddZeros(-d.exponent);
    out.Add(d.digits, d.count);
    return;
  }
  if (d.count <= d.exponent) {  // an integer: the zeros after the digits are there
    out.Add(d.digits, d.exponent);
    return;
  }
  out.Add(d.digits, d.exponent);
  out.Add(separator);
  out.Add(d.digits >> (8 * d.exponent), d.count - d.exponent);
}

[[gnu::always_inline]] inline void AddScientific(Text& out, const Shown& d, std::string_view separator) {
  out.Add(static_cast<char>(d.digits));
  if (d.count > 1) {
    out.Add(separator);
    out.Add(d.digits >> 8, d.count - 1);
  }
  out.Add('E');
  out.AddExponent(d.exponent - 1);
}

[[gnu::always_inline]] inline char* Format(bool negative, const Shown& d, const DecimalSeparator& separator, char* at) {
  Text out(at);
  out.AddIf('-', negative);
  if (d.exponent >= -3 && d.exponent <= 15) {
    AddFixed(out, d, separator.text());
  } else {
    AddScientific(out, d, separator.text());
  }
  return out.end();
}

// The shown digits of a value that is not zero.
[[gnu::always_inline]] inline Shown ShownOf(double value) {
  const double magnitude = std::fabs(value);
  Shown shown;
  if (!FastShown(magnitude, shown)) shown = ExactShown(magnitude);
  return shown;
}

}  // namespace

char* NumberToChars(double value, const DecimalSeparator& separator, char* out) {
  if (value == 0) {
    *out = '0';
    return out + 1;
  }
  return Format(std::signbit(value), ShownOf(value), separator, out);
}

// A text of 12 or more digits (nearly every value of random bits, and the
// answers of long calculations) is written straight into the string's own
// storage, made for kNumberTextCapacity bytes and then cut: no copy of the
// text, and a fill of known length is a few moves. Any shorter text, which
// may fit the string's small storage (15 bytes), is written on the stack
// and copied. Whichever way, the bytes are the same.
std::string NumberToText(double value, const DecimalSeparator& separator) {
  if (value == 0) return std::string(1, '0');
  const Shown shown = ShownOf(value);
  if (shown.count >= 12) {
    std::string text(kNumberTextCapacity, '\0');
    const char* end = Format(std::signbit(value), shown, separator, text.data());
    text.erase(static_cast<std::size_t>(end - text.data()));
    return text;
  }
  char text[kNumberTextCapacity];
  return std::string(text, Format(std::signbit(value), shown, separator, text));
}

}  // namespace calc
