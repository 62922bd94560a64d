#pragma once
// formulas-cli's exit statuses, and its messages for the failures of
// reading and writing.

#include <string_view>

namespace cli {

constexpr int kExitFailure = 1;      // an input that cannot be read, or an overflow
constexpr int kExitUsage = 2;        // a command line that cannot be used
constexpr int kExitInputOutput = 3;  // reading, writing or starting a program failed
constexpr int kExitOutOfMemory = 4;  // memory ran out; what was computed before was written

// "formulas-cli: cannot WHAT: strerror(ERROR)" on standard error; returns
// kExitInputOutput.
int InputOutputFailure(const char* what, int error);

// "formulas-cli: out of memory" on standard error, written without
// allocating; returns kExitOutOfMemory.
int OutOfMemory();

// TEXT on standard output; 0, or InputOutputFailure's status when the write
// fails.
int WriteOut(std::string_view text);

}  // namespace cli
