// formulas-cli --batch on several threads: a long input's answers come out
// as one thread gives them, whatever the block size and the number of
// threads, wherever a block cuts a line; a write that fails and memory that
// runs out on a thread end the run as they do on one. The expected answers
// are worked out here with integers, not by the program.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string_view>
#include <algorithm>
#include <random>
#include <string>
#include <thread>

#include "batch.h"

namespace {

// Allocations over these many bytes are refused, while a test sets them:
// on every thread but the test's own (the pool's threads), or on all.
std::atomic<std::size_t> refused_on_threads{SIZE_MAX};
std::atomic<std::size_t> refused_everywhere{SIZE_MAX};
std::thread::id test_thread;

}  // namespace

// Every allocation is malloc's and every release free's. GCC takes the
// frees for mismatches where it sees them inlined after a `new`.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t size) {
  if (size > refused_on_threads.load(std::memory_order_relaxed) && std::this_thread::get_id() != test_thread) {
    throw std::bad_alloc();
  }
  if (size > refused_everywhere.load(std::memory_order_relaxed)) throw std::bad_alloc();
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

namespace {

const calc::DecimalSeparator kPoint = *calc::DecimalSeparator::FromCharacter(".");
const std::string kOverlong = "error: line longer than 1048576 bytes, skipped";
const std::string kFields = "error: expected three fields KIND<TAB>A<TAB>B";
// "1\t1\t" and this many zeros is a line of exactly cli::kLineLimit bytes.
constexpr std::size_t kLineLimitZeros = cli::kLineLimit - 4;

struct Batch {
  std::string input;
  std::string expected;

  void Add(const std::string& line, const std::string& answer) {
    input += line;
    expected += answer + "\n";
  }
};

// Short lines of every kind whose answers are known: differences and sums
// of cubes, squares of sums (small integers, exact), texts that are not
// numbers, empty lines, CR LF line ends.
void AddShortLine(std::mt19937& random, Batch& batch) {
  const long a = static_cast<long>(random() % 1000), b = static_cast<long>(random() % 1000);
  switch (random() % 6) {
    case 0:
      return batch.Add("7\t" + std::to_string(a) + "\t1\r\n", std::to_string(a * a * a - 1));
    case 1:
      return batch.Add("1\t" + std::to_string(a) + "\t" + std::to_string(b) + "\n",
                       std::to_string((a + b) * (a + b)));
    case 2:
      return batch.Add("4\tx" + std::to_string(a) + "\t2\n",
                       "error: 'x" + std::to_string(a) + "' is not a valid floating point value.");
    case 3:
      return batch.Add("\n", kFields);
    case 4:
      return batch.Add("6\t" + std::to_string(a) + "\t" + std::to_string(b) + "\n",
                       std::to_string(a * a * a + b * b * b));
    default:
      return batch.Add("7\t" + std::to_string(a) + "\t1\n", std::to_string(a * a * a - 1));
  }
}

// Lines at the length limit: exactly the limit (answered: (1 + 0)^2), the
// limit with a CR (one byte over), and one byte over.
void AddLongLines(Batch& batch) {
  const std::string zeros(kLineLimitZeros, '0');
  batch.Add("1\t1\t" + zeros + "\n", "1");
  batch.Add("1\t1\t" + zeros + "\r\n", kOverlong);
  batch.Add("1\t1\t" + zeros + "0\n", kOverlong);
}

// A long input: the first 64 KiB (answered before the threads start),
// then short lines with the long ones among them, ending in `last` with no
// newline after it.
Batch LongInput(unsigned seed, bool overlong_last) {
  std::mt19937 random(seed);
  Batch batch;
  for (int i = 0; i < 150000; ++i) {
    AddShortLine(random, batch);
    if (i % 40000 == 39999) AddLongLines(batch);
  }
  if (overlong_last) {
    batch.input += "7\t" + std::string(cli::kLineLimit, '3');
    batch.expected += kOverlong + "\n";
  } else {
    batch.input += "7\t3\t2";
    batch.expected += "19\n";
  }
  return batch;
}

std::FILE* FileHolding(const std::string& text) {
  std::FILE* file = std::tmpfile();
  if (file == nullptr) return nullptr;
  if (std::fwrite(text.data(), 1, text.size(), file) != text.size() || std::fflush(file) != 0) return nullptr;
  std::rewind(file);
  return file;
}

std::string Contents(std::FILE* file) {
  std::rewind(file);
  std::string text;
  char block[1 << 16];
  for (std::size_t got; (got = std::fread(block, 1, sizeof block, file)) > 0;) text.append(block, got);
  return text;
}

// The line number (from 1) and text of the first line where two outputs
// differ, for the failure message.
std::string FirstDifference(std::string_view got, std::string_view expected) {
  std::size_t at = 0;
  while (at < got.size() && at < expected.size() && got[at] == expected[at]) ++at;
  const std::size_t from = at == 0 ? 0 : expected.substr(0, at).rfind('\n') + 1;  // npos + 1 is 0
  std::size_t line = 1;
  for (std::size_t i = 0; i < from; ++i) line += expected[i] == '\n';
  return "line " + std::to_string(line) + ": got '" + std::string(got.substr(std::min(from, got.size()), 60)) +
         "', expected '" + std::string(expected.substr(from, 60)) + "'";
}

struct Ran {
  cli::BatchResult result;
  std::string output;
};

// Memory refused for the run's allocations over so many bytes.
struct Refusal {
  std::size_t on_threads = SIZE_MAX;
  std::size_t everywhere = SIZE_MAX;
};

Ran RunInParallel(const std::string& input, unsigned threads, std::size_t block, Refusal refusal = {}) {
  std::FILE* in = FileHolding(input);
  std::FILE* out = std::tmpfile();
  if (in == nullptr || out == nullptr) {
    ADD_FAILURE() << "no temporary file";
    return {};
  }
  test_thread = std::this_thread::get_id();
  refused_on_threads = refusal.on_threads;
  refused_everywhere = refusal.everywhere;
  const cli::BatchResult result = cli::RunBatchInParallel(fileno(in), fileno(out), kPoint, {}, threads, block);
  refused_on_threads = SIZE_MAX;
  refused_everywhere = SIZE_MAX;
  Ran run{result, Contents(out)};
  std::fclose(in);
  std::fclose(out);
  return run;
}

// Blocks far smaller than a line (every line gathered across blocks, many
// blocks with no line end), a little smaller than the longest lines, and
// large enough to hold the longest lines whole (the threads then meet the
// length limit themselves); threads from 2 to 16.
TEST(BatchInParallel, AnswersAsOneThreadWhereverTheBlocksCut) {
  const struct {
    unsigned threads;
    std::size_t block;
  } cases[] = {{2, 4093}, {3, 65536}, {5, 1 << 20}, {7, 3 << 20}, {16, 4 << 20}};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    const Batch batch = LongInput(static_cast<unsigned>(i) + 1, i % 2 == 1);
    const Ran run = RunInParallel(batch.input, c.threads, c.block);
    EXPECT_EQ(run.result.end, cli::BatchResult::End::kInputEnded) << c.threads << " threads";
    EXPECT_TRUE(run.output == batch.expected)
        << c.threads << " threads, blocks of " << c.block << ": " << FirstDifference(run.output, batch.expected);
  }
}

