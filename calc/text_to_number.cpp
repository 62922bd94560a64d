#include "text_to_number.h"

#include <cstddef>
#include <cstdint>
#include <limits>

#include "floating_point.h"
#include "observer.h"
#include "power_table.h"
#include "plain_number.h"

namespace calc {
namespace {


bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads one text. With kReport, for a watched run, it tells the thread's
// observer how it reads, and its operations report themselves; without,
// the same code has no report in it at all.
template <bool kReport>
class Reader {
 public:
  Reader(std::string_view text, const DecimalSeparator& separator)
      : text_(text), separator_(separator.text()) {}

  ParseResult Read() {
    const ParseResult result = ReadText();
    if constexpr (kReport) current_observer->OnTextRead(result.error, result.value.Bits());
    return result;
  }

 private:
  ParseResult ReadText() {
    SkipBlanks();
    const bool negative = ReadSign();
    const bool has_mantissa = ReadMantissa();
    if (!has_mantissa) return Fail(ParseError::kNoMantissa);
    const long exponent = ReadExponent();
    SkipBlanks();
    if (pos_ != text_.size()) return Fail(ParseError::kUnexpectedCharacter);
    // Only the rounded steps of a long mantissa can reach infinity: the
    // digits gathered in the integer are finite.
    if (long_tail_ && value_.IsInfinite()) return Fail(ParseError::kOutOfRange);
    const long scale = exponent - fraction_digits_;
    Scale(scale);
    // Only a multiplication can overflow: a finite value divided by a power
    // of ten (at least 10) stays finite.
    if (scale > 0 && value_.IsInfinite()) return Fail(ParseError::kOutOfRange);
    return {negative ? -value_ : value_, ParseError::kNone};
  }

  static ParseResult Fail(ParseError error) { return {Extended(), error}; }

  // The integer gathered so far becomes the extended value, exactly.
  void TakeInteger(std::uint64_t integer, int digits) {
    if constexpr (kReport) current_observer->OnExactDigits(integer, digits);
    value_ = Extended::FromInteger(integer);
  }

  bool AtEnd() const { return pos_ == text_.size(); }
  char Peek() const { return text_[pos_]; }

  // Whether the separator (never empty) starts here; its first byte is
  // compared before the rest is.
  bool AtSeparator() const {
    return !AtEnd() && Peek() == separator_[0] && text_.substr(pos_).starts_with(separator_);
  }

  void SkipBlanks() {
    while (!AtEnd() && Peek() == ' ') ++pos_;
  }

  // Returns whether the sign read is a minus.
  bool ReadSign() {
    if (AtEnd() || (Peek() != '+' && Peek() != '-')) return false;
    return text_[pos_++] == '-';
  }

  // Reads digits [S digits]; returns whether any digit or S was there.
  // An integer below 2^64 is exact in the extended format, as is every step
  // v*10 + digit that stays below it; so digits are gathered in an integer
  // first and only the rest of a long mantissa goes through extended steps.
  bool ReadMantissa() {
    std::uint64_t integer = 0;
    int integer_digits = 0;
    bool seen = false;
    bool after_separator = false;
    for (;;) {
      if (!AtEnd() && IsDigit(Peek())) {
        const unsigned digit = static_cast<unsigned>(text_[pos_++] - '0');
        if (after_separator) ++fraction_digits_;
        seen = true;
        if (integer <= (std::numeric_limits<std::uint64_t>::max() - 9) / 10) {
          integer = integer * 10 + digit;
          ++integer_digits;
          continue;
        }
        TakeInteger(integer, integer_digits);
        value_ = Accumulated(value_, digit);
        long_tail_ = true;
        ReadLongTail(after_separator);
        return true;
      }
      if (!after_separator && AtSeparator()) {
        pos_ += separator_.size();
        after_separator = true;
        seen = true;
      } else {
        break;
      }
    }
    if (seen) TakeInteger(integer, integer_digits);
    return seen;
  }

