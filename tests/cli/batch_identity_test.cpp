// formulas-cli --batch's fast path (calc::RunText, straight into the output
// buffer) against the calculation command itself (calc::Run on a text
// window, failures thrown), line by line, on a generated file of
// FORMULAS_BATCH_LINES lines: typical and long numbers, invalid texts,
// overflows, formula names, malformed lines. The first differing line is
// printed with its number.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <random>
#include <sstream>
#include <string>

#include "batch.h"
#include "calc/command.h"
#include "calc/echoed_text.h"
#include "calc/failure.h"
#include "calc/floating_point.h"
#include "calc/text_window.h"
#include "formula_names.h"

namespace {

const calc::DecimalSeparator kPoint = *calc::DecimalSeparator::FromCharacter(".");

// The answer line as the command gives it, in the batch's format.
std::string ByTheCommand(const std::string& line) {
  const std::size_t first = line.find('\t');
  const std::size_t second = first == std::string::npos ? first : line.find('\t', first + 1);
  if (second == std::string::npos || line.find('\t', second + 1) != std::string::npos) {
    return "error: expected three fields KIND<TAB>A<TAB>B";
  }
  const auto kind = cli::ParseFormula(std::string_view(line).substr(0, first));
  if (!kind) return "error: KIND must be 1 to 7 or a formula's name";
  calc::TextWindow window(line.substr(first + 1, second - first - 1), line.substr(second + 1));
  try {
    calc::Run(*kind, window, kPoint);
  } catch (const calc::Failure& failure) {
    std::string error = "error: ";
    error += calc::EchoedMessage(calc::BoxText(failure.message()));
    return error;
  }
  return window.answer();
}

std::string Number(std::mt19937_64& random) {
  static const char* const typical[] = {"3", "2", "0.1", "1.5", "-2.5", "25", "1e10", "2.5e-7", "1.3", "0", "-0",
                                        "1e400", "1e-400", "1.79769313486232E308", "4.9e-324", ".", "5e", " 7 "};
  static const char* const bad[] = {"x", "", "1,5", "1 000", "--1", "1e5000", "1e4999", "E5", "\x01", "\xff"};
  const unsigned pick = static_cast<unsigned>(random() % 10);
  if (pick < 4) return typical[random() % std::size(typical)];
  if (pick < 5) return bad[random() % std::size(bad)];
  std::string text = random() % 3 == 0 ? "-" : "";
  const int digits = 1 + static_cast<int>(random() % 25);
  const int point = static_cast<int>(random() % static_cast<unsigned>(digits + 1));
  for (int i = 0; i < digits; ++i) {
    if (i == point) text += '.';
    text += static_cast<char>('0' + random() % 10);
  }
  if (random() % 2) {
    text += 'e';
    text += std::to_string(static_cast<int>(random() % 700) - 350);
  }
  return text;
}

std::string Line(std::mt19937_64& random) {
  static const char* const kinds[] = {"1", "2", "3", "4", "5", "6", "7", "sum-of-cubes", "cube-of-difference", "8", "x"};
  switch (random() % 40) {
    case 0:
      return "1\t2";  // two fields
    case 1:
      return "1\t2\t3\t4";  // four
    default:
      break;
  }
  std::string line = kinds[random() % std::size(kinds)];
  line += '\t';
  line += Number(random);
  line += '\t';
  line += Number(random);
  return line;
}

TEST(BatchIdentity, EveryLineAsTheCommandAnswersIt) {
  std::mt19937_64 random(1222);
  std::string input;
  std::vector<std::string> lines;
  for (int i = 0; i < FORMULAS_BATCH_LINES; ++i) {
    lines.push_back(Line(random));
    input += lines.back();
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
    ASSERT_EQ(answer, ByTheCommand(lines[n])) << "line " << n + 1 << ": " << lines[n];
  }
  EXPECT_EQ(n, lines.size());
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
