#pragma once
// Exact models of the two conversions, built on model/binary.h and GMP
// integers. They follow the program's written rules step by step; nothing
// here calls calc/, strtod, printf or to_chars.

#include <string>
#include <string_view>

#include "model/binary.h"

namespace model {

// Text to number, from the parts of a text rather than the text itself:
// the sign, every mantissa digit in order (before and after S), how many of
// them stand after S, and the exponent's sign and digits as typed.
struct TextParts {
  bool negative = false;
  std::string digits;
  long fraction_digits = 0;
  bool exponent_negative = false;
  std::string exponent_digits;
};

enum class TextOutcome { kValue, kLeftOverDigit, kOutOfRange };

struct TextValue {
  TextOutcome outcome = TextOutcome::kValue;
  Binary value;  // in kExtended, when outcome is kValue
};

// v = v*10 + digit per digit, each step rounded; then 10^n, n = e - f,
// through 10^(|n| mod 32), 10^(32*((|n| div 32) mod 16)) and
// 10^(512*(|n| div 512)), each the exact power rounded once; n <= -5120
// gives 0; out of range at any step is kOutOfRange; the sign comes last.
TextValue ReadNumber(const TextParts& parts);

// The exponent as read: digits are taken while the value read so far is
// below 500; `left_over` tells that a digit was left.
long ReadExponent(std::string_view digits, bool& left_over);

// 10^k (k >= 0) rounded once to extended.
Binary PowerOfTen(long k);

// Number to text: 18 significant digits rounded to nearest, ties to even,
// then half up at the sixteenth, fixed for -3 <= X <= 15, else scientific.
std::string ShownText(double value, std::string_view separator);
// The same rules for any finite value of a format (an extended value that
// no double holds is shown as the field would show it).
std::string ShownText(const Binary& x, std::string_view separator);

}  // namespace model