  // The rest of a mantissa too long for the integer, each digit by the
  // rounded steps v*10, + digit, on a local value.
  void ReadLongTail(bool after_separator) {
    Extended value = value_;
    for (;;) {
      if (!AtEnd() && IsDigit(Peek())) {
        const unsigned digit = static_cast<unsigned>(text_[pos_++] - '0');
        if (after_separator) ++fraction_digits_;
        value = Accumulated(value, digit);
      } else if (!after_separator && AtSeparator()) {
        pos_ += separator_.size();
        after_separator = true;
      } else {
        break;
      }
    }
    value_ = value;
  }

  Extended Accumulated(Extended value, unsigned digit) {
    // Once infinite the value stays so; the text is then invalid whatever
    // follows, but the rest is still read to find the end of the mantissa.
    // (Infinity times 10 plus a digit is infinity again, so only a watched
    // run, which reports each step, needs to stop making them.)
    if constexpr (kReport) {
      if (value.IsInfinite()) return value;
      current_observer->OnDigit(digit);
    }
    return Operate<Operation::kAdd>(Operate<Operation::kMultiply>(value, Ten()), Extended::FromInteger(digit));
  }

  static Extended Ten() { return Extended::FromInteger(10); }

  template <Operation kOperation>
  static Extended Operate(Extended a, Extended b) {
    const Extended result = Extended::template Unreported<kOperation>(a, b);
    if constexpr (kReport) current_observer->OnOperation(kOperation, a.Bits(), b.Bits(), result.Bits());
    return result;
  }

  long ReadExponent() {
    if (AtEnd() || (Peek() != 'E' && Peek() != 'e')) return 0;
    ++pos_;
    const bool negative = ReadSign();
    long exponent = 0;
    while (!AtEnd() && IsDigit(Peek()) && exponent < kExponentLimit) {
      exponent = exponent * 10 + (text_[pos_++] - '0');
    }
    return negative ? -exponent : exponent;
  }

  void Scale(long n) {
    if (n == 0 || value_.IsZero()) return;
    if (n <= kUnderflowScale) {
      if constexpr (kReport) current_observer->OnScaledToZero();
      value_ = Extended::FromBits({});
      return;
    }
    const bool up = n > 0;
    const long m = up ? n : -n;
    ApplyPower(up, PowerGroup::kUnits, static_cast<int>(m % 32), 1);
    ApplyPower(up, PowerGroup::kThirtyTwos, static_cast<int>((m / 32) % 16), 32);
    ApplyPower(up, PowerGroup::kFiveTwelves, static_cast<int>(m / 512), 512);
  }

  // Index 0 stands for 10^0, which is skipped; the power is 10^(index * step).
  void ApplyPower(bool up, PowerGroup group, int index, int step) {
    if (index == 0) return;
    const Extended power = Powers().Get(group, index);
    if constexpr (kReport) current_observer->OnPowerOfTen(index * step, power.Bits(), !up);
    value_ = up ? Operate<Operation::kMultiply>(value_, power) : Operate<Operation::kDivide>(value_, power);
  }

  std::string_view text_;
  std::string_view separator_;
  std::size_t pos_ = 0;
  long fraction_digits_ = 0;
  bool long_tail_ = false;  // digits went through rounded extended steps
  Extended value_;
};

}  // namespace

ParseResult TextToNumber(std::string_view text, const DecimalSeparator& separator) {
  const FloatingPointScope environment;
  if (current_observer) [[unlikely]] return Reader<true>(text, separator).Read();
  // A number read the quick way is the same value; a text that is not one
  // is read again for the reason.
  if (separator.text().size() == 1) {
    Extended value;
    if (ReadPlainNumber(text, separator.text()[0], value)) return {value, ParseError::kNone};
  }
  return Reader<false>(text, separator).Read();
}

}  // namespace calc
