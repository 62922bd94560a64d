#include "plain_number.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>

#include "power_table.h"

namespace calc {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Eight characters as one little-endian word.
std::uint64_t Word(const char* p) {
  std::uint64_t word;
  std::memcpy(&word, p, sizeof word);
  return word;
}

// Whether each of the word's eight bytes is '0' to '9': its high nibble is 3,
// and adding 6 to it does not carry into the high nibble.
bool EightDigits(std::uint64_t word) {
  constexpr std::uint64_t kHigh = 0xF0F0F0F0F0F0F0F0;
  return ((word & kHigh) | (((word + 0x0606060606060606) & kHigh) >> 4)) == 0x3333333333333333;
}

// The number the eight digits write, the first byte the most significant:
// pairs, then fours, then the eight, each a multiply and a shift.
std::uint64_t EightDigitsValue(std::uint64_t word) {
  word = ((word & 0x0F0F0F0F0F0F0F0F) * (10 * 256 + 1)) >> 8;
  word = ((word & 0x00FF00FF00FF00FF) * (100 * 65536 + 1)) >> 16;
  return ((word & 0x0000FFFF0000FFFF) * (10000 * (std::uint64_t{1} << 32) + 1)) >> 32;
}

// The digit by digit reader takes a digit into the integer while the
// integer is at most this, so that v*10 + digit stays below 2^64.
constexpr std::uint64_t kIntegerLimit = (std::numeric_limits<std::uint64_t>::max() - 9) / 10;
// Below this, eight more digits keep every step of the integer at most
// kIntegerLimit (10^11 * 10^7 = 10^18 <= kIntegerLimit), and the whole
// below 10^19 < 2^64: the eight digits are what eight single steps give.
constexpr std::uint64_t kEightDigitLimit = 100'000'000'000;

constexpr bool kWords = std::endian::native == std::endian::little;

// 10^n as 10^(n mod 32), then 10^(32k), then 10^(512k), as the other
// reader scales; n is not 0 and the value not zero. Upwards every step is
// made, a power of index 0 being 1 and a product by 1 exact: no branch
// between the multiplications, so the value stays in the FPU's registers.
// Downwards a division by 1 would cost as much as a real one: those are
// left out.
Extended Scaled(Extended value, long n) {
  if (n <= kUnderflowScale) return Extended::FromBits({});
  const PowerTable& powers = Powers();
  const long m = n > 0 ? n : -n;
  const int units = static_cast<int>(m % 32), thirty_twos = static_cast<int>((m / 32) % 16),
            five_twelves = static_cast<int>(m / 512);
  if (n > 0) {
    value = Extended::Unreported<Operation::kMultiply>(value, powers.Get(PowerGroup::kUnits, units));
    value = Extended::Unreported<Operation::kMultiply>(value, powers.Get(PowerGroup::kThirtyTwos, thirty_twos));
    return Extended::Unreported<Operation::kMultiply>(value, powers.Get(PowerGroup::kFiveTwelves, five_twelves));
  }
  if (units != 0) value = Extended::Unreported<Operation::kDivide>(value, powers.Get(PowerGroup::kUnits, units));
  if (thirty_twos != 0) {
    value = Extended::Unreported<Operation::kDivide>(value, powers.Get(PowerGroup::kThirtyTwos, thirty_twos));
  }
  if (five_twelves != 0) {
    value = Extended::Unreported<Operation::kDivide>(value, powers.Get(PowerGroup::kFiveTwelves, five_twelves));
  }
  return value;
}

// A text being read: where the reading stands and where the text ends.
struct Cursor {
  const char* p;
  const char* end;

