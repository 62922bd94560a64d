#pragma once
// Batch mode: one line KIND<TAB>A<TAB>B in, one line out, streaming.

#include <cstdio>
#include <string>
#include <string_view>

#include "calc/decimal_separator.h"

namespace cli {

// The output line for one input line (without its newline): the answer
// text, or "error: " and the message as the error box shows it, or
// "error: " and why the line is malformed.
//   "7\t3\t2" -> "19"    "1\tx\t2" -> "error: 'x' is not a valid floating point value."
//   "9\t1\t2" -> "error: KIND must be 1 to 7"
std::string BatchLine(std::string_view line, const calc::DecimalSeparator& separator);

// Reads lines from `in` until its end, writes one line each to `out`.
// Returns false when reading or writing failed.
bool RunBatch(std::FILE* in, std::FILE* out, const calc::DecimalSeparator& separator);

}  // namespace cli
