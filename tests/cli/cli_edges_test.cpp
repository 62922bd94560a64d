// formulas-cli where its streams fail or are unusual, its options clash,
// FORMULA is out of range, and its usage text against the formulas
// themselves. Expected answers are worked out by hand from the identities.

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cctype>
#include <cstddef>
#include <functional>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "calc/formulas.h"
#include "process.h"

namespace {

using testing_support::Outcome;
using testing_support::RunCli;
using Clock = std::chrono::steady_clock;

constexpr int kFailed = 1;
constexpr int kUsage = 2;
constexpr int kInputOutput = 3;
const std::vector<std::string> kCLocale = {"LC_ALL=C"};
const char kFullDevice[] = "formulas-cli: cannot write standard output: No space left on device\n";

std::string Describe(const std::vector<std::string>& arguments) {
  std::string text;
  for (const std::string& a : arguments) text += (text.empty() ? "" : " ") + a;
  return text;
}

// Every mode's exit status when standard output cannot be written (a full
// device): 3 and one line naming the stream, whenever there was something
// to write; a failure or a usage error, which only standard error carries,
// keeps its own status.
TEST(CliStreams, ExitStatusOfEveryModeOnAFailedWrite) {
  const struct {
    std::vector<std::string> arguments;
    std::string input;
    int status;
    std::string err;
  } cases[] = {
      {{"7", "3", "2"}, "", kInputOutput, kFullDevice},
      {{"--sentence", "7", "3", "2"}, "", kInputOutput, kFullDevice},
      {{"--separator", ",", "1", "0,5", "0"}, "", kInputOutput, kFullDevice},
      {{"--steps", "7", "3", "2"}, "", kInputOutput, kFullDevice},
      {{"--steps=json", "7", "3", "2"}, "", kInputOutput, kFullDevice},
      {{"--steps", "7", "x", "2"}, "", kInputOutput, kFullDevice},  // the steps of a failure are output too
      {{"--steps=json", "3", "1e200", "1e200"}, "", kInputOutput, kFullDevice},
      {{"--solution", "7", "3", "2"}, "", kInputOutput, kFullDevice},
      {{"--help"}, "", kInputOutput, kFullDevice},
      {{"--version"}, "", kInputOutput, kFullDevice},
      {{"--batch"}, "7\t3\t2\n", kInputOutput, kFullDevice},
      {{"--batch"}, "1\tx\t2\n", kInputOutput, kFullDevice},  // an error line is output too
      {{"--batch"}, "", 0, ""},                                 // nothing to write
      {{"7", "x", "2"}, "", kFailed, "formulas-cli: 'x' is not a valid floating point value.\n"},
      {{"1", "1e400", "0"}, "", kFailed, "formulas-cli: Floating point overflow.\n"},
  };
  for (const auto& c : cases) {
    const Outcome o = RunCli(c.arguments, c.input, kCLocale, "/dev/full");
    EXPECT_EQ(o.status, c.status) << Describe(c.arguments);
    EXPECT_EQ(o.err, c.err) << Describe(c.arguments);
  }
  // Bad usage: status 2, the usage on standard error, whatever standard output is.
  const Outcome usage = RunCli({"8", "3", "2"}, "", kCLocale, "/dev/full");
  EXPECT_EQ(usage.status, kUsage);
  EXPECT_NE(usage.err.find("usage: formulas-cli"), std::string::npos) << usage.err;
}

// A run with the three streams on the given descriptors; standard error is
// collected through a pipe.
Outcome RunOn(const std::vector<std::string>& arguments, int in, int out) {
  int err[2];
  if (pipe2(err, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
  Outcome o;
  o.status = testing_support::RunCliOn(arguments, in, out, err[1], std::chrono::seconds(30), [&] {
    close(err[1]);
    char buffer[4096];
    for (ssize_t got; (got = read(err[0], buffer, sizeof buffer)) > 0;) o.err.append(buffer, static_cast<std::size_t>(got));
  });
  close(err[0]);
  return o;
}

// Which stream a message names, and with what cause: standard input that
// cannot be read (a directory, a descriptor open only for writing), and
// standard output that cannot be written (open only for reading).
TEST(CliStreams, MessagesNameTheStreamThatFailed) {
  const int directory = open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const int read_only = open("/dev/null", O_RDONLY | O_CLOEXEC);
  const int write_only = open("/dev/null", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(directory, 0);
  ASSERT_GE(read_only, 0);
  ASSERT_GE(write_only, 0);
  const struct {
    std::vector<std::string> arguments;
    int in, out;
    int status;
    const char* err;
  } cases[] = {
      {{"--batch"}, directory, write_only, kInputOutput, "formulas-cli: cannot read standard input: Is a directory\n"},
      {{"--batch"}, write_only, write_only, kInputOutput,
       "formulas-cli: cannot read standard input: Bad file descriptor\n"},
      {{"--batch"}, read_only, read_only, 0, ""},  // empty input: nothing to write
      {{"7", "3", "2"}, read_only, read_only, kInputOutput,
       "formulas-cli: cannot write standard output: Bad file descriptor\n"},
      {{"--steps", "7", "3", "2"}, read_only, read_only, kInputOutput,
       "formulas-cli: cannot write standard output: Bad file descriptor\n"},
      {{"--help"}, read_only, read_only, kInputOutput, "formulas-cli: cannot write standard output: Bad file descriptor\n"},
      // Single answers do not read standard input at all.
      {{"7", "3", "2"}, directory, write_only, 0, ""},
  };
  for (const auto& c : cases) {
    const Outcome o = RunOn(c.arguments, c.in, c.out);
    EXPECT_EQ(o.status, c.status) << Describe(c.arguments);
    EXPECT_EQ(o.err, c.err) << Describe(c.arguments);
  }
  for (const int fd : {directory, read_only, write_only}) close(fd);
}

// Reads from `fd` until `text` has a newline, or the deadline passes.
std::string ReadLine(int fd, std::string& pending, std::chrono::milliseconds deadline) {
  const auto end = Clock::now() + deadline;
  while (pending.find('\n') == std::string::npos && Clock::now() < end) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 20) <= 0) continue;
    char buffer[4096];
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got <= 0) break;
    pending.append(buffer, static_cast<std::size_t>(got));
  }
  const std::size_t newline = pending.find('\n');
  if (newline == std::string::npos) return "(no line within the deadline; got '" + pending + "')";
  const std::string line = pending.substr(0, newline + 1);
  pending.erase(0, newline + 1);
  return line;
}

