#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "process.h"

namespace {

using testing_support::CliPipes;
using testing_support::Outcome;
using testing_support::RunCli;

struct CliCase {
  const char* name;
  std::vector<std::string> arguments;
  std::string out;
  std::string err;  // compared whole, except for usage errors (prefix)
  int status;
};

void PrintTo(const CliCase& c, std::ostream* os) { *os << c.name; }

class CliTest : public testing::TestWithParam<CliCase> {};

constexpr int kUsage = 2;

TEST_P(CliTest, Answers) {
  const CliCase& c = GetParam();
  const Outcome o = RunCli(c.arguments, "", {"LC_ALL=C"});
  EXPECT_EQ(o.status, c.status);
  EXPECT_EQ(o.out, c.out);
  if (c.status == kUsage) {
    EXPECT_EQ(o.err.substr(0, c.err.size()), c.err);
    EXPECT_NE(o.err.find("usage: formulas-cli"), std::string::npos);
  } else {
    EXPECT_EQ(o.err, c.err);
  }
}

// Every formula's name, as the usage text lists them, with A = 3, B = 2.
INSTANTIATE_TEST_SUITE_P(Names, CliTest, testing::Values(
    CliCase{"SquareOfSum", {"square-of-sum", "3", "2"}, "25\n", "", 0},
    CliCase{"SquareOfDifference", {"square-of-difference", "3", "2"}, "1\n", "", 0},
    CliCase{"CubeOfSum", {"cube-of-sum", "3", "2"}, "125\n", "", 0},
    CliCase{"CubeOfDifference", {"cube-of-difference", "3", "2"}, "1\n", "", 0},
    CliCase{"DifferenceOfSquares", {"difference-of-squares", "3", "2"}, "5\n", "", 0},
    CliCase{"SumOfCubes", {"sum-of-cubes", "3", "2"}, "35\n", "", 0},
    CliCase{"DifferenceOfCubes", {"difference-of-cubes", "3", "2"}, "19\n", "", 0}));

INSTANTIATE_TEST_SUITE_P(Single, CliTest, testing::Values(
    CliCase{"Number", {"7", "3", "2"}, "19\n", "", 0},
    CliCase{"Name", {"difference-of-cubes", "3", "2"}, "19\n", "", 0},
    CliCase{"EveryName", {"square-of-difference", "1.5", "2.5"}, "1\n", "", 0},
    CliCase{"Sentence", {"--sentence", "7", "3", "2"}, "Разность кубов равна 19\n", "", 0},
    CliCase{"SentenceWithLeadingBlank", {"--sentence", "difference-of-squares", "3", "2"},
            " Разность квадратов равна 5\n", "", 0},
    CliCase{"NegativeOperand", {"1", "-5", "2"}, "9\n", "", 0},
    CliCase{"BlanksKept", {"1", " 12 ", "+7"}, "361\n", "", 0},
    CliCase{"Invalid", {"1", "x", "2"}, "", "'x' is not a valid floating point value.\n", 1},
    CliCase{"EmptyField", {"1", "", "2"}, "", "'' is not a valid floating point value.\n", 1},
    CliCase{"AReportedFirst", {"1", "a", "b"}, "", "'a' is not a valid floating point value.\n", 1},
    CliCase{"OptionAfterFormulaIsData", {"1", "--help", "2"}, "",
            "'--help' is not a valid floating point value.\n", 1},
    CliCase{"DashDash", {"--", "1", "-1", "1"}, "0\n", "", 0},
    CliCase{"InputOverflow", {"1", "1e400", "0"}, "", "Floating point overflow.\n", 1},
    CliCase{"ResultOverflow", {"3", "1e200", "1e200"}, "", "Floating point overflow.\n", 1},
    CliCase{"Comma", {"--separator", ",", "1", "0,5", "0"}, "0,25\n", "", 0},
    CliCase{"CommaJoined", {"--separator=,", "1", "0,5", "0"}, "0,25\n", "", 0},
    CliCase{"PointRejectedWithComma", {"--separator", ",", "1", "0.5", "0"}, "",
            "'0.5' is not a valid floating point value.\n", 1},
    CliCase{"ArabicSeparator", {"--separator", "\u066B", "1", "1\u066B5", "0"}, "2\u066B25\n", "", 0},
    CliCase{"DefaultSeparatorInCLocale", {"1", "1,5", "0"}, "",
            "'1,5' is not a valid floating point value.\n", 1}));

INSTANTIATE_TEST_SUITE_P(Usage, CliTest, testing::Values(
    CliCase{"NoArguments", {}, "", "formulas-cli: expected FORMULA A B", kUsage},
    CliCase{"TooFew", {"1", "2"}, "", "formulas-cli: expected FORMULA A B", kUsage},
    CliCase{"TooMany", {"1", "2", "3", "4"}, "", "formulas-cli: expected FORMULA A B", kUsage},
    CliCase{"FormulaOutOfRange", {"8", "1", "2"}, "", "formulas-cli: unknown FORMULA '8'", kUsage},
    CliCase{"FormulaZero", {"0", "1", "2"}, "", "formulas-cli: unknown FORMULA '0'", kUsage},
    CliCase{"UnknownOption", {"--bogus", "1", "2", "3"}, "", "formulas-cli: unknown option", kUsage},
    CliCase{"TwoCharacterSeparator", {"--separator", ",,", "1", "2", "3"}, "",
            "formulas-cli: --separator takes exactly one character", kUsage},
    CliCase{"EmptySeparator", {"--separator=", "1", "2", "3"}, "",
            "formulas-cli: --separator takes exactly one character", kUsage},
    CliCase{"BrokenUtf8Separator", {"--separator", "\xD9", "1", "2", "3"}, "",
            "formulas-cli: --separator takes exactly one character", kUsage},
    CliCase{"MissingSeparator", {"--separator"}, "", "formulas-cli: --separator needs", kUsage},
    CliCase{"DigitSeparator", {"--separator", "5", "1", "1e-1", "0"}, "",
            "formulas-cli: --separator takes exactly one character; '5' (U+0035) cannot be the separator: "
            "it is a decimal digit (Unicode class Nd)\n", kUsage},
    CliCase{"ArabicDigitSeparator", {"--separator", "\u0661", "1", "1", "0"}, "",
            "formulas-cli: --separator takes exactly one character; '\u0661' (U+0661) cannot be the separator: "
            "it is a decimal digit (Unicode class Nd)\n", kUsage},
    CliCase{"NoBreakSpaceSeparator", {"--separator", "\u00A0", "1", "2\u00A0197", "0"}, "",
            "formulas-cli: --separator takes exactly one character; '\u00A0' (U+00A0) cannot be the separator: "
            "it is a space (Unicode class Zs)\n", kUsage},
    CliCase{"SpacingMarkSeparator", {"--separator", "\u0903", "1", "1", "0"}, "",
            "formulas-cli: --separator takes exactly one character; '\u0903' (U+0903) cannot be the separator: "
            "it is a mark, which joins the character before it (Unicode class Mn, Mc or Me)\n", kUsage},
    CliCase{"FormatSeparator", {"--separator", "\u2066", "1", "1", "0"}, "",
            "formulas-cli: --separator takes exactly one character; '\u2068\u2066\u2069\u2069' (U+2066) cannot be "
            "the separator: it is an invisible format character (Unicode class Cf)\n", kUsage},
    CliCase{"ParagraphSeparator", {"--separator", "\u2029", "1", "1", "0"}, "",
            "formulas-cli: --separator takes exactly one character; '\\u2029' (U+2029) cannot be the separator: "
            "it is a line or paragraph separator (Unicode class Zl or Zp)\n", kUsage},
    CliCase{"EscapeSeparator", {"--separator", "\x1b", "1", "1", "0"}, "",
            "formulas-cli: --separator takes exactly one character; '\\e' (U+001B) cannot be the separator: "
            "it is a control character (Unicode class Cc)\n", kUsage},
    CliCase{"SignSeparator", {"--separator", "-", "1", "1", "0"}, "", "formulas-cli: --separator takes", kUsage},
    CliCase{"ExponentSeparator", {"--separator", "E", "1", "1", "0"}, "", "formulas-cli: --separator takes", kUsage},
    CliCase{"BlankSeparator", {"--separator", " ", "1", "1", "0"}, "", "formulas-cli: --separator takes", kUsage},
    CliCase{"TabSeparator", {"--separator", "\t", "--batch"}, "", "formulas-cli: --separator takes", kUsage},
    CliCase{"NewlineSeparator", {"--separator=\n", "--batch"}, "", "formulas-cli: --separator takes", kUsage},
    CliCase{"CombiningSeparator", {"--separator", "\u0301", "1", "1", "0"}, "", "formulas-cli: --separator takes",
            kUsage},
    CliCase{"BatchWithOperands", {"--batch", "1", "2", "3"}, "", "formulas-cli: --batch takes", kUsage},
    CliCase{"BatchWithSentence", {"--sentence", "--batch"}, "", "formulas-cli: --sentence", kUsage}));

TEST(CliVersion, PrintsNameAndVersion) {
  const Outcome o = RunCli({"--version"});
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.out, "formulas-cli 1.0.0\n");
  EXPECT_EQ(o.err, "");
}

