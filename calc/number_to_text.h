#pragma once
// Number to text for the answer field: at most 15 significant digits, fixed
// notation for magnitudes 0.D * 10^X with -3 <= X <= 15, scientific
// otherwise, S as the decimal separator. The 15 digits come from the value's
// 18 correctly rounded digits, rounded half up at the sixteenth.
//
// Examples (S = "." unless stated):
//   25 -> "25"            0.5 -> "0.5" (S = ",": "0,5")    -0.0 -> "0"
//   0.0001 -> "0.0001"    0.00001 -> "1E-5"   1.5e-7 -> "1.5E-7"   -2.5 -> "-2.5"
//   1e14 -> "100000000000000"   1e15 -> "1E15"
//   1234567890123456 -> "1.23456789012346E15"
//   4.9406564584124654e-324 -> "4.94065645841247E-324"
//   1.7976931348623157e308 -> "1.79769313486232E308"

#include <cstddef>
#include <string>

#include "decimal_separator.h"

namespace calc {

std::string NumberToText(double value, const DecimalSeparator& separator);

// The same text written at `out`, which has room for kNumberTextCapacity
// bytes; returns the end. The digits are stored in fixed blocks, so bytes
// after the end, within the capacity, may be overwritten. For callers that
// gather many answers in one buffer (formulas-cli --batch).
inline constexpr std::size_t kNumberTextCapacity = 48;
char* NumberToChars(double value, const DecimalSeparator& separator, char* out);

}  // namespace calc
