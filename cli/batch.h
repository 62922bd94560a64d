#pragma once
// Batch mode: one line KIND<TAB>A<TAB>B in, one line out, streaming.

#include <cstddef>
#include <string>
#include <string_view>

#include "calc/decimal_separator.h"

namespace cli {

// The longest line read, in bytes, newline not counted: 1 MiB. A line the
// window could hold is at most about 192 KiB (two fields of 32,767
// characters, up to three bytes each in UTF-8, and a name), so this leaves
// room for any honest line while a stream without line feeds cannot grow
// the program without bound.
inline constexpr std::size_t kLineLimit = std::size_t{1} << 20;

// How an answer is written: with the formula's sentence and a blank before
// it (--sentence), as the shortest text that reads back to it (--precise).
struct AnswerStyle {
  bool sentence = false;
  bool precise = false;
};

// The output line for one input line (without its newline): the answer
// text, or "error: " and the message as the error box shows it, or
// "error: " and why the line is malformed.
//   "7\t3\t2" -> "19"    "sum-of-cubes\t3\t2" -> "35"
//   "1\tx\t2" -> "error: 'x' is not a valid floating point value."
//   "9\t1\t2" -> "error: KIND must be 1 to 7 or a formula's name"
std::string BatchLine(std::string_view line, const calc::DecimalSeparator& separator, AnswerStyle style = {});

// The same appended to `out`: no allocation but the string's own growth.
// A caller answering many lines holds a calc::FloatingPointScope around them.
void AppendBatchLine(std::string_view line, const calc::DecimalSeparator& separator, std::string& out,
                     AnswerStyle style = {});

// The output line for a line longer than kLineLimit.
std::string OverlongLine();

struct BatchResult {
  // kOutOfMemory: a line's answer did not fit in memory; the answers
  // before it were written.
  enum class End { kInputEnded, kReadFailed, kWriteFailed, kOutOfMemory };
  End end = End::kInputEnded;
  int error = 0;  // errno of the failed read or write
};

// Reads the file descriptor `in` to its end and writes one line for each of
// its lines to `out`, in order; stops at once when a read or a write fails.
// With `line_by_line`, the answers to what one read brought are written
// before the next read, so that a program can drive it a line at a time;
// otherwise they go out in 64 KiB blocks. A file of 4 MiB or more is
// answered on as many threads as the process has processors (at most 16)
// once the first 64 KiB have been answered and written: the output is the
// same, byte for byte.
// A line that ends in CR LF is read as if it ended in LF.
BatchResult RunBatch(int in, int out, const calc::DecimalSeparator& separator, bool line_by_line,
                     AnswerStyle style = {});

// RunBatch's way with a long file, whatever `in` is: after the first
// 64 KiB, blocks of `block` bytes, their whole lines answered by `threads`
// threads (2 or more) while the next block is read.
BatchResult RunBatchInParallel(int in, int out, const calc::DecimalSeparator& separator, AnswerStyle style,
                               unsigned threads, std::size_t block);

}  // namespace cli