TEST(CliHelp, PrintsUsageOnStandardOutput) {
  const Outcome o = RunCli({"--help"});
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.out.rfind("usage: formulas-cli", 0), 0u);
  EXPECT_NE(o.out.find("difference-of-cubes"), std::string::npos);
  EXPECT_EQ(o.err, "");
}

TEST(CliBatch, AnswersEveryLineInOrder) {
  const std::string input =
      "7\t3\t2\n"
      "1\tx\t2\n"
      "3\t1e200\t1e200\n"
      "9\t1\t2\n"
      "0\t1\t2\n"
      "1\t1\n"
      "1\t1\t2\t3\n"
      "\n"
      "1\t 12 \t+7\n"
      "square-of-sum\t1\t2\n"
      "5\t1\t2\r\n"
      "1\t" + std::string("1\0" "2", 3) + "\t2\n"
      "1\t1\v\t2\n"
      "1\t\xFF\xFE\t2\n"
      "2\t2\t3";  // no newline at the end
  const Outcome o = RunCli({"--batch"}, input, {"LC_ALL=C"});
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.err, "");
  EXPECT_EQ(o.out,
            "19\n"
            "error: 'x' is not a valid floating point value.\n"
            "error: Floating point overflow.\n"
            "error: KIND must be 1 to 7 or a formula's name\n"
            "error: KIND must be 1 to 7 or a formula's name\n"
            "error: expected three fields KIND<TAB>A<TAB>B\n"
            "error: expected three fields KIND<TAB>A<TAB>B\n"
            "error: expected three fields KIND<TAB>A<TAB>B\n"
            "361\n"
            "9\n"
            "-3\n"  // CRLF reads as LF
            "error: '1\\x002' is not a valid floating point value.\n"
            "error: '1\\x0b' is not a valid floating point value.\n"
            "error: '\\xff\\xfe' is not a valid floating point value.\n"
            "1\n");
}

