/*
 * Checks the formula command in its two forms: Run, which works through a window, and RunText,
 * which works on plain texts. A recording window hands Run its two field texts and logs the calls
 * it receives, so the order of reading, answering and painting can be compared as a list. One
 * table of failing inputs feeds both forms, which must stop at the same stage with the same
 * message. Run also leaves its operands and result in the shared ValueA, ValueB and Answer, so
 * tests look at these right after the call.
 */
#include "calc/command.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "calc/failure.h"
#include "calc/number_to_text.h"

namespace calc {
namespace {

// Records every call the command makes, in order.
class RecordingWindow : public CommandWindow {
 public:
  RecordingWindow(std::string a, std::string b) : a_(std::move(a)), b_(std::move(b)) {}

  std::string FieldAText() override {
    // Logged before the text is returned, so a read whose text is then rejected still shows in the
    // log.
    calls.push_back("read A");
    return a_;
  }
  std::string FieldBText() override {
    calls.push_back("read B");
    return b_;
  }
  void SetAnswerText(std::string_view text) override { calls.push_back("answer " + std::string(text)); }
  void PaintText(int x, int y, std::string_view text) override {
    calls.push_back("paint " + std::to_string(x) + "," + std::to_string(y) + " " + std::string(text));
  }

  std::vector<std::string> calls;

