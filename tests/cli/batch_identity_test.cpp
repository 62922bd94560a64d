// formulas-cli --batch's fast path (calc::RunText, straight into the output
// buffer) against the calculation command itself (calc::Run on a text
// window, failures thrown), line by line, on a generated file of
// FORMULAS_BATCH_LINES lines: typical and long numbers, invalid texts,
// overflows, formula names, malformed lines. The first differing line is
// printed with its number.

#include <gtest/gtest.h>

#include <cstdio>
#include <iterator>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "batch.h"
#include "calc/command.h"
#include "calc/echoed_text.h"
#include "calc/failure.h"
#include "calc/floating_point.h"
#include "calc/text_window.h"
#include "support/number_texts.h"

namespace {

const calc::DecimalSeparator kPoint = *calc::DecimalSeparator::FromCharacter(".");

// One line of the batch and the answer line the command gives for it. A
// well-formed line's answer comes from calc::Run on its kind and texts; a
// malformed one's from the messages formulas-cli documents.
struct Case {
  std::string line;
  std::string answer;
};

std::string ByTheCommand(calc::FormulaKind kind, const std::string& a, const std::string& b) {
  calc::TextWindow window(a, b);
  try {
    calc::Run(kind, window, kPoint);
  } catch (const calc::Failure& failure) {
    return "error: " + calc::EchoedMessage(calc::BoxText(failure.message()));
  }
  return window.answer();
}

constexpr const char* kFieldsMessage = "error: expected three fields KIND<TAB>A<TAB>B";
constexpr const char* kKindMessage = "error: KIND must be 1 to 7 or a formula's name";

Case Line(std::mt19937_64& random) {
  static const struct {
    const char* text;
    int kind;  // 0: not a formula
  } kinds[] = {{"1", 1}, {"2", 2}, {"3", 3}, {"4", 4}, {"5", 5}, {"6", 6}, {"7", 7},
               {"sum-of-cubes", 6}, {"cube-of-difference", 4}, {"8", 0}, {"x", 0}, {"0", 0}};
  switch (random() % 40) {
    case 0:
      return {"1\t2", kFieldsMessage};
    case 1:
      return {"1\t2\t3\t4", kFieldsMessage};
    default:
      break;
  }
  const auto& kind = kinds[random() % std::size(kinds)];
  const std::string a = support::NumberText(random), b = support::NumberText(random);
  const std::string line = std::string(kind.text) + "\t" + a + "\t" + b;
  if (kind.kind == 0) return {line, kKindMessage};
  return {line, ByTheCommand(static_cast<calc::FormulaKind>(kind.kind), a, b)};
}

TEST(BatchIdentity, EveryLineAsTheCommandAnswersIt) {
  std::mt19937_64 random(1222);
  std::string input;
  std::vector<Case> lines;
  for (int i = 0; i < FORMULAS_BATCH_LINES; ++i) {
    lines.push_back(Line(random));
    input += lines.back().line;
    input += '\n';
  }
  std::FILE* in = std::tmpfile();
  std::FILE* out = std::tmpfile();
  ASSERT_TRUE(in && out);
  ASSERT_EQ(std::fwrite(input.data(), 1, input.size(), in), input.size());
  std::fflush(in);
  std::rewind(in);
  const cli::BatchResult result = cli::RunBatch(fileno(in), fileno(out), kPoint, false);
  ASSERT_EQ(result.end, cli::BatchResult::End::kInputEnded);
  std::rewind(out);
  std::string output;
  char block[1 << 16];
  for (std::size_t got; (got = std::fread(block, 1, sizeof block, out)) > 0;) output.append(block, got);
  std::fclose(in);
  std::fclose(out);
  std::istringstream answers(output);
  std::string answer;
  std::size_t n = 0;
  for (; std::getline(answers, answer); ++n) {
    ASSERT_LT(n, lines.size());
    ASSERT_EQ(answer, lines[n].answer) << "line " << n + 1 << ": " << lines[n].line;
  }
  EXPECT_EQ(n, lines.size());
}

// A line of other than three fields is refused as such whatever its
// fields hold, before its formula and its numbers are looked at; a line of
// three gets the first failure in their order.
TEST(BatchLine, CountsTheFieldsBeforeAnythingElse) {
  const struct {
    const char* line;
    const char* answer;
  } cases[] = {
      {"1\t2\t3\t4", kFieldsMessage},       {"1\t2\t3\t", kFieldsMessage},
      {"9\t2\t3\t4", kFieldsMessage},       {"x\t1", kFieldsMessage},
      {"1\tx\t2\t3", kFieldsMessage},       {"1\t2\tx\t3", kFieldsMessage},
      {"1\t1e400\t2\t3", kFieldsMessage},   {"1\t1e200\t1\t3", kFieldsMessage},
      {"1\t2\t\t", kFieldsMessage},         {"", kFieldsMessage},
      {"1", kFieldsMessage},                 {"\t\t\t", kFieldsMessage},
      {"9\tx\ty", kKindMessage},             {"\t1\t2", kKindMessage},
      {"1\tx\ty", "error: 'x' is not a valid floating point value."},
      {"1\t2\ty", "error: 'y' is not a valid floating point value."},
      {"1\t1e200\t1", "error: Floating point overflow."},
      {"1\t2\t3", "25"},                    {"sum-of-cubes\t3\t2", "35"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(cli::BatchLine(c.line, kPoint), c.answer) << c.line;
  }
}

#if FORMULAS_BACKEND_X87
// The batch holds one floating-point scope for the whole stream: under a
// caller's 53-bit, rounding-up control word it still gives the design's
// answers, and gives the caller's word back.
TEST(BatchControlWord, GivesTheDesignsAnswersUnderAForeignWord) {
  fpu_control_t original = 0;
  _FPU_GETCW(original);
  const auto foreign = static_cast<fpu_control_t>((original & ~(_FPU_EXTENDED | _FPU_RC_ZERO)) | _FPU_DOUBLE | _FPU_RC_UP);
  std::FILE* in = std::tmpfile();
  std::FILE* out = std::tmpfile();
  ASSERT_TRUE(in && out);
  const std::string input = "4\t1.3\t1.3\n3\t1.3\t-1.3\n7\t3\t2\n1\t123456789\t987654321\n";
  ASSERT_EQ(std::fwrite(input.data(), 1, input.size(), in), input.size());
  std::fflush(in);
  std::rewind(in);
  _FPU_SETCW(foreign);
  const cli::BatchResult result = cli::RunBatch(fileno(in), fileno(out), kPoint, false);
  fpu_control_t after = 0;
  _FPU_GETCW(after);
  _FPU_SETCW(original);
  EXPECT_EQ(after, foreign);
  ASSERT_EQ(result.end, cli::BatchResult::End::kInputEnded);
  std::rewind(out);
  char block[256];
  const std::size_t got = std::fread(block, 1, sizeof block, out);
  std::fclose(in);
  std::fclose(out);
  EXPECT_EQ(std::string(block, got),
            "-2.16840434497101E-19\n-2.16840434497101E-19\n19\n1.23456789876543E18\n");
}
#endif

}  // namespace