// What the user typed comes back escaped, on standard output and standard
// error alike, in every mode: it cannot retitle or recolour the terminal,
// overwrite the line or reverse the rest of it.
TEST(CliEcho, ControlCharactersEscapedAndBidiIsolated) {
  const std::string fsi = "\u2068", pdi = "\u2069", rlo = "\u202E", pdf = "\u202C";
  const struct {
    std::vector<std::string> arguments;
    std::string input, out, err;
  } cases[] = {
      {{"--batch"}, "1\t\x1b]0;owned\a\t2\n", "error: '\\e]0;owned\\x07' is not a valid floating point value.\n", ""},
      {{"--batch"}, "1\ta" + rlo + "b\t2\n",
       "error: '" + fsi + "a" + rlo + "b" + pdf + pdi + "' is not a valid floating point value.\n", ""},
      {{"--batch"}, "7\t3\t2\r\n1\t1\t0\r\n1\tx\t2\r\n", "19\n1\nerror: 'x' is not a valid floating point value.\n", ""},
      {{"1", "\x1b[31mred", "2"}, "", "", "'\\e[31mred' is not a valid floating point value.\n"},
      {{"1", "2\r", "2"}, "", "", "'2\\r' is not a valid floating point value.\n"},
      {{"1", "1", rlo + "2"}, "", "", "'" + fsi + rlo + "2" + pdf + pdi + "' is not a valid floating point value.\n"},
  };
  for (const auto& c : cases) {
    const Outcome o = RunCli(c.arguments, c.input, {"LC_ALL=C"});
    EXPECT_EQ(o.out, c.out) << c.input << c.arguments[0];
    EXPECT_EQ(o.err, c.err) << c.input << c.arguments[0];
  }
  // The steps quote the texts too.
  const Outcome steps = RunCli({"--steps", "1", "\x1b]0;owned\a", "2"}, "", {"LC_ALL=C"});
  EXPECT_NE(steps.out.find("A: текст «\\e]0;owned\\x07»"), std::string::npos) << steps.out;
  EXPECT_EQ(steps.out.find('\x1b'), std::string::npos) << steps.out;
  EXPECT_EQ(steps.out.find('\a'), std::string::npos) << steps.out;
}

