#pragma once
// An extended value written as the answer field writes numbers: at most 15
// significant digits, from the value's 18 correctly rounded ones rounded
// half up at the sixteenth; fixed notation for 0.D * 10^X with
// -3 <= X <= 15, else D.DDDE±X; the separator in use. For a double this is
// calc::NumberToText's text; for an extended value that no double holds
// (a group of a formula) it is the text the field would give it.
//   ShownNumber(1.69000000000000011541…, ",") -> "1,69"
//   ShownNumber(1E400, ".") -> "1E400"   ShownNumber(-0, ".") -> "0"

#include <string>

#include "calc/decimal_separator.h"
#include "calc/extended_bits.h"

namespace steps {

std::string ShownNumber(calc::ExtendedBits value, const calc::DecimalSeparator& separator);

}  // namespace steps
