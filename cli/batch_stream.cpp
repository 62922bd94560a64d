#include "batch.h"

// The batch's stream: lines read in blocks, answered (on several threads
// for a long file) and written in order. The lines' own answers are
// batch.cpp's, which the browser edition shares.

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "calc/floating_point.h"
#include "line_pool.h"
#include "lines.h"
#include "write_all.h"

namespace cli {
namespace {

constexpr std::size_t kBlock = std::size_t{1} << 16;

// One line's output and its newline: the message for a line over
// kLineLimit bytes, or the answer, a CR before the line's end dropped (a
// CRLF line end reads as LF).
void AppendOutputLine(std::string_view line, bool overlong, const calc::DecimalSeparator& separator,
                      AnswerStyle style, std::string& out) {
  if (overlong) {
    out += OverlongLine();
  } else {
    if (line.ends_with('\r')) line.remove_suffix(1);
    AppendBatchLine(line, separator, out, style);
  }
  out += '\n';
}

// Output collected and written whole.
class Output {
 public:
  explicit Output(int fd) : fd_(fd) { buffer_.reserve(kBlock + 256); }

  // One line's output, written straight into the buffer. Out of memory part
  // way through a line, the buffer keeps only the whole lines before it
  // (shortening a string allocates nothing).
  void Line(std::string_view line, bool overlong, const calc::DecimalSeparator& separator, AnswerStyle style) {
    const std::size_t before = buffer_.size();
    try {
      AppendOutputLine(line, overlong, separator, style, buffer_);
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
  // What is collected, then `text`, written; 0 or the errno.
  int Write(std::string_view text) {
    if (const int error = Flush()) return error;
    return WriteAll(fd_, text);
  }

 private:
  int fd_;
  std::string buffer_;
};

// Answers the whole lines of `lines` (each ended by '\n') into `out`, as
// Lines and the serial loop would: a line over kLineLimit bytes, CR
// included, is skipped with a message. False when memory ran out, `out`
// keeping the answers before that line.
bool AnswerWholeLines(std::string_view lines, const calc::DecimalSeparator& separator, AnswerStyle style,
                      std::string& out) {
  for (std::size_t end; (end = lines.find('\n')) != lines.npos; lines.remove_prefix(end + 1)) {
    const std::string_view line = lines.substr(0, end);
    const std::size_t before = out.size();
    try {
      AppendOutputLine(line, line.size() > kLineLimit, separator, style, out);
    } catch (const std::bad_alloc&) {
      out.resize(before);
      return false;
    }
  }
  return true;
}

struct ReadResult {
  std::size_t bytes = 0;  // 0 at the end of the input or on an error
  int error = 0;
};

ReadResult ReadSome(int in, char* block, std::size_t size) {
  for (;;) {
    const ssize_t got = read(in, block, size);
    if (got >= 0) return {static_cast<std::size_t>(got), 0};
    if (errno != EINTR) return {0, errno};
  }
}

// How a long input is answered on several threads: blocks of `block`
// bytes, their whole lines cut among `threads` threads while the next
// block is read.
struct Parallel {
  unsigned threads = 0;
  std::size_t block = 0;
};

// The rest of the input, in parallel: while the threads answer a block's
// whole lines, the block before's answers are written and the next block is
// read. Each block's first line ends the one the blocks before left
// unfinished and is answered here, as is the last block's unfinished line
// (by the caller, at the end). Returns nothing when the pool or the blocks
// cannot be had: the caller goes on alone.
std::optional<BatchResult> RunInParallel(int in, Output& output, Lines& lines,
                                         const calc::DecimalSeparator& separator, AnswerStyle style,
                                         Parallel parallel) {
  std::unique_ptr<char[]> blocks[2];
  try {
    blocks[0].reset(new char[parallel.block]);  // left unset: each read fills what it uses
    blocks[1].reset(new char[parallel.block]);
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
  LinePool pool(parallel.threads, [&separator, style](std::string_view whole, std::string& out) {
    return AnswerWholeLines(whole, separator, style, out);
  });
  if (pool.Threads() == 0) return std::nullopt;
  const auto answer = [&](std::string_view line, bool overlong) { output.Line(line, overlong, separator, style); };
  // The block before's answers, written while the threads answer the next.
  const std::vector<LinePool::Piece>* unwritten = nullptr;
  const auto write_unwritten = [&]() -> std::optional<BatchResult> {
    if (unwritten == nullptr) return std::nullopt;
    for (const LinePool::Piece& piece : *std::exchange(unwritten, nullptr)) {
      if (const int error = output.Write(piece.text)) return BatchResult{BatchResult::End::kWriteFailed, error};
      if (piece.out_of_memory) return BatchResult{BatchResult::End::kOutOfMemory, ENOMEM};
    }
    return std::nullopt;
  };
  // Lines answered here. If one does not fit in memory, the threads'
  // answers to the lines before it are written first (RunBatch then writes
  // the output's own and says so).
  const auto take = [&](std::string_view text) {
    try {
      lines.Take(text, answer);
    } catch (const std::bad_alloc&) {
      write_unwritten();
      throw;
    }
  };
  int current = 0;
  ReadResult got = ReadSome(in, blocks[current].get(), parallel.block);
  while (got.bytes > 0) {
    const std::string_view data(blocks[current].get(), got.bytes);
    const std::size_t first = data.find('\n');
    if (first == data.npos) {
      take(data);
      got = ReadSome(in, blocks[current].get(), parallel.block);
      continue;
    }
    const std::size_t last = data.rfind('\n');
    pool.Start(data.substr(first + 1, last - first));
    if (const auto end = write_unwritten()) return end;
    take(data.substr(0, first + 1));  // ends the line the blocks before left unfinished
    if (const int error = output.Flush()) return BatchResult{BatchResult::End::kWriteFailed, error};
    current = 1 - current;
    got = ReadSome(in, blocks[current].get(), parallel.block);
    unwritten = &pool.Wait();
    take(data.substr(last + 1));  // kept for the next block, after the threads' lines
  }
  if (const auto end = write_unwritten()) return end;
  if (got.error != 0) {
    output.Flush();  // what was answered is not lost
    return BatchResult{BatchResult::End::kReadFailed, got.error};
  }
  return BatchResult{};
}

BatchResult RunStream(int in, Output& output, const calc::DecimalSeparator& separator, bool line_by_line,
                      AnswerStyle style, Parallel parallel) {
  std::vector<char> block(kBlock);
  Lines lines;
  int write_error = 0;
  const auto answer = [&](std::string_view line, bool overlong) {
    if (write_error != 0) return;
    output.Line(line, overlong, separator, style);
    if (output.Full()) write_error = output.Flush();
  };
  for (;;) {
    const ReadResult got = ReadSome(in, block.data(), block.size());
    if (got.error != 0) {
      output.Flush();  // what was answered is not lost
      return {BatchResult::End::kReadFailed, got.error};
    }
    if (got.bytes == 0) break;
    lines.Take(std::string_view(block.data(), got.bytes), answer);
    // The first block's answers are written before the rest goes to the
    // threads, so that an output that cannot be written ends the run at
    // once, as it does here.
    if (write_error == 0 && (line_by_line || parallel.threads > 1)) write_error = output.Flush();
    if (write_error != 0) return {BatchResult::End::kWriteFailed, write_error};
    if (parallel.threads > 1) {
      if (const auto result = RunInParallel(in, output, lines, separator, style, parallel)) {
        if (result->end != BatchResult::End::kInputEnded) return *result;
        break;
      }
      parallel.threads = 0;
    }
  }
  lines.End(answer);
  if (write_error == 0) write_error = output.Flush();
  if (write_error != 0) return {BatchResult::End::kWriteFailed, write_error};
  return {};
}

// Inputs of this many bytes or more are worth the threads.
constexpr off_t kParallelInput = off_t{4} << 20;
constexpr std::size_t kParallelBlock = std::size_t{1} << 20;
constexpr unsigned kMostThreads = 16;

// Several threads for a file of at least kParallelInput bytes still to
// read, on a machine where this process may use several processors.
Parallel ParallelFor(int in) {
  struct stat s {};
  if (fstat(in, &s) != 0 || !S_ISREG(s.st_mode)) return {};
  const off_t at = lseek(in, 0, SEEK_CUR);
  if (at < 0 || s.st_size - at < kParallelInput) return {};
  const unsigned processors = UsableProcessors();
  if (processors < 2) return {};
  return {processors < kMostThreads ? processors : kMostThreads, kParallelBlock};
}

BatchResult Run(int in, int out, const calc::DecimalSeparator& separator, bool line_by_line, AnswerStyle style,
                Parallel parallel) {
  // One scope for the whole stream, which each line's finds held: between
  // lines only reads and writes run, which leave the FPU's control word
  // alone.
  const calc::FloatingPointScope environment;
  Output output(out);
  try {
    return RunStream(in, output, separator, line_by_line, style, parallel);
  } catch (const std::bad_alloc&) {
    // The stream's own memory is freed by now; the answers to the lines
    // before the one that did not fit are not lost.
    if (const int error = output.Flush()) return {BatchResult::End::kWriteFailed, error};
    return {BatchResult::End::kOutOfMemory, ENOMEM};
  }
}

}  // namespace

BatchResult RunBatch(int in, int out, const calc::DecimalSeparator& separator, bool line_by_line,
                     AnswerStyle style) {
  return Run(in, out, separator, line_by_line, style, line_by_line ? Parallel{} : ParallelFor(in));
}

BatchResult RunBatchInParallel(int in, int out, const calc::DecimalSeparator& separator, AnswerStyle style,
                               unsigned threads, std::size_t block) {
  return Run(in, out, separator, false, style, {threads, block});
}

}  // namespace cli