// Standard input a terminal, as when a user types the lines: each answer
// comes back before the next line is typed; the end of input (Ctrl+D) ends
// the run with status 0.
TEST(CliTerminal, AnswersEachLineTypedAtATerminal) {
  int master = -1, slave = -1;
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  fcntl(master, F_SETFD, FD_CLOEXEC);
  termios mode{};
  ASSERT_EQ(tcgetattr(slave, &mode), 0);
  mode.c_lflag &= ~static_cast<tcflag_t>(ECHO);  // nothing typed comes back on the master
  ASSERT_EQ(tcsetattr(slave, TCSANOW, &mode), 0);
  int out[2];
  ASSERT_EQ(pipe2(out, O_CLOEXEC), 0);
  int err[2];
  ASSERT_EQ(pipe2(err, O_CLOEXEC), 0);
  std::vector<std::string> got, expected;
  const int status =
      testing_support::RunCliOn({"--batch", "--separator", "."}, slave, out[1], err[1], std::chrono::seconds(60), [&] {
        close(slave);
        close(out[1]);
        close(err[1]);
        std::string pending;
        const std::vector<std::pair<std::string, std::string>> lines = {
            {"7\t3\t2\n", "19\n"},
            {"1\tx\t2\n", "error: 'x' is not a valid floating point value.\n"},
            {"sum-of-cubes\t3\t2\n", "35\n"},
            {"4\t1.5\t0.5\n", "1\n"},
            {"9\t1\t1\n", "error: KIND must be 1 to 7 or a formula's name\n"},
            {"2\t2.5\t0.5\n", "4\n"},
        };
        for (const auto& [line, answer] : lines) {
          if (write(master, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
            throw std::runtime_error("cannot type on the terminal");
          }
          got.push_back(ReadLine(out[0], pending, std::chrono::seconds(10)));
          expected.push_back(answer);
        }
        const char end_of_input = mode.c_cc[VEOF];
        if (write(master, &end_of_input, 1) != 1) throw std::runtime_error("cannot end the input");
        got.push_back(ReadLine(out[0], pending, std::chrono::seconds(10)));
        expected.push_back("(no line within the deadline; got '')");  // the output's end, nothing after
      });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(got, expected);
  close(master);
  close(out[0]);
  close(err[0]);
}

// Options that do not go together, or are incomplete: status 2, nothing on
// standard output, and on standard error a line starting with the
// program's name, then the usage.
TEST(CliUsage, RefusesOptionsThatDoNotGoTogether) {
  const std::vector<std::vector<std::string>> cases = {
      {"--steps", "--batch"},
      {"--batch", "--steps"},
      {"--steps=json", "--batch"},
      {"--batch", "--steps=json"},
      {"--sentence", "--steps", "7", "3", "2"},
      {"--steps", "--sentence", "7", "3", "2"},
      {"--solution", "--batch"},
      {"--steps"},
      {"--steps", "7", "3"},
      {"--steps", "7", "3", "2", "1"},
      {"--steps=xml", "7", "3", "2"},
      {"--steps=", "7", "3", "2"},
      {"--sentence"},
      {"--separator", ",", "--separator"},
      {"--separator=,,", "--batch"},
      {"--bogus"},
      {"-x", "7", "3", "2"},
      {"--precise", "--steps", "7", "3", "2"},
      {"7", "3", "2", "--solution", "--precise"},
  };
  for (const auto& arguments : cases) {
    const Outcome o = RunCli(arguments, "7\t3\t2\n", kCLocale);
    EXPECT_EQ(o.status, kUsage) << Describe(arguments);
    EXPECT_EQ(o.out, "") << Describe(arguments);
    EXPECT_EQ(o.err.rfind("formulas-cli: ", 0), 0u) << Describe(arguments) << ": " << o.err;
    EXPECT_NE(o.err.find("\nusage: formulas-cli"), std::string::npos) << Describe(arguments) << ": " << o.err;
  }
}

// The identities, worked by hand: answers for A = 3, B = 2 and A = 1.5,
// B = 0.5, which every double holds exactly.
const std::map<std::string, std::pair<std::string, std::string>> kAnswers = {
    {"1", {"25", "4"}},  {"2", {"1", "1"}},   {"3", {"125", "8"}}, {"4", {"1", "1"}},
    {"5", {"5", "2"}},   {"6", {"35", "3,5"}}, {"7", {"19", "3,25"}},
};

// FORMULA's range and length, alone and as a batch line's KIND: only one
// digit from 1 to 7, or a name as written; nothing around it.
TEST(CliFormula, NumberRangeAndLengthInSingleAndBatchMode) {
  const std::vector<std::string> refused = {
      "0", "8", "9", "00", "01", "07", "10", "11", "17", "71", "77", "1 ", " 1", "+1", "-1", "1.0", "1e0", "",
      "\u0661",  // ARABIC-INDIC DIGIT ONE
      "\uFF11",  // FULLWIDTH DIGIT ONE
      "1\u0301", "Square-of-sum", "square_of_sum", "square-of-sum ", " square-of-sum", "square-of-sums",
      "square-of", "SQUARE-OF-SUM", "difference-of-cubes7",
  };
  for (const std::string& kind : refused) {
    const Outcome single = RunCli({kind, "3", "2"}, "", kCLocale);
    EXPECT_EQ(single.status, kUsage) << "FORMULA '" << kind << "'";
    EXPECT_EQ(single.out, "") << "FORMULA '" << kind << "'";
    const Outcome batch = RunCli({"--batch", "--separator", "."}, kind + "\t3\t2\n7\t3\t2\n", kCLocale);
    EXPECT_EQ(batch.status, 0) << "KIND '" << kind << "'";
    EXPECT_EQ(batch.out, "error: KIND must be 1 to 7 or a formula's name\n19\n") << "KIND '" << kind << "'";
  }
  for (const auto& [kind, answers] : kAnswers) {
    const Outcome single = RunCli({"--separator", ",", kind, "1,5", "0,5"}, "", kCLocale);
    EXPECT_EQ(single.out, answers.second + "\n") << "FORMULA " << kind;
    const Outcome batch = RunCli({"--batch", "--separator", ","}, kind + "\t3\t2\n" + kind + "\t1,5\t0,5\n", kCLocale);
    EXPECT_EQ(batch.out, answers.first + "\n" + answers.second + "\n") << "KIND " << kind;
  }
}

// A small exact evaluator of the usage's identities: integers, A, B,
// parentheses, "+", "-", "^n" and products written side by side.
class Expression {
 public:
  Expression(std::string text, long a, long b) : text_(std::move(text)), a_(a), b_(b) {}
  long Value() {
    const long value = Sum();
    if (at_ != text_.size()) throw std::runtime_error("cannot read '" + text_ + "' at " + std::to_string(at_));
    return value;
  }

 private:
  void Blanks() {
    while (at_ < text_.size() && text_[at_] == ' ') ++at_;
  }
  bool Take(char c) {
    Blanks();
    if (at_ < text_.size() && text_[at_] == c) {
      ++at_;
      return true;
    }
    return false;
  }
  long Sum() {
    long value = Product();
    for (;;) {
      if (Take('+')) {
        value += Product();
      } else if (Take('-')) {
        value -= Product();
      } else {
        return value;
      }
    }
  }
  long Product() {
    long value = Power();
    for (Blanks(); at_ < text_.size() && (text_[at_] == '(' || text_[at_] == 'A' || text_[at_] == 'B'); Blanks()) {
      value *= Power();
    }
    return value;
  }
  long Power() {
    long base = Primary();
    if (!Take('^')) return base;
    long result = 1;
    for (long n = Number(); n > 0; --n) result *= base;
    return result;
  }
  long Number() {
    Blanks();
    std::size_t end = at_;
    while (end < text_.size() && std::isdigit(static_cast<unsigned char>(text_[end]))) ++end;
    if (end == at_) throw std::runtime_error("a number expected in '" + text_ + "'");
    const long value = std::stol(text_.substr(at_, end - at_));
    at_ = end;
    return value;
  }
  long Primary() {
    if (Take('(')) {
      const long value = Sum();
      if (!Take(')')) throw std::runtime_error("')' expected in '" + text_ + "'");
      return value;
    }
    if (Take('A')) return a_;
    if (Take('B')) return b_;
    return Number();
  }

  std::string text_;
  long a_, b_;
  std::size_t at_ = 0;
};

// A line of the usage's list, "  1 square-of-sum   (A + B)^2 = A^2 + 2AB + B^2":
// its number, name and the two sides of its identity; false for other lines.
bool FormulaRow(const std::string& line, int& number, std::string& name, std::string& left, std::string& right) {
  if (line.size() < 6 || line.compare(0, 2, "  ") != 0 || line[2] < '1' || line[2] > '9' || line[3] != ' ') {
    return false;
  }
  number = line[2] - '0';
  std::size_t i = 4;
  const std::size_t name_start = i;
  while (i < line.size() && ((line[i] >= 'a' && line[i] <= 'z') || line[i] == '-')) ++i;
  if (i == name_start || i == line.size() || line[i] != ' ') return false;
  name = line.substr(name_start, i - name_start);
  while (i < line.size() && line[i] == ' ') ++i;
  const std::size_t equals = line.find(" = ", i);
  if (equals == std::string::npos) return false;
  left = line.substr(i, equals - i);
  right = line.substr(equals + 3);
  return !left.empty() && !right.empty();
}

// The usage's list of formulas against the formula table and against the
// identities themselves: each line's number, its name as the table has it,
// and both sides of its identity equal to the formula's value, worked by
// hand, for several A and B.
TEST(CliUsage, ListsEveryFormulaAsItIs) {
  const Outcome help = RunCli({"--help"}, "", kCLocale);
  ASSERT_EQ(help.status, 0);
  const std::function<long(long, long)> formulas[] = {
      [](long a, long b) { return (a + b) * (a + b); },
      [](long a, long b) { return (a - b) * (a - b); },
      [](long a, long b) { return (a + b) * (a + b) * (a + b); },
      [](long a, long b) { return (a - b) * (a - b) * (a - b); },
      [](long a, long b) { return a * a - b * b; },
      [](long a, long b) { return a * a * a + b * b * b; },
      [](long a, long b) { return a * a * a - b * b * b; },
  };
  std::istringstream lines(help.out);
  int listed = 0;
  for (std::string line; std::getline(lines, line);) {
    int number = 0;
    std::string name, left, right;
    if (!FormulaRow(line, number, name, left, right)) continue;
    ++listed;
    ASSERT_LE(number, 7) << line;
    EXPECT_EQ(number, listed) << "formulas listed in their order: " << line;
    EXPECT_EQ(name, calc::FormulaName(static_cast<calc::FormulaKind>(number))) << line;
    for (const auto& [a, b] : std::vector<std::pair<long, long>>{{3, 2}, {2, 3}, {7, -5}, {-4, -9}, {0, 6}, {11, 1}}) {
      const long expected = formulas[number - 1](a, b);
      EXPECT_EQ(Expression(left, a, b).Value(), expected) << line << " for A = " << a << ", B = " << b;
      EXPECT_EQ(Expression(right, a, b).Value(), expected) << line << " for A = " << a << ", B = " << b;
    }
    // The name is one the program takes, for that formula.
    const Outcome answer = RunCli({name, "3", "2"}, "", kCLocale);
    EXPECT_EQ(answer.out, std::to_string(formulas[number - 1](3, 2)) + "\n") << line;
  }
  EXPECT_EQ(listed, 7) << help.out;
}

}  // namespace