TEST(CliBatch, EmptyInputGivesNoLines) {
  const Outcome o = RunCli({"--batch"}, "");
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.out, "");
}

TEST(CliBatch, AnswersManyLinesAndLongOnes) {
  std::string input;
  std::string expected;
  for (int i = 0; i < 200000; ++i) {
    input += "7\t" + std::to_string(i % 100) + "\t1\n";
    const long a = i % 100;
    expected += std::to_string(a * a * a - 1) + "\n";
  }
  const std::string long_field(200000, '0');
  input += "1\t" + long_field + "1\t0\n";
  expected += "1\n";
  const Outcome o = RunCli({"--batch", "--separator", ","}, input);
  EXPECT_EQ(o.status, 0);
  EXPECT_TRUE(o.out == expected) << "outputs differ; sizes " << o.out.size() << " and " << expected.size();
}

// Through a pipe whose writer keeps it open: most answers must come back
// before the input ends, so the program neither waits for the end nor holds
// more than a bounded amount of its input or output.
TEST(CliBatch, StreamsFromAPipe) {
  constexpr int kLines = 100000;
  std::string input;
  std::string expected;
  for (int i = 0; i < kLines; ++i) {
    const long a = i % 1000;
    input += "7\t" + std::to_string(a) + "\t1\n";
    expected += std::to_string(a * a * a - 1) + "\n";
  }
  CliPipes cli({"--batch", "--separator", "."});
  ASSERT_TRUE(cli.Write(input, std::chrono::seconds(60)));
  cli.ReadLines(kLines / 2, std::chrono::seconds(20));
  const std::size_t early = cli.LinesRead();
  EXPECT_GE(early, static_cast<std::size_t>(kLines / 2)) << "answers before the input ended";
  EXPECT_EQ(cli.output(), expected.substr(0, cli.output().size())) << "the first answers";
  EXPECT_EQ(cli.Finish(std::chrono::seconds(60)), 0);
  EXPECT_TRUE(cli.output() == expected) << "outputs differ; sizes " << cli.output().size() << " and "
                                       << expected.size();
}

// As a co-process: each answer comes back before the next line is written.
TEST(CliBatch, AnswersEachLineAsItComes) {
  CliPipes cli({"--batch", "--separator", "."});
  std::string expected;
  for (int i = 0; i < 50; ++i) {
    ASSERT_TRUE(cli.Write("7\t" + std::to_string(i) + "\t1\n", std::chrono::seconds(10)));
    cli.ReadLines(static_cast<std::size_t>(i + 1), std::chrono::seconds(10));
    expected += std::to_string(i * i * i - 1) + "\n";
    ASSERT_EQ(cli.output(), expected) << "no answer to line " << i + 1 << " before the next";
  }
  EXPECT_EQ(cli.Finish(std::chrono::seconds(10)), 0);
}

// A line past the limit is answered with an error and skipped, the lines
// around it are answered, and memory stays within a few times the limit of
// what a one-line run takes, however long the line (here 40 MiB).
TEST(CliBatch, SkipsOverlongLinesInBoundedMemory) {
  CliPipes small({"--batch", "--separator", "."});
  ASSERT_TRUE(small.Write("7\t3\t2\n", std::chrono::seconds(10)));
  ASSERT_EQ(small.Finish(std::chrono::seconds(10)), 0);
  CliPipes cli({"--batch", "--separator", "."});
  ASSERT_TRUE(cli.Write("7\t3\t2\n", std::chrono::seconds(10)));
  const std::string chunk(1 << 20, '0');
  for (int i = 0; i < 40; ++i) ASSERT_TRUE(cli.Write(chunk, std::chrono::seconds(20)));
  ASSERT_TRUE(cli.Write("\n1\t3\t2\n", std::chrono::seconds(10)));
  // A line of exactly the limit is still read.
  ASSERT_TRUE(cli.Write("1\t1\t" + std::string((1 << 20) - 4, '0') + "\n", std::chrono::seconds(20)));
  EXPECT_EQ(cli.Finish(std::chrono::seconds(30)), 0);
  EXPECT_EQ(cli.output(), "19\nerror: line longer than 1048576 bytes, skipped\n25\n1\n");
  EXPECT_LT(cli.peak_kib() - small.peak_kib(), 8 * 1024) << "peak resident KiB beyond a one-line run's";
}

