#pragma once
// formulas-cli --precise: an answer as the shortest text that reads back,
// by the program's own reading, to the same double.

#include <string>

#include "calc/decimal_separator.h"

namespace cli {

// The fewest significant digits (17 at most) whose text formulas-cli reads
// back to exactly `value`, in the answer field's style: the separator in
// use, "E" and no "+" before an exponent.
//   0.1 -> "0.1"   1.7976931348623157e308 -> "1.7976931348623157E308"
//   0.30000000000000004 with "," -> "0,30000000000000004"   1e-7 -> "1E-7"
void AppendPreciseText(double value, const calc::DecimalSeparator& separator, std::string& out);
std::string PreciseText(double value, const calc::DecimalSeparator& separator);

}  // namespace cli
