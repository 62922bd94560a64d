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

// How many of the word's bytes, from the first, are '0' to '9' (0 to 8).
// A byte is a digit when its high nibble is 3 and adding 6 to it does not
// carry into the high nibble; such a byte then reads 0x33 below. A byte
// that carries out of itself (0xFA and above) is no digit and reads 0xF0,
// and the carry only reaches the bytes after it.
int DigitRun(std::uint64_t word) {
  constexpr std::uint64_t kHigh = 0xF0F0F0F0F0F0F0F0;
  const std::uint64_t other = ((word & kHigh) | (((word + 0x0606060606060606) & kHigh) >> 4)) ^ 0x3333333333333333;
  return other == 0 ? 8 : std::countr_zero(other) / 8;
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
// The integer takes a run of n digits (1 to 8) at once while it is below
// kRunLimits[n] = 10^(19 - n): every prefix it goes through is then below
// 10^(19 - n) * 10^(n - 1) = 10^18 <= kIntegerLimit, so the digit by digit
// reader would have taken each of the n digits too, and the whole is below
// 10^19 < 2^64: exact integer arithmetic gives the same integer.
constexpr std::uint64_t kRunLimits[] = {0,
                                        1'000'000'000'000'000'000,
                                        100'000'000'000'000'000,
                                        10'000'000'000'000'000,
                                        1'000'000'000'000'000,
                                        100'000'000'000'000,
                                        10'000'000'000'000,
                                        1'000'000'000'000,
                                        100'000'000'000};
constexpr std::uint64_t kSmallPowers[] = {1, 10, 100, 1000, 10'000, 100'000, 1'000'000, 10'000'000, 100'000'000};
static_assert(kIntegerLimit >= 1'000'000'000'000'000'000);

constexpr bool kWords = std::endian::native == std::endian::little;

// The indices of the three powers of ten a scale n (0 < |n| < 5120) is
// made of, as both readers split it: 10^(m mod 32), 10^(32 * ((m / 32) mod
// 16)), 10^(512 * (m / 512)) for m = |n|, a power of index 0 being 1.
struct ScaleIndices {
  int units;
  int thirty_twos;
  int five_twelves;
};

ScaleIndices IndicesOf(long n) {
  const long m = n > 0 ? n : -n;
  return {static_cast<int>(m % 32), static_cast<int>((m / 32) % 16), static_cast<int>(m / 512)};
}

// 10^n as 10^(n mod 32), then 10^(32k), then 10^(512k), as the other
// reader scales; n is not 0 and the value not zero. Upwards every step is
// made, a power of index 0 being 1 and a product by 1 exact: no branch
// between the multiplications, so the value stays in the FPU's registers.
// Downwards a division by 1 would cost as much as a real one: those are
// left out.
Extended Scaled(Extended value, long n) {
  if (n <= kUnderflowScale) return Extended::FromBits({});
  const PowerTable& powers = Powers();
  const auto [units, thirty_twos, five_twelves] = IndicesOf(n);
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

// A run of digits into the integer, up to eight at a time (the digits
// among the next eight bytes, found and converted in one 64-bit word) while
// it can, then one at a time; false at the end of the run, true at a digit
// the integer can take no more of. n digits are n - 1 bytes shifted out of
// the word's top: the zero bytes shifted in at the bottom, the first in the
// text, read as leading zeros.
[[gnu::always_inline]] inline bool Gather(Cursor& c, std::uint64_t& integer) {
  while (kWords && c.end - c.p >= 8) {
    const std::uint64_t word = Word(c.p);
    const int n = DigitRun(word);
    if (n == 0 || integer >= kRunLimits[n]) break;
    integer = integer * kSmallPowers[n] + EightDigitsValue(word << (64 - 8 * n));
    c.p += n;
    if (n < 8) return false;  // a byte that is no digit ends the run
  }
  for (; c.AtDigit(); integer = integer * 10 + c.TakeDigit()) {
    if (integer > kIntegerLimit) return true;
  }
  return false;
}

// A run of digits passed over; returns how many.
long SkipDigits(Cursor& c) {
  const char* start = c.p;
  while (kWords && c.end - c.p >= 8) {
    const int n = DigitRun(Word(c.p));
    c.p += n;
    if (n < 8) return c.p - start;
  }
  while (c.AtDigit()) ++c.p;
  return c.p - start;
}

// Where a tail ends, and its counts.
struct TailEnd {
  const char* p;
  long digits;
  long fraction;  // of them after the separator
  bool separated;
};

// The rest of a mantissa too long for the integer, its separator included:
// skipped here, its digits counted (and those after the separator among
// them); its value is made later, by TailValue.
[[gnu::noinline]] TailEnd SkipTail(Cursor c, char separator, bool separated) {
  long run = SkipDigits(c);
  TailEnd end{c.p, run, separated ? run : 0, separated};
  if (separated || !c.At(separator)) return end;
  ++c.p;
  run = SkipDigits(c);
  return {c.p, end.digits + run, run, true};
}

[[gnu::always_inline]] inline long ReadExponent(Cursor& c) {
  if (!c.At('E') && !c.At('e')) return 0;
  ++c.p;
  const bool negative = ReadSign(c);
  long exponent = 0;
  while (c.AtDigit() && exponent < kExponentLimit) exponent = exponent * 10 + static_cast<long>(c.TakeDigit());
  return negative ? -exponent : exponent;
}

// The whole reading but the arithmetic; false for a text that is not a
// number (or, when it has a long mantissa, for some: see TailValue).
[[gnu::always_inline]] inline bool Split(std::string_view text, char separator, PlainParts& parts) {
  // The cursor and the integer are local, so that they stay in registers.
  Cursor c{text.data(), text.data() + text.size()};
  SkipBlanks(c);
  const bool negative = ReadSign(c);
  const char* start = c.p;
  std::uint64_t integer = 0;
  bool full = Gather(c, integer);
  bool digits = c.p != start;
  bool separated = false;
  long fraction = 0;
  if (!full && c.At(separator)) {
    separated = true;
    start = ++c.p;
    full = Gather(c, integer);
    fraction = c.p - start;
  }
  if (full) [[unlikely]] {
    const TailEnd end = SkipTail(c, separator, separated);
    parts.tail = c.p;
    parts.tail_end = end.p;
    parts.tail_digits = end.digits;
    fraction += end.fraction;
    separated = end.separated;
    c.p = end.p;
    digits = true;
  }
  if (!digits && !separated) return false;
  const long exponent = ReadExponent(c);
  SkipBlanks(c);
  if (c.p != c.end) return false;
  parts.negative = negative;
  parts.integer = integer;
  parts.scale = exponent - fraction;
  return true;
}

// The mantissa of a long one: the integer, then the rounded steps v*10,
// + digit for each digit of the tail, in the tail's order, the separator
// passed over. These are the digit by digit reader's own operations on the
// same integer (it stops taking digits into the integer at the same
// limit), so the same value.
[[gnu::always_inline]] inline Extended TailValue(const PlainParts& parts) {
  const Extended ten = Extended::FromInteger(10);
  Extended value = Extended::FromInteger(parts.integer);
  for (const char* p = parts.tail; p != parts.tail_end; ++p) {
    if (!IsDigit(*p)) continue;  // the separator
    const Extended digit = Extended::FromInteger(static_cast<unsigned>(*p - '0'));
    value = Extended::Unreported<Operation::kAdd>(Extended::Unreported<Operation::kMultiply>(value, ten), digit);
  }
  return value;
}

[[gnu::noinline]] Extended Long(const PlainParts& parts) { return TailValue(parts); }

// The mantissa scaled, sign applied; false when it left the extended range
// (only the rounded steps of a long mantissa can reach infinity before the
// scaling, and only a scaling upwards after it).
bool Value(const PlainParts& parts, Extended& result) {
  Extended value = parts.tail ? Long(parts) : Extended::FromInteger(parts.integer);
  if (parts.tail && value.IsInfinite()) return false;
  // The rounded steps never reach zero, and the integer is zero only when
  // its value is.
  if (parts.scale != 0 && (parts.tail || parts.integer != 0)) {
    value = Scaled(value, parts.scale);
    if (parts.scale > 0 && value.IsInfinite()) return false;
  }
  result = parts.negative ? -value : value;
  return true;
}

constexpr std::uint64_t kExactInDouble = std::uint64_t{1} << 53;
// The largest integer whose product by kSmallPowers[k] is at most 2^53.
constexpr std::uint64_t kExactLimits[] = {kExactInDouble / 1,          kExactInDouble / 10,
                                          kExactInDouble / 100,        kExactInDouble / 1000,
                                          kExactInDouble / 10'000,     kExactInDouble / 100'000,
                                          kExactInDouble / 1'000'000,  kExactInDouble / 10'000'000,
                                          kExactInDouble / 100'000'000};
static_assert(std::size(kExactLimits) == std::size(kSmallPowers));

// The double of an integer mantissa whose value, scaled, is an integer of
// at most 2^53: exact in the extended format, every step of the scaling
// exact (each power here is, and so is each product below 2^64), and exact
// again in a double, so the two roundings change nothing and the integer
// converts straight to the double. False for any other.
bool ExactDouble(const PlainParts& parts, double& value) {
  if (parts.integer == 0) {
    value = 0;
    return true;
  }
  if (parts.scale < 0 || parts.scale >= static_cast<long>(std::size(kSmallPowers))) return false;
  if (parts.integer > kExactLimits[parts.scale]) return false;
  value = static_cast<double>(parts.integer * kSmallPowers[parts.scale]);
  return true;
}

// The double of an integer mantissa divided by 10^k, k from 1 to 31: the
// one rounded division the scaling makes (n mod 32 is all of it) and the
// rounding to double, in one run of the FPU. A quotient of an integer below
// 2^64 by 10 or more is finite and far from the double's limits.
double SmallQuotient(const PlainParts& parts) {
  const Extended power = Powers().Get(PowerGroup::kUnits, static_cast<int>(-parts.scale));
  return Extended::Unreported<Operation::kDivide>(Extended::FromInteger(parts.integer), power)
      .ToDoubleUnreported()
      .value;
}

}  // namespace

bool SplitPlainNumber(std::string_view text, char separator, PlainParts& parts) {
  return Split(text, separator, parts);
}

bool ReadPlainNumber(std::string_view text, char separator, Extended& value) {
  PlainParts parts;
  return Split(text, separator, parts) && Value(parts, value);
}

namespace {

// The three powers of ten a scale is made of (IndicesOf).
struct ScaleSteps {
  const Extended& units;
  const Extended& thirty_twos;
  const Extended& five_twelves;
};

ScaleSteps StepsOf(long n) {
  const PowerTable& powers = Powers();
  const ScaleIndices at = IndicesOf(n);
  return {powers.Get(PowerGroup::kUnits, at.units), powers.Get(PowerGroup::kThirtyTwos, at.thirty_twos),
          powers.Get(PowerGroup::kFiveTwelves, at.five_twelves)};
}

// An operand's double, the mantissa scaled by 10^n (0 < |n| < 5120) with
// `kOperation` (kMultiply upwards, kDivide downwards), in one straight run
// of the FPU with no branch, so that the value never leaves its registers.
// It makes every step the other reader makes, in the same order, and one
// more for each step that reader leaves out: a product or a quotient by 1,
// which is exact for every value, finite or not. The verdict:
// - kNotANumber when the extended value is infinite after the scaling. A
//   division by a power (at least 1) neither reaches nor leaves infinity,
//   nor does a product by one leave it, so that is exactly when the other
//   reader refuses the text: a long mantissa's rounded steps reached
//   infinity, or the scaling upwards did.
// - kOverflow when only the rounding to double is infinite.
// An integer mantissa is finite and only a division can make it smaller:
// for it the test is left out downwards.
// Out of line, one copy for each kind, so that no call comes between the
// steps.
template <bool kTail, Operation kOperation>
[[gnu::noinline]] OperandRead ScaledOperand(const PlainParts& parts, const ScaleSteps& steps,
                                                       double& result) {
  Extended value = kTail ? TailValue(parts) : Extended::FromInteger(parts.integer);
  value = Extended::Unreported<kOperation>(value, steps.units);
  value = Extended::Unreported<kOperation>(value, steps.thirty_twos);
  value = Extended::Unreported<kOperation>(value, steps.five_twelves);
  constexpr bool kMayBeInfinite = kTail || kOperation == Operation::kMultiply;
  if (kMayBeInfinite && value.IsInfinite()) return OperandRead::kNotANumber;
  const DoubleResult rounded = value.ToDoubleUnreported();
  if (rounded.overflow) return OperandRead::kOverflow;
  result = parts.negative ? -rounded.value : rounded.value;
  return OperandRead::kRead;
}

// Any number PlainOperand's shortcuts leave: a long mantissa, a scale.
[[gnu::noinline]] OperandRead GeneralOperand(const PlainParts& parts, double& value) {
  if (parts.scale <= kUnderflowScale) {
    // Zero, unless a long mantissa's rounded steps reached infinity first.
    if (parts.tail && Long(parts).IsInfinite()) return OperandRead::kNotANumber;
    value = parts.negative ? -0.0 : 0.0;
    return OperandRead::kRead;
  }
  const ScaleSteps steps = StepsOf(parts.scale);
  if (parts.scale >= 0) {
    return parts.tail ? ScaledOperand<true, Operation::kMultiply>(parts, steps, value)
                      : ScaledOperand<false, Operation::kMultiply>(parts, steps, value);
  }
  return parts.tail ? ScaledOperand<true, Operation::kDivide>(parts, steps, value)
                    : ScaledOperand<false, Operation::kDivide>(parts, steps, value);
}

}  // namespace

OperandRead PlainOperand(const PlainParts& parts, double& value) {
  // Rounding to nearest is symmetric: the sign can go on after it.
  double magnitude = 0;
  if (!parts.tail && ExactDouble(parts, magnitude)) {
    value = parts.negative ? -magnitude : magnitude;
    return OperandRead::kRead;
  }
  if (!parts.tail && parts.scale < 0 && parts.scale > -32) {
    magnitude = SmallQuotient(parts);
    value = parts.negative ? -magnitude : magnitude;
    return OperandRead::kRead;
  }
  return GeneralOperand(parts, value);
}

OperandRead ReadPlainOperand(std::string_view text, char separator, double& value) {
  PlainParts parts;
  if (!Split(text, separator, parts)) return OperandRead::kNotANumber;
  return PlainOperand(parts, value);
}

}  // namespace calc
