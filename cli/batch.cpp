#include "batch.h"

#include <unistd.h>

#include <cerrno>
#include <new>
#include <optional>
#include <vector>

#include "calc/command.h"
#include "calc/echoed_text.h"
#include "calc/failure.h"
#include "calc/floating_point.h"
#include "calc/number_to_text.h"
#include "formula_names.h"
#include "precise_text.h"
#include "write_all.h"

namespace cli {
namespace {

constexpr std::size_t kBlock = std::size_t{1} << 16;

// Output collected and written whole.
class Output {
 public:
  explicit Output(int fd) : fd_(fd) { buffer_.reserve(kBlock + 256); }

  // The answer to one line, written straight into the buffer.
  // Out of memory part way through a line, the buffer keeps only the
  // whole lines before it (shortening a string allocates nothing).
  void Answer(std::string_view line, const calc::DecimalSeparator& separator, AnswerStyle style) {
    const std::size_t before = buffer_.size();
    try {
      AppendBatchLine(line, separator, buffer_, style);
      buffer_ += '\n';
    } catch (const std::bad_alloc&) {
      buffer_.resize(before);
      throw;
    }
  }
  void AddLine(std::string_view text) {
    const std::size_t before = buffer_.size();
    try {
      buffer_ += text;
      buffer_ += '\n';
    } catch (const std::bad_alloc&) {
      buffer_.resize(before);
      throw;
    }
  }
  bool Full() const { return buffer_.size() >= kBlock; }

  // Returns 0, or the errno of the failed write.
  int Flush() {
    const int error = WriteAll(fd_, buffer_);
    buffer_.clear();
    return error;
  }

 private:
  int fd_;
  std::string buffer_;
};

// Gathers lines across reads, keeping at most kLineLimit bytes of one.
class Lines {
 public:
  // Calls `answer` with each complete line in `data`. A line that lies
  // wholly inside `data` is handed over where it stands, not copied.
  template <typename Answer>
  void Take(std::string_view data, Answer&& answer) {
    for (std::size_t end; (end = data.find('\n')) != data.npos; data.remove_prefix(end + 1)) {
      const std::string_view line = data.substr(0, end);
      if (pending_.empty() && !overlong_ && line.size() <= kLineLimit) {
        answer(line, false);
        continue;
      }
      Append(line);
      Finish(answer);
    }
    Append(data);
  }

  // The last line, when the input does not end with a newline.
  template <typename Answer>
  void End(Answer&& answer) {
    if (!pending_.empty() || overlong_) Finish(answer);
  }

 private:
  void Append(std::string_view piece) {
    if (overlong_) return;
    if (pending_.size() + piece.size() > kLineLimit) {
      overlong_ = true;  // the rest of this line is skipped
      pending_.clear();
      pending_.shrink_to_fit();
      return;
    }
    pending_ += piece;
  }

  template <typename Answer>
  void Finish(Answer&& answer) {
    if (overlong_) {
      answer(std::string_view(), true);
    } else {
      answer(std::string_view(pending_), false);
    }
    pending_.clear();
    overlong_ = false;
  }

  std::string pending_;
  bool overlong_ = false;
};

constexpr std::string_view kFieldsMessage = "error: expected three fields KIND<TAB>A<TAB>B";

// "error: '<text>' is not a valid floating point value.", as the error box
// says it.
void AppendInvalid(std::string_view text, std::string& out) {
  out += "error: '";
  calc::AppendEchoedText(text, out);
  out += "' is not a valid floating point value.";
}

}  // namespace

namespace {

// The position of the line's first tab, or npos. The first field, a
// formula's number or name, is short: a plain loop finds its end sooner
// than a call to memchr would.
std::size_t ShortFieldEnd(std::string_view line) {
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '\t') return i;
  }
  return line.npos;
}

}  // namespace

