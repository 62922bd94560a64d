#pragma once
// Numbers as text for the steps, whatever the C library's locale says:
// std::to_chars, never printf, so that no LC_NUMERIC can put its own
// decimal point or digits into a step.

#include <string>

namespace steps {

// What printf's "%.17g" gives in the "C" locale: 0.1 -> "0.10000000000000001".
std::string SeventeenDigits(double value);

// What printf's "%+.3g" gives in the "C" locale: -0.4 -> "-0.4", 0.2 -> "+0.2".
std::string SignedThreeDigits(double value);

// What printf's "%a" gives in the "C" locale: 1.3 -> "0x1.4cccccccccccdp+0".
std::string HexDouble(double value);

// Sixteen lower-case hexadecimal digits, leading zeros kept: 10 -> "000000000000000a".
std::string SixteenHexDigits(unsigned long long value);

}  // namespace steps