  bool At(char c) const { return p != end && *p == c; }
  bool AtDigit() const { return p != end && IsDigit(*p); }
  unsigned TakeDigit() { return static_cast<unsigned>(*p++ - '0'); }
};

void SkipBlanks(Cursor& c) {
  while (c.At(' ')) ++c.p;
}

// Returns whether the sign read is a minus.
bool ReadSign(Cursor& c) {
  if (c.At('-')) {
    ++c.p;
    return true;
  }
  if (c.At('+')) ++c.p;
  return false;
}

// A run of digits into the integer, eight at a time while it can, then one
// at a time; false at the end of the run, true at a digit the integer can
// take no more of.
[[gnu::always_inline]] inline bool Gather(Cursor& c, std::uint64_t& integer) {
  while (kWords && integer < kEightDigitLimit && c.end - c.p >= 8 && EightDigits(Word(c.p))) {
    integer = integer * 100'000'000 + EightDigitsValue(Word(c.p));
    c.p += 8;
  }
  for (; c.AtDigit(); integer = integer * 10 + c.TakeDigit()) {
    if (integer > kIntegerLimit) return true;
  }
  return false;
}

// The rest of a mantissa too long for the integer, by the rounded steps
// v*10, + digit, its separator included.
[[gnu::noinline]] Extended Tail(Cursor& c, char separator, Extended value, bool& separated, long& fraction) {
  const Extended ten = Extended::FromInteger(10);
  for (;;) {
    if (c.AtDigit()) {
      const Extended digit = Extended::FromInteger(c.TakeDigit());
      value = Extended::Unreported<Operation::kAdd>(Extended::Unreported<Operation::kMultiply>(value, ten), digit);
      if (separated) ++fraction;
    } else if (!separated && c.At(separator)) {
      ++c.p;
      separated = true;
    } else {
      return value;
    }
  }
}

[[gnu::always_inline]] inline long ReadExponent(Cursor& c) {
  if (!c.At('E') && !c.At('e')) return 0;
  ++c.p;
  const bool negative = ReadSign(c);
  long exponent = 0;
  while (c.AtDigit() && exponent < kExponentLimit) exponent = exponent * 10 + static_cast<long>(c.TakeDigit());
  return negative ? -exponent : exponent;
}

// A number's text taken apart: its sign, its mantissa's digits as an
// integer (or, past the integer's reach, as the value of the rounded steps)
// and the power of ten to scale them by.
struct Parts {
  bool negative = false;
  bool long_mantissa = false;  // the integer was full: `long_value` holds the mantissa
  std::uint64_t integer = 0;
  long scale = 0;
  Extended long_value;
};

// The whole reading but the scaling; false for a text that is not a number.
[[gnu::always_inline]] inline bool Split(std::string_view text, char separator, Parts& parts) {
  Cursor c{text.data(), text.data() + text.size()};
  SkipBlanks(c);
  parts.negative = ReadSign(c);
  const char* start = c.p;
  bool full = Gather(c, parts.integer);
  bool digits = c.p != start;
  bool separated = false;
  long fraction = 0;
  if (!full && c.At(separator)) {
    separated = true;
    start = ++c.p;
    full = Gather(c, parts.integer);
    fraction = c.p - start;
  }
  if (full) [[unlikely]] {
    parts.long_value = Tail(c, separator, Extended::FromInteger(parts.integer), separated, fraction);
    parts.long_mantissa = true;
    digits = true;
  }
  if (!digits && !separated) return false;
  const long exponent = ReadExponent(c);
  SkipBlanks(c);
  if (c.p != c.end) return false;
  // Only the rounded steps of a long mantissa can reach infinity.
  if (full && parts.long_value.IsInfinite()) return false;
  parts.scale = exponent - fraction;
  return true;
}

// The mantissa scaled, sign applied; false when it left the extended range.
bool Value(const Parts& parts, Extended& result) {
  Extended value = parts.long_mantissa ? parts.long_value : Extended::FromInteger(parts.integer);
  // The rounded steps never reach zero, and the integer is zero only when
  // its value is.
  if (parts.scale != 0 && (parts.long_mantissa || parts.integer != 0)) {
    value = Scaled(value, parts.scale);
    if (parts.scale > 0 && value.IsInfinite()) return false;
  }
  result = parts.negative ? -value : value;
  return true;
}

constexpr std::uint64_t kExactInDouble = std::uint64_t{1} << 53;
constexpr std::uint64_t kSmallPowers[] = {1, 10, 100, 1000, 10'000, 100'000, 1'000'000, 10'000'000, 100'000'000};

// The double of an integer mantissa whose value, scaled, is an integer of
// at most 2^53: exact in the extended format, every step of the scaling
// exact (each power here is, and so is each product below 2^64), and exact
// again in a double, so the two roundings change nothing and the integer
// converts straight to the double. False for any other.
bool ExactDouble(const Parts& parts, double& value) {
  if (parts.integer == 0) {
    value = 0;
    return true;
  }
  if (parts.scale < 0 || parts.scale >= static_cast<long>(std::size(kSmallPowers))) return false;
  const std::uint64_t power = kSmallPowers[parts.scale];
  if (parts.integer > kExactInDouble / power) return false;
  value = static_cast<double>(parts.integer * power);
  return true;
}

// The double of an integer mantissa divided by 10^k, k from 1 to 31: the
// one rounded division the scaling makes (n mod 32 is all of it) and the
// rounding to double, in one run of the FPU. A quotient of an integer below
// 2^64 by 10 or more is finite and far from the double's limits.
double SmallQuotient(const Parts& parts) {
  const Extended power = Powers().Get(PowerGroup::kUnits, static_cast<int>(-parts.scale));
  return Extended::Unreported<Operation::kDivide>(Extended::FromInteger(parts.integer), power).ToDouble().value;
}

}  // namespace

bool ReadPlainNumber(std::string_view text, char separator, Extended& value) {
  Parts parts;
  return Split(text, separator, parts) && Value(parts, value);
}

OperandRead ReadPlainOperand(std::string_view text, char separator, double& value) {
  Parts parts;
  if (!Split(text, separator, parts)) return OperandRead::kNotANumber;
  // Rounding to nearest is symmetric: the sign can go on after it.
  double magnitude = 0;
  if (!parts.long_mantissa && ExactDouble(parts, magnitude)) {
    value = parts.negative ? -magnitude : magnitude;
    return OperandRead::kRead;
  }
  if (!parts.long_mantissa && parts.scale < 0 && parts.scale > -32) {
    magnitude = SmallQuotient(parts);
    value = parts.negative ? -magnitude : magnitude;
    return OperandRead::kRead;
  }
  Extended read;
  if (!Value(parts, read)) return OperandRead::kNotANumber;
  const DoubleResult rounded = read.ToDouble();
  if (rounded.overflow) return OperandRead::kOverflow;
  value = rounded.value;
  return OperandRead::kRead;
}

}  // namespace calc