void AppendBatchLine(std::string_view line, const calc::DecimalSeparator& separator, std::string& out,
                     AnswerStyle style) {
  const std::size_t first = ShortFieldEnd(line);
  const std::size_t second = first == line.npos ? line.npos : line.find('\t', first + 1);
  const std::string_view b = second == line.npos ? std::string_view() : line.substr(second + 1);
  // A line of more than three fields has a tab in B. B read as a number
  // has none (the number syntax has no tab, nor can the separator be one),
  // so the search is left for the lines that B did not answer.
  const auto malformed = [&] { return second == line.npos || b.find('\t') != b.npos; };
  calc::FormulaKind kind{};
  if (!FindFormula(line.substr(0, first), kind)) {
    if (malformed()) {
      out += kFieldsMessage;
      return;
    }
    static const std::string unknown = "error: KIND must be " + FormulaNumbers() + " or a formula's name";
    out += unknown;
    return;
  }
  if (second == line.npos) {
    out += kFieldsMessage;
    return;
  }
  const std::string_view a = line.substr(first + 1, second - first - 1);
  char answer[calc::kNumberTextCapacity];
  char* end = answer;
  const calc::Outcome outcome = calc::AnswerText(kind, a, b, separator, answer, &end);
  const bool b_read = outcome.answered() || outcome.stage == calc::Stage::kEvaluate;
  if (!b_read && malformed()) {
    out += kFieldsMessage;
    return;
  }
  if (outcome.answered()) {
    if (style.sentence) out.append(calc::FormulaOf(kind).sentence).append(" ");
    if (style.precise) {
      AppendPreciseText(calc::Answer, separator, out);
    } else {
      out.append(answer, end);
    }
  } else if (outcome.overflow) {
    out += "error: ";
    out += calc::kOverflowMessage;
    out += '.';
  } else {
    AppendInvalid(outcome.stage == calc::Stage::kReadA ? a : b, out);
  }
}

std::string BatchLine(std::string_view line, const calc::DecimalSeparator& separator, AnswerStyle style) {
  std::string out;
  AppendBatchLine(line, separator, out, style);
  return out;
}

std::string OverlongLine() {
  return "error: line longer than " + std::to_string(kLineLimit) + " bytes, skipped";
}

namespace {

BatchResult RunStream(int in, Output& output, const calc::DecimalSeparator& separator, bool line_by_line,
                      AnswerStyle style) {
  std::vector<char> block(kBlock);
  Lines lines;
  int write_error = 0;
  const auto answer = [&](std::string_view line, bool overlong) {
    if (write_error != 0) return;
    if (line.ends_with('\r')) line.remove_suffix(1);  // a CRLF line end reads as LF
    if (overlong) {
      output.AddLine(OverlongLine());
    } else {
      output.Answer(line, separator, style);
    }
    if (output.Full()) write_error = output.Flush();
  };
  for (;;) {
    const ssize_t got = read(in, block.data(), block.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      const int read_error = errno;
      output.Flush();  // what was answered is not lost
      return {BatchResult::End::kReadFailed, read_error};
    }
    if (got == 0) break;
    lines.Take(std::string_view(block.data(), static_cast<std::size_t>(got)), answer);
    if (write_error == 0 && line_by_line) write_error = output.Flush();
    if (write_error != 0) return {BatchResult::End::kWriteFailed, write_error};
  }
  lines.End(answer);
  if (write_error == 0) write_error = output.Flush();
  if (write_error != 0) return {BatchResult::End::kWriteFailed, write_error};
  return {};
}

}  // namespace

BatchResult RunBatch(int in, int out, const calc::DecimalSeparator& separator, bool line_by_line,
                     AnswerStyle style) {
  // One scope for the whole stream, which each line's finds held: between
  // lines only reads and writes run, which leave the FPU's control word
  // alone.
  const calc::FloatingPointScope environment;
  Output output(out);
  try {
    return RunStream(in, output, separator, line_by_line, style);
  } catch (const std::bad_alloc&) {
    // The stream's own memory is freed by now; the answers to the lines
    // before the one that did not fit are not lost.
    if (const int error = output.Flush()) return {BatchResult::End::kWriteFailed, error};
    return {BatchResult::End::kOutOfMemory, ENOMEM};
  }
}

}  // namespace cli