 private:
  std::string a_;
  std::string b_;
};

TEST(Run, ReadsEvaluatesShowsAndPaintsInOrder) {
  RecordingWindow window("3", "2");
  // Qualified because a test body is a member of a class derived from testing::Test, whose own Run
  // would otherwise be found first.
  calc::Run(FormulaKind::SquareOfSum, window, DecimalSeparator());
  EXPECT_EQ(window.calls, (std::vector<std::string>{
                              "read A", "read B", "answer 25", "paint 20,270 Квадрат суммы двух чисел равен"}));
  EXPECT_EQ(ValueA, 3);
  EXPECT_EQ(ValueB, 2);
  EXPECT_EQ(Answer, 25);
}

TEST(Run, WritesTheAnswerWithTheSeparator) {
  RecordingWindow window("0,5", "1");
  // The comma serves both ways: "0,5" is read as 0.5, and 0.125 - 1 = -0.875 is written with a
  // comma.
  calc::Run(FormulaKind::DifferenceOfCubes, window, *DecimalSeparator::FromCharacter(","));
  EXPECT_EQ(window.calls[2], "answer -0,875");
}

struct FailureCase {
  const char* name;
  std::string a;
  std::string b;
  FormulaKind kind;
  std::string message;
  std::vector<std::string> calls;  // what the window saw before the failure
  Outcome outcome;                 // where RunText stops on the same texts
};

// GoogleTest finds this by argument type and prints the case's name instead of the struct's raw
// bytes.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class RunFailureTest : public testing::TestWithParam<FailureCase> {};

TEST_P(RunFailureTest, StopsAtTheFirstFailure) {
  const FailureCase& c = GetParam();
  RecordingWindow window(c.a, c.b);
  try {
    calc::Run(c.kind, window, DecimalSeparator());
    // FAIL returns from the test at once, so the log is compared only after a Failure was caught.
    FAIL() << "no failure";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.message(), c.message);
  }
  EXPECT_EQ(window.calls, c.calls);
}

// The text front ends' command stops where the window's does, for the same
// reason, and the message is the one the window's raises.
TEST_P(RunFailureTest, RunTextStopsThereToo) {
  const FailureCase& c = GetParam();
  // The marker text shows that a failing RunText writes nothing to the buffer and leaves end at
  // its start.
  char out[kNumberTextCapacity] = "untouched";
  char* end = out;
  const Outcome outcome = RunText(c.kind, c.a, c.b, DecimalSeparator(), out, &end);
  EXPECT_EQ(outcome.stage, c.outcome.stage);
  EXPECT_EQ(outcome.overflow, c.outcome.overflow);
  EXPECT_FALSE(outcome.answered());
  EXPECT_EQ(end, out);
  EXPECT_STREQ(out, "untouched");
  EXPECT_EQ(FailureMessage(outcome, c.a, c.b), c.message);
}

const std::vector<std::string> kReadA = {"read A"};
const std::vector<std::string> kReadBoth = {"read A", "read B"};

// Where A fails, B may be bad too ("y") and must not be read. 1.79769313486232E308 lies just above
// the largest double, about 1.7976931348623157E308, so reading it overflows. 1e200 reads well, but
// its square, 1e400, does not fit, so that case stops at evaluation. The NUL case gives its
// length, 3, to keep the bytes after the NUL, and splits the literal so that the 2 does not join
// the octal escape.
INSTANTIATE_TEST_SUITE_P(Table, RunFailureTest, testing::Values(
    FailureCase{"AInvalid", "1,5", "2", FormulaKind::SquareOfSum,
                "'1,5' is not a valid floating point value", kReadA, {Stage::kReadA, false}},
    FailureCase{"AEmpty", "", "2", FormulaKind::SquareOfSum,
                "'' is not a valid floating point value", kReadA, {Stage::kReadA, false}},
    FailureCase{"ABlanksQuotedWhole", "  1 2  ", "2", FormulaKind::SquareOfSum,
                "'  1 2  ' is not a valid floating point value", kReadA, {Stage::kReadA, false}},
    FailureCase{"BothInvalidReportsA", "x", "y", FormulaKind::SquareOfSum,
                "'x' is not a valid floating point value", kReadA, {Stage::kReadA, false}},
    FailureCase{"AOverflow", "1e400", "y", FormulaKind::SquareOfSum, "Floating point overflow", kReadA,
                {Stage::kReadA, true}},
    FailureCase{"ALargestShownDoubleOverflows", "1.79769313486232E308", "0", FormulaKind::SquareOfSum,
                "Floating point overflow", kReadA, {Stage::kReadA, true}},
    FailureCase{"BInvalid", "1", "1e5000", FormulaKind::SquareOfSum,
                "'1e5000' is not a valid floating point value", kReadBoth, {Stage::kReadB, false}},
    FailureCase{"BOverflow", "1", "-1e309", FormulaKind::SquareOfSum, "Floating point overflow", kReadBoth,
                {Stage::kReadB, true}},
    FailureCase{"ResultOverflow", "1e200", "0", FormulaKind::SquareOfSum, "Floating point overflow", kReadBoth,
                {Stage::kEvaluate, true}},
    FailureCase{"FormatCharactersAreData", "%s%n%d", "1", FormulaKind::SumOfCubes,
                "'%s%n%d' is not a valid floating point value", kReadA, {Stage::kReadA, false}},
    FailureCase{"NulIsData", std::string("1\0" "2", 3), "1", FormulaKind::SumOfCubes,
                std::string("'1") + '\0' + "2' is not a valid floating point value", kReadA, {Stage::kReadA, false}}));

TEST(RunText, AnswersWithTheSeparatorAndNoMessage) {
  char out[kNumberTextCapacity];
  char* end = out;
  const Outcome outcome = RunText(FormulaKind::DifferenceOfCubes, "0,5", "1", *DecimalSeparator::FromCharacter(","),
                                  out, &end);
  EXPECT_TRUE(outcome.answered());
  // The answer's length comes from end, not from a terminator.
  EXPECT_EQ(std::string(out, end), "-0,875");
  EXPECT_EQ(FailureMessage(outcome, "0,5", "1"), "");
}

TEST(Run, TinyInputsBecomeZeroSilently) {
  RecordingWindow window("1e-400", "-2");
  // 1e-400 is below the smallest positive double, so A becomes 0 without a failure and the answer
  // is (0 - 2)^3 = -8.
  calc::Run(FormulaKind::CubeOfSum, window, DecimalSeparator());
  EXPECT_EQ(window.calls[2], "answer -8");
  EXPECT_EQ(ValueA, 0);
}

}  // namespace
}  // namespace calc