// A line without its newline at the end of the input, past the limit too.
TEST(CliBatch, AnswersAnOverlongLastLine) {
  const Outcome o = RunCli({"--batch"}, "7\t3\t2\n" + std::string((1 << 20) + 1, '1'));
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.out, "19\nerror: line longer than 1048576 bytes, skipped\n");
}

// A write that fails: one line naming the cause, exit status 3, and no
// more of the input read.
TEST(CliWriteFailure, IsReportedWithItsOwnStatus) {
  const struct {
    std::vector<std::string> arguments;
    std::string input;
  } cases[] = {
      {{"7", "3", "2"}, ""},
      {{"--help"}, ""},
      {{"--version"}, ""},
      {{"--batch"}, "7\t3\t2\n"},
  };
  for (const auto& c : cases) {
    const Outcome o = RunCli(c.arguments, c.input, {}, "/dev/full");
    EXPECT_EQ(o.status, 3) << c.arguments[0];
    EXPECT_EQ(o.err, "formulas-cli: cannot write standard output: No space left on device\n") << c.arguments[0];
  }
}

// From a file, in large blocks: the first block that cannot be written
// ends the run; the rest of the input (7 MB here) is not read.
TEST(CliWriteFailure, StopsAtOnceReadingAFile) {
  std::string input;
  for (int i = 0; i < 1000000; ++i) input += "7\t3\t2\n";
  Outcome o;
  const long read = testing_support::InputReadBy({"--batch", "--separator", "."}, input, "/dev/full", o);
  EXPECT_EQ(o.status, 3);
  EXPECT_EQ(o.err, "formulas-cli: cannot write standard output: No space left on device\n");
  EXPECT_LT(read, 1 << 20) << "bytes read of " << input.size();
}

TEST(CliWriteFailure, StopsAtOnceWhenTheReaderHasGone) {
  CliPipes cli({"--batch", "--separator", "."});
  ASSERT_TRUE(cli.Write("7\t3\t2\n", std::chrono::seconds(10)));
  cli.ReadLines(1, std::chrono::seconds(10));
  cli.CloseOutput();
  // The next answer cannot be written: the program stops instead of
  // reading the rest (the pipe would take only 64 KiB of these).
  const std::string many = [] {
    std::string s;
    for (int i = 0; i < 200000; ++i) s += "7\t3\t2\n";
    return s;
  }();
  EXPECT_FALSE(cli.Write(many, std::chrono::seconds(30)));
  EXPECT_EQ(cli.Finish(std::chrono::seconds(10)), 3);
  EXPECT_EQ(cli.errors(), "formulas-cli: cannot write standard output: Broken pipe\n");
}

TEST(CliBatch, UsesTheSeparatorGiven) {
  const Outcome o = RunCli({"--separator", ",", "--batch"}, "1\t0,5\t0\n1\t0.5\t0\n");
  EXPECT_EQ(o.out, "0,25\nerror: '0.5' is not a valid floating point value.\n");
}

// Locales compiled by the test fixture into LOCALE_DIR (see CMakeLists.txt).
TEST(CliLocale, DefaultsToTheLocaleSeparator) {
  const std::string locpath = std::string("LOCPATH=") + FORMULAS_TEST_LOCALE_DIR;
  const struct {
    const char* locale;
    const char* a;
    const char* out;
  } cases[] = {
      {"de_DE.UTF-8", "0,5", "0,25\n"},
      {"ps_AF.UTF-8", "0\u066B5", "0\u066B25\n"},
      {"C", "0.5", "0.25\n"},
      {"C.UTF-8", "0.5", "0.25\n"},
      {"no_SUCH.UTF-8", "0.5", "0.25\n"},
  };
  for (const auto& c : cases) {
    const Outcome o = RunCli({"1", c.a, "0"}, "", {locpath, std::string("LC_ALL=") + c.locale});
    EXPECT_EQ(o.out, c.out) << c.locale << ": " << o.err;
  }
  // --separator wins over the locale.
  const Outcome o = RunCli({"--separator", ".", "1", "0.5", "0"}, "", {locpath, "LC_ALL=de_DE.UTF-8"});
  EXPECT_EQ(o.out, "0.25\n");
}

}  // namespace
