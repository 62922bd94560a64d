#pragma once
// Text to number, with its own strict grammar (not strtod's):
//
//   blanks* [+|-] digits* [S digits*] [(E|e) [+|-] digits*] blanks*
//
// where blanks are spaces only (no tabs), S is the decimal separator, and the
// mantissa needs at least one digit or S. Exponent digits are taken while the
// exponent read so far is below 500; a digit after that is left over and
// makes the text invalid. An E without digits means exponent 0.
//
// The value is built in extended precision: v = v*10 + digit per mantissa
// digit, each step rounded; then scaled by 10^n, n = exponent - digits after
// S, through at most three rounded powers of ten (n mod 32, then 32-steps,
// then 512-steps); n <= -5120 gives 0. Leaving the extended range at any step
// makes the text invalid.
//
// Examples (S = "."):
//   " 12 " -> 12    "+7" -> 7    "5e" -> 5    "5E+" -> 5    "." -> 0
//   ".E5" -> 0      "1e400" -> 1e400 (valid here, too large for a double)
//   "1e-400" -> 0   "E5" -> kNoMantissa     "1 000" -> kUnexpectedCharacter
//   "1,5" -> kUnexpectedCharacter  "1e5000" -> kUnexpectedCharacter (last 0)
//   "1e4999" -> kOutOfRange

#include <string_view>

#include "decimal_separator.h"
#include "extended.h"
#include "parse_error.h"

namespace calc {

struct ParseResult {
  Extended value;
  ParseError error = ParseError::kNone;
};

// In a FloatingPointScope of its own, or the caller's.
ParseResult TextToNumber(std::string_view text, const DecimalSeparator& separator);

}  // namespace calc
