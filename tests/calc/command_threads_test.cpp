// The command on several threads at once: each thread has its own ValueA,
// ValueB and Answer, so what one thread computes never shows up in
// another's answer.

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "calc/command.h"
#include "calc/number_to_text.h"
#include "calc/text_window.h"

namespace calc {
namespace {

constexpr int kThreads = 4;
constexpr int kCommandsPerThread = 2000;
constexpr int kRounds = 100;

struct Job {
  FormulaKind kind;
  std::string a;
  std::string b;
};

// What a command left behind: its outcome and answer text, and the three
// variables after it.
struct Result {
  Outcome outcome;
  std::string answer;
  double value_a;
  double value_b;
  double answer_value;
  friend bool operator==(const Result&, const Result&) = default;
};

// Different inputs on each thread: its own operands, every formula, and
// now and then an invalid text or an overflow (never first, so that
// every round starts from the same values).
std::vector<Job> JobsOfThread(int thread) {
  std::vector<Job> jobs;
  for (int i = 0; i < kCommandsPerThread; ++i) {
    const auto kind = static_cast<FormulaKind>(1 + i % kFormulaCount);
    // Built by appending: GCC 12 warns wrongly on "x" + std::to_string(...).
    std::string a = std::to_string(thread * 1000 + i);
    a += '.';
    a += std::to_string(thread + 1);
    std::string b = "-";
    b += std::to_string(i % 97);
    b += 'e';
    b += std::to_string(thread - i % 5);
    if (i % 89 == 1) a.assign(1, 'x').append(std::to_string(thread));
    if (i % 83 == 2) b.assign("1e").append(std::to_string(160 + thread));
    jobs.push_back({kind, std::move(a), std::move(b)});
  }
  return jobs;
}

Result RunJob(const Job& job) {
  char text[kNumberTextCapacity];
  char* end = text;
  const Outcome outcome = RunText(job.kind, job.a, job.b, DecimalSeparator(), text, &end);
  const std::string answer = outcome.answered() ? std::string(text, end) : std::string();
  return {outcome, answer, ValueA, ValueB, Answer};
}

// Starts the threads together, so that their commands overlap.
class StartLine {
 public:
  void Arrive() {
    waiting_.fetch_add(1);
    while (waiting_.load() < kThreads) std::this_thread::yield();
  }

 private:
  std::atomic<int> waiting_{0};
};

TEST(CommandThreads, EachThreadGetsTheAnswersOfASingleThreadedRun) {
  std::vector<std::vector<Job>> jobs;
  std::vector<std::vector<Result>> expected(kThreads);
  for (int t = 0; t < kThreads; ++t) {
    jobs.push_back(JobsOfThread(t));
    // A fresh thread for each, so every run starts from zeroed variables.
    std::thread([&, t] {
      for (const Job& job : jobs[t]) expected[t].push_back(RunJob(job));
    }).join();
  }
  std::vector<int> wrong(kThreads, 0);
  StartLine start;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      start.Arrive();
      for (int round = 0; round < kRounds; ++round) {
        for (std::size_t i = 0; i < jobs[t].size(); ++i) {
          if (!(RunJob(jobs[t][i]) == expected[t][i])) ++wrong[t];
        }
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (int t = 0; t < kThreads; ++t) {
    EXPECT_EQ(wrong[t], 0) << "thread " << t << ": wrong answers out of " << kRounds * kCommandsPerThread;
  }
}

// The window's command too, with the values a thread starts with.
TEST(CommandThreads, ANewThreadStartsFromZeroAndKeepsItsOwnValues) {
  TextWindow here("3", "2");
  calc::Run(FormulaKind::DifferenceOfCubes, here, DecimalSeparator());
  ASSERT_EQ(Answer, 19);
  double seen_a = -1, seen_b = -1, seen_answer = -1;
  std::string other_answer;
  std::thread([&] {
    seen_a = ValueA;
    seen_b = ValueB;
    seen_answer = Answer;
    TextWindow there("5", "4");
    calc::Run(FormulaKind::SquareOfSum, there, DecimalSeparator());
    other_answer = there.answer();
  }).join();
  EXPECT_EQ(seen_a, 0);
  EXPECT_EQ(seen_b, 0);
  EXPECT_EQ(seen_answer, 0);
  EXPECT_EQ(other_answer, "81");
  EXPECT_EQ(ValueA, 3);
  EXPECT_EQ(ValueB, 2);
  EXPECT_EQ(Answer, 19);
}

}  // namespace
}  // namespace calc