// A write refused part way (the file size limit, here 200 KiB): the run
// ends with the write's error, what was written is the answers' first
// bytes, and the rest of the input is not read.
TEST(BatchInParallel, StopsAtTheFirstWriteThatFails) {
  const Batch batch = LongInput(11, false);
  std::FILE* in = FileHolding(batch.input);
  std::FILE* out = std::tmpfile();
  ASSERT_TRUE(in && out);
  const auto old_handler = signal(SIGXFSZ, SIG_IGN);
  rlimit old_limit{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old_limit), 0);
  rlimit limit = old_limit;
  limit.rlim_cur = 200 << 10;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  const cli::BatchResult result = cli::RunBatchInParallel(fileno(in), fileno(out), kPoint, {}, 4, 1 << 16);
  setrlimit(RLIMIT_FSIZE, &old_limit);
  signal(SIGXFSZ, old_handler);
  const long read = lseek(fileno(in), 0, SEEK_CUR);
  const std::string output = Contents(out);
  std::fclose(in);
  std::fclose(out);
  EXPECT_EQ(result.end, cli::BatchResult::End::kWriteFailed);
  EXPECT_EQ(result.error, EFBIG);
  EXPECT_EQ(output.size(), std::size_t{200} << 10);
  EXPECT_TRUE(output == batch.expected.substr(0, output.size())) << FirstDifference(output, batch.expected);
  EXPECT_LT(read, 1 << 20) << "bytes read of " << batch.input.size();
}

// A line that does not fit in memory: on a thread (its text, a million
// bytes, echoed in its message, the line inside a block of 4 MiB), or here,
// where a line that runs across blocks (of 64 KiB) is gathered. Every
// answer before it is written, none after it, and the run says it ran out
// of memory.
TEST(BatchInParallel, WritesTheAnswersBeforeALineThatDoesNotFit) {
  std::mt19937 random(5);
  Batch before;
  while (before.input.size() < (200 << 10)) AddShortLine(random, before);
  Batch after;
  for (int i = 0; i < 20000; ++i) AddShortLine(random, after);
  const std::string input = before.input + "1\t" + std::string(1000000, 'x') + "\t2\n" + after.input;
  const struct {
    const char* where;
    std::size_t block;
    Refusal refusal;
  } cases[] = {{"on a thread", 4 << 20, {.on_threads = 1 << 20}}, {"here", 64 << 10, {.everywhere = 512 << 10}}};
  for (const auto& c : cases) {
    const Ran run = RunInParallel(input, 3, c.block, c.refusal);
    EXPECT_EQ(run.result.end, cli::BatchResult::End::kOutOfMemory) << c.where;
    EXPECT_TRUE(run.output == before.expected) << c.where << ": " << FirstDifference(run.output, before.expected);
  }
}

}  // namespace
