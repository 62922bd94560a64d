#pragma once
// Text to number the quick way, for a run nobody watches and a one-byte
// separator: the same grammar and the very same rounded operations as
// TextToNumber's reading digit by digit (text_to_number.h), so the same
// value to the bit, with fewer tests per character: eight digits at a time
// while they fit the exact integer, no observer, the separator one byte.
//
//   ReadPlainNumber(" -1.5e3 ", '.', v) -> true, v = -1500
//   ReadPlainNumber("1,5", '.', v) -> false (not a number; v untouched)
//
// A text that is not a number gives false whatever the reason; TextToNumber
// then reads it again the slow way, which says why.

#include <cstdint>
#include <string_view>

#include "extended.h"

namespace calc {

// A number's text taken apart: its sign, its mantissa's first digits as an
// integer, the digits past the integer's reach (the tail, which may hold
// the separator) and the power of ten to scale by.
struct PlainParts {
  std::uint64_t integer = 0;
  long scale = 0;
  const char* tail = nullptr;  // null unless the mantissa is longer than the integer takes
  const char* tail_end = nullptr;
  long tail_digits = 0;
  bool negative = false;
};

// The syntax alone, no arithmetic: false for a text that is not a number.
// True does not yet make it one: a long mantissa's rounded steps may reach
// infinity (PlainOperand then says kNotANumber).
bool SplitPlainNumber(std::string_view text, char separator, PlainParts& parts);

// In the caller's FloatingPointScope.
bool ReadPlainNumber(std::string_view text, char separator, Extended& value);

// The same, then the rounding to double that stores an operand, the
// extended value never leaving the FPU: kRead with `value` set, or why not.
//   ReadPlainOperand("2.5", '.', d) -> kRead, d = 2.5
//   ReadPlainOperand("1e400", '.', d) -> kOverflow    ("x" -> kNotANumber)
enum class OperandRead { kRead, kOverflow, kNotANumber };
OperandRead ReadPlainOperand(std::string_view text, char separator, double& value);

// ReadPlainOperand's arithmetic on a text SplitPlainNumber took apart.
OperandRead PlainOperand(const PlainParts& parts, double& value);

}  // namespace calc
