/*
 * Runs the command-line program through the helpers of process.h and checks its exit status,
 * standard output and standard error. Runs that need only arguments are rows of CliCase, grouped
 * in suites by topic and checked by one parameterized test. The separate tests below them cover
 * what a row cannot hold: batch input, pipes that stay open, an output that fails, locales and
 * files. RunCli gives a finished Outcome, while CliPipes lets a test write, read and finish step
 * by step when the order of events matters. The tests start their own runs and keep no state
 * between them, and most fix the decimal separator with LC_ALL or --separator so that the
 * machine's locale cannot change the answers.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "process.h"

namespace {

using testing_support::CliPipes;
using testing_support::Outcome;
using testing_support::RunCli;

// One run without standard input and what it must give. A row whose status is negative is a marker
// for a looser check, so some of its other fields are then not looked at.
struct CliCase {
  // Shown by PrintTo when a row fails. It is not part of the test's own name, so two suites may
  // use the same one, as "Comma" does.
  const char* name;
  std::vector<std::string> arguments;
  std::string out;
  std::string err;  // compared whole, except for usage errors (prefix)
  // The exit status expected, or a marker: -1 means help text that begins with `out`, -2 means
  // steps as JSON. Both markers expect the program to exit with 0.
  int status;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of CliCase.
// Without it a failure would show the struct as raw bytes instead of the row's name.
void PrintTo(const CliCase& c, std::ostream* os) { *os << c.name; }

class CliTest : public testing::TestWithParam<CliCase> {};

// Exit status for a mistake in the command line itself. The rows use 1 for a value that cannot be
// read or a result that overflows, and the tests further down expect 3 when reading or writing
// fails.
constexpr int kUsage = 2;

// Checks one row. The two markers are handled first and return early, because no real exit status
// could equal them in the comparison that follows.
TEST_P(CliTest, Answers) {
  const CliCase& c = GetParam();
  // LC_ALL=C makes the point the default separator. The row DefaultSeparatorInCLocale depends on
  // it: "1,5" is refused there, though a locale with a decimal comma would accept it.
  const Outcome o = RunCli(c.arguments, "", {"LC_ALL=C"});
  if (c.status == -1) {  // the usage, on standard output
    EXPECT_EQ(o.status, 0);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The help text may grow after the prefix without changing the row.
    EXPECT_EQ(o.out.rfind(c.out, 0), 0u) << o.out;
    return;
  }
  if (c.status == -2) {  // JSON steps
    EXPECT_EQ(o.status, 0);
    // The prefix is fixed to formula 7, so a row marked -2 has to ask for that formula. Its `out`
    // and `err` are not compared.
    EXPECT_EQ(o.out.rfind("{\"formula\": {\"number\": 7", 0), 0u) << o.out << o.err;
    return;
  }
  EXPECT_EQ(o.status, c.status);
  EXPECT_EQ(o.out, c.out);
  if (c.status == kUsage) {
    // The usage text follows the message, so only the beginning is compared and a row may stop in
    // the middle of a sentence. If the program wrote less than the row expects, substr returns the
    // shorter text and the comparison fails.
    EXPECT_EQ(o.err.substr(0, c.err.size()), c.err);
    EXPECT_NE(o.err.find("usage: formulas-cli"), std::string::npos);
  } else {
    // Successful rows hold an empty `err`, so this also requires that an answer comes with nothing
    // on standard error.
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
    CliCase{"Invalid", {"1", "x", "2"}, "", "formulas-cli: 'x' is not a valid floating point value.\n", 1},
    CliCase{"EmptyField", {"1", "", "2"}, "", "formulas-cli: '' is not a valid floating point value.\n", 1},
    CliCase{"AReportedFirst", {"1", "a", "b"}, "", "formulas-cli: 'a' is not a valid floating point value.\n", 1},
    CliCase{"OptionAfterDashDashIsData", {"--", "1", "--help", "2"}, "",
            "formulas-cli: '--help' is not a valid floating point value.\n", 1},
    CliCase{"DashDash", {"--", "1", "-1", "1"}, "0\n", "", 0},
    CliCase{"InputOverflow", {"1", "1e400", "0"}, "", "formulas-cli: Floating point overflow.\n", 1},
    CliCase{"ResultOverflow", {"3", "1e200", "1e200"}, "", "formulas-cli: Floating point overflow.\n", 1},
    CliCase{"Comma", {"--separator", ",", "1", "0,5", "0"}, "0,25\n", "", 0},
    CliCase{"CommaJoined", {"--separator=,", "1", "0,5", "0"}, "0,25\n", "", 0},
    CliCase{"PointRejectedWithComma", {"--separator", ",", "1", "0.5", "0"}, "",
            "formulas-cli: '0.5' is not a valid floating point value.\n", 1},
    CliCase{"ArabicSeparator", {"--separator", "\u066B", "1", "1\u066B5", "0"}, "2\u066B25\n", "", 0},
    CliCase{"DefaultSeparatorInCLocale", {"1", "1,5", "0"}, "",
            "formulas-cli: '1,5' is not a valid floating point value.\n", 1}));

// Command lines refused with status 2. Formula numbers run from 1 to 7, so 0 and 8 test both
// edges. A row whose text ends in a newline fixes the whole message line; one without it leaves
// the rest of the line open. In FormatSeparator the quoted U+2066 itself opens an isolate inside
// the one opened by U+2068, which is why two U+2069 follow it. "\xD9" is the first byte of a
// two-byte UTF-8 sequence with nothing after it, so it does not count as one character.
INSTANTIATE_TEST_SUITE_P(Usage, CliTest, testing::Values(
    CliCase{"NoArguments", {}, "", "formulas-cli: expected FORMULA A B", kUsage},
    CliCase{"TooFew", {"1", "2"}, "", "formulas-cli: expected FORMULA A B", kUsage},
    CliCase{"TooMany", {"1", "2", "3", "4"}, "", "formulas-cli: expected FORMULA A B", kUsage},
    CliCase{"FormulaOutOfRange", {"8", "1", "2"}, "", "formulas-cli: unknown FORMULA '8'", kUsage},
    CliCase{"FormulaZero", {"0", "1", "2"}, "", "formulas-cli: unknown FORMULA '0'", kUsage},
    CliCase{"UnknownOption", {"--bogus", "1", "2", "3"}, "", "formulas-cli: unrecognized option '--bogus'\n", kUsage},
    CliCase{"TwoCharacterSeparator", {"--separator", ",,", "1", "2", "3"}, "",
            "formulas-cli: --separator takes exactly one character", kUsage},
    CliCase{"EmptySeparator", {"--separator=", "1", "2", "3"}, "",
            "formulas-cli: --separator takes exactly one character", kUsage},
    CliCase{"BrokenUtf8Separator", {"--separator", "\xD9", "1", "2", "3"}, "",
            "formulas-cli: --separator takes exactly one character", kUsage},
    CliCase{"MissingSeparator", {"--separator"}, "", "formulas-cli: option '--separator' requires an argument\n",
            kUsage},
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
    CliCase{"StepsWithBatch", {"--batch", "--steps"}, "", "formulas-cli: --steps does not go with --batch\n", kUsage},
    CliCase{"PreciseWithSteps", {"1", "2", "3", "--steps", "--precise"}, "",
            "formulas-cli: --precise does not go with --steps\n", kUsage}));

// getopt_long's rules: options anywhere, unambiguous abbreviations, "--",
// numbers that start with "-", and the usual messages.
INSTANTIATE_TEST_SUITE_P(Getopt, CliTest, testing::Values(
    CliCase{"OptionAfterOperands", {"7", "3", "2", "--sentence"}, "Разность кубов равна 19\n", "", 0},
    CliCase{"OptionBetweenOperands", {"1", "--separator", ",", "0,5", "0"}, "0,25\n", "", 0},
    CliCase{"Abbreviated", {"--sent", "7", "3", "2"}, "Разность кубов равна 19\n", "", 0},
    CliCase{"AbbreviatedVersion", {"--vers"}, "formulas-cli 1.0.0\n", "", 0},
    CliCase{"AbbreviatedWithValue", {"--sep=,", "1", "0,5", "0"}, "0,25\n", "", 0},
    CliCase{"AbbreviatedSteps", {"--st=json", "7", "3", "2", "--sep", "."}, "", "", -2},
    CliCase{"ShortHelp", {"7", "-h"}, "usage: formulas-cli", "", -1},
    CliCase{"NegativeFraction", {"1", "-.5", "0"}, "0.25\n", "", 0},
    CliCase{"NegativeWithComma", {"1", "-,5", "0", "--separator=,"}, "0,25\n", "", 0},
    CliCase{"NegativeBothOperands", {"2", "-1", "-3"}, "4\n", "", 0},
    CliCase{"NegativeArabic", {"--separator", "\u066B", "1", "-\u066B5", "0"}, "0\u066B25\n", "", 0},
    CliCase{"DashDashThenOptionText", {"7", "--", "--sentence", "2"}, "",
            "formulas-cli: '--sentence' is not a valid floating point value.\n", 1},
    CliCase{"Ambiguous", {"--s", "1", "2", "3"}, "",
            "formulas-cli: option '--s' is ambiguous; possibilities: '--separator' '--sentence' '--steps' "
            "'--solution'\n", kUsage},
    CliCase{"NoArgumentAllowed", {"--sentence=yes", "7", "3", "2"}, "",
            "formulas-cli: option '--sentence' doesn't allow an argument\n", kUsage},
    CliCase{"InvalidShort", {"-x", "7", "3", "2"}, "", "formulas-cli: invalid option -- 'x'\n", kUsage},
    CliCase{"StepsFormat", {"--steps=xml", "7", "3", "2"}, "",
            "formulas-cli: invalid argument 'xml' for '--steps'; valid arguments are 'text' and 'json'\n", kUsage},
    CliCase{"UnrecognizedEscaped", {"--\x1b]0;x\a"}, "", "formulas-cli: unrecognized option '--\\e]0;x\\x07'\n",
            kUsage},
    CliCase{"FormulaEscaped", {"\x1b[2J", "1", "2"}, "", "formulas-cli: unknown FORMULA '\\e[2J'\n", kUsage}));

// --precise: the shortest text that reads back; the default keeps 15 digits.
INSTANTIATE_TEST_SUITE_P(Precise, CliTest, testing::Values(
    CliCase{"LargestButOne", {"--precise", "1", "1.3407807929942596e154", "0"}, "1.7976931348623155E308\n", "", 0},
    CliCase{"DefaultUnchanged", {"1", "1.3407807929942596e154", "0"}, "1.79769313486232E308\n", "", 0},
    CliCase{"Whole", {"--precise", "7", "3", "2"}, "19\n", "", 0},
    CliCase{"PowerOfTen", {"1", "1e10", "0", "--precise"}, "1E20\n", "", 0},
    CliCase{"Small", {"--precise", "1", "1e-10", "0"}, "1.0000000000000001E-20\n", "", 0},
    CliCase{"Comma", {"--precise", "--separator", ",", "1", "0,5", "0"}, "0,25\n", "", 0},
    CliCase{"WithSentence", {"--precise", "--sentence", "6", "1", "1"}, "Сумма кубов равна 2\n", "", 0},
    CliCase{"Failure", {"--precise", "1", "1e200", "0"}, "", "formulas-cli: Floating point overflow.\n", 1}));

TEST(CliVersion, PrintsNameAndVersion) {
  const Outcome o = RunCli({"--version"});
  EXPECT_EQ(o.status, 0);
  // FORMULAS_VERSION must expand to a string literal, since it is joined to its neighbours at
  // compile time. The row AbbreviatedVersion spells the version out, so a new version number has
  // to be entered there as well.
  EXPECT_EQ(o.out, "formulas-cli " FORMULAS_VERSION "\n");  // the project's version, from the build
  EXPECT_EQ(o.err, "");
}

TEST(CliHelp, PrintsUsageOnStandardOutput) {
  const Outcome o = RunCli({"--help"});
  EXPECT_EQ(o.status, 0);
  // Only the opening words and one formula name are checked, so the help can be reworded without
  // touching this test.
  EXPECT_EQ(o.out.rfind("usage: formulas-cli", 0), 0u);
  EXPECT_NE(o.out.find("difference-of-cubes"), std::string::npos);
  EXPECT_EQ(o.err, "");
}

// Each of the 15 input lines gives exactly one output line, so a caller can match answers to lines
// by position. Bad lines are therefore answered on standard output, and they leave the exit status
// at 0 and standard error empty.
TEST(CliBatch, AnswersEveryLineInOrder) {
  // The explicit length 3 keeps the NUL byte, at which a plain C string would end. "1\0" and "2"
  // are separate literals because "\02" would be read as one octal escape.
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
  // In '1\x002' the escape is \x00 and the 2 after it is the character typed. The first "-3" comes
  // from 1 - 4, and the last 1 from (2 - 3)^2, which shows that a final line without a newline is
  // answered too.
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
  // Unicode's direction controls: U+2068 opens an isolate and U+2069 closes it, U+202E forces
  // right-to-left order and U+202C ends that. An echoed "a", U+202E, "b" is expected with U+202C
  // and then U+2069 added, so the innermost control is closed first and the text after the quote
  // keeps its direction.
  const std::string fsi = "\u2068", pdi = "\u2069", rlo = "\u202E", pdf = "\u202C";
  // A carriage return is treated by its place: before a newline in batch input it belongs to the
  // line end and disappears, but inside an argument it is data and is shown as \r.
  const struct {
    std::vector<std::string> arguments;
    std::string input, out, err;
  } cases[] = {
      {{"--batch"}, "1\t\x1b]0;owned\a\t2\n", "error: '\\e]0;owned\\x07' is not a valid floating point value.\n", ""},
      {{"--batch"}, "1\ta" + rlo + "b\t2\n",
       "error: '" + fsi + "a" + rlo + "b" + pdf + pdi + "' is not a valid floating point value.\n", ""},
      {{"--batch"}, "7\t3\t2\r\n1\t1\t0\r\n1\tx\t2\r\n", "19\n1\nerror: 'x' is not a valid floating point value.\n", ""},
      {{"1", "\x1b[31mred", "2"}, "", "", "formulas-cli: '\\e[31mred' is not a valid floating point value.\n"},
      {{"1", "2\r", "2"}, "", "", "formulas-cli: '2\\r' is not a valid floating point value.\n"},
      {{"1", "1", rlo + "2"}, "", "", "formulas-cli: '" + fsi + rlo + "2" + pdf + pdi + "' is not a valid floating point value.\n"},
  };
  for (const auto& c : cases) {
    const Outcome o = RunCli(c.arguments, c.input, {"LC_ALL=C"});
    // The failure message uses arguments[0], so a row needs at least one argument.
    EXPECT_EQ(o.out, c.out) << c.input << c.arguments[0];
    EXPECT_EQ(o.err, c.err) << c.input << c.arguments[0];
  }
  // The steps quote the texts too.
  const Outcome steps = RunCli({"--steps", "1", "\x1b]0;owned\a", "2"}, "", {"LC_ALL=C"});
  EXPECT_NE(steps.out.find("A: текст «\\e]0;owned\\x07»"), std::string::npos) << steps.out;
  // The escaped form was found above; this and the next check make sure that the raw escape and
  // bell bytes appear nowhere else in the steps either.
  EXPECT_EQ(steps.out.find('\x1b'), std::string::npos) << steps.out;
  EXPECT_EQ(steps.out.find('\a'), std::string::npos) << steps.out;
}

// No input means no lines, hence no output at all. An empty line is different: it gets the error
// about three fields.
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
    // Formula 7 with B = 1 gives a^3 - 1, worked out here in integers: a = 3 gives 26 and a = 0
    // gives -1.
    const long a = i % 100;
    expected += std::to_string(a * a * a - 1) + "\n";
  }
  // 200000 zeros followed by a 1 still read as the number 1, so the answer is (1 + 0)^2 = 1. The
  // line is long but stays below the limit of 1048576 bytes.
  const std::string long_field(200000, '0');
  input += "1\t" + long_field + "1\t0\n";
  expected += "1\n";
  const Outcome o = RunCli({"--batch", "--separator", ","}, input);
  EXPECT_EQ(o.status, 0);
  // Compared as a bool because EXPECT_EQ would print both texts, each over a megabyte. The sizes
  // are enough to tell missing output from wrong output.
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
  // The input is about 790 KB, far more than a pipe holds, so this can succeed only if the program
  // reads while the test is still writing.
  ASSERT_TRUE(cli.Write(input, std::chrono::seconds(60)));
  // The result is not checked here; the count taken next decides. Finish must come after that
  // count, or the answers would no longer prove that they came before the end of the input.
  cli.ReadLines(kLines / 2, std::chrono::seconds(20));
  const std::size_t early = cli.LinesRead();
  EXPECT_GE(early, static_cast<std::size_t>(kLines / 2)) << "answers before the input ended";
  // The output read so far may stop in the middle of a line, so it is compared with just as many
  // characters of the expected text.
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
    // The count is cumulative, like the text that output() returns: after the line for i = 2,
    // three lines are awaited. A program that kept its answers until a buffer was full would run
    // into the time limit at the first line.
    cli.ReadLines(static_cast<std::size_t>(i + 1), std::chrono::seconds(10));
    expected += std::to_string(i * i * i - 1) + "\n";
    // ASSERT rather than EXPECT: once an answer is missing, each further round would only wait out
    // its time limit.
    ASSERT_EQ(cli.output(), expected) << "no answer to line " << i + 1 << " before the next";
  }
  EXPECT_EQ(cli.Finish(std::chrono::seconds(10)), 0);
}

// A line past the limit is answered with an error and skipped, the lines
// around it are answered, and memory stays within a few times the limit of
// what a one-line run takes, however long the line (here 40 MiB).
TEST(CliBatch, SkipsOverlongLinesInBoundedMemory) {
  // The baseline: a run that answers one short line. Subtracting its peak removes what the program
  // and its libraries take in any case.
  CliPipes small({"--batch", "--separator", "."});
  ASSERT_TRUE(small.Write("7\t3\t2\n", std::chrono::seconds(10)));
  ASSERT_EQ(small.Finish(std::chrono::seconds(10)), 0);
  CliPipes cli({"--batch", "--separator", "."});
  ASSERT_TRUE(cli.Write("7\t3\t2\n", std::chrono::seconds(10)));
  // 1 MiB without a newline, so the 40 writes below form one line of 40 MiB.
  const std::string chunk(1 << 20, '0');
  for (int i = 0; i < 40; ++i) ASSERT_TRUE(cli.Write(chunk, std::chrono::seconds(20)));
  // The leading newline ends the overlong line. The line after it must be answered as usual, with
  // (3 + 2)^2 = 25.
  ASSERT_TRUE(cli.Write("\n1\t3\t2\n", std::chrono::seconds(10)));
  // A line of exactly the limit is still read.
  ASSERT_TRUE(cli.Write("1\t1\t" + std::string((1 << 20) - 4, '0') + "\n", std::chrono::seconds(20)));
  EXPECT_EQ(cli.Finish(std::chrono::seconds(30)), 0);
  // The 40 MiB give a single error line, not one for each block read. The final 1 comes from the
  // line at the limit: 4 bytes and 1048576 - 4 zeros, with the newline not counted, where B is 0
  // and (1 + 0)^2 = 1.
  EXPECT_EQ(cli.output(), "19\nerror: line longer than 1048576 bytes, skipped\n25\n1\n");
  // 8 * 1024 KiB is 8 MiB. A program that kept the whole 40 MiB line would be far above it, while
  // buffers of a few times the 1 MiB limit fit below.
  EXPECT_LT(cli.peak_kib() - small.peak_kib(), 8 * 1024) << "peak resident KiB beyond a one-line run's";
}

// A line without its newline at the end of the input, past the limit too.
TEST(CliBatch, AnswersAnOverlongLastLine) {
  // 1048577 ones, a single byte over the limit. With no newline to come, the end of the input has
  // to trigger the error line.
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
    // /dev/full can be opened, but each write to it fails for lack of space. These outputs are
    // short enough to wait in a buffer, so the failure may show only when the buffer is flushed,
    // and the program has to check that as well.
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
  // Returns how many bytes of the input were read and fills `o` with the outcome of the same run.
  const long read = testing_support::InputReadBy({"--batch", "--separator", "."}, input, "/dev/full", o);
  EXPECT_EQ(o.status, 3);
  EXPECT_EQ(o.err, "formulas-cli: cannot write standard output: No space left on device\n");
  // 1 MiB leaves room for blocks read before the first write failed, yet is well below the size of
  // the whole input.
  EXPECT_LT(read, 1 << 20) << "bytes read of " << input.size();
}

TEST(CliWriteFailure, StopsAtOnceWhenTheReaderHasGone) {
  CliPipes cli({"--batch", "--separator", "."});
  ASSERT_TRUE(cli.Write("7\t3\t2\n", std::chrono::seconds(10)));
  // Waiting for the first answer makes sure that the program is running and has written
  // successfully before its reader goes away.
  cli.ReadLines(1, std::chrono::seconds(10));
  cli.CloseOutput();
  // The next answer cannot be written: the program stops instead of
  // reading the rest (the pipe would take only 64 KiB of these).
  const std::string many = [] {
    std::string s;
    for (int i = 0; i < 200000; ++i) s += "7\t3\t2\n";
    return s;
  }();
  // The 200000 lines are more than the pipe can take, so this write could finish only if the
  // program went on reading. False is the result wanted.
  EXPECT_FALSE(cli.Write(many, std::chrono::seconds(30)));
  // By default SIGPIPE would end the process without a message. Status 3 and the text below
  // therefore require the program to get the failed write as an ordinary error.
  EXPECT_EQ(cli.Finish(std::chrono::seconds(10)), 3);
  EXPECT_EQ(cli.errors(), "formulas-cli: cannot write standard output: Broken pipe\n");
}

TEST(CliBatch, UsesTheSeparatorGiven) {
  // The separator holds for every line of the batch: 0,5 is read and 0,25 written, while 0.5 is
  // refused and quoted just as it was typed.
  const Outcome o = RunCli({"--separator", ",", "--batch"}, "1\t0,5\t0\n1\t0.5\t0\n");
  EXPECT_EQ(o.out, "0,25\nerror: '0.5' is not a valid floating point value.\n");
}

// Locales compiled by the test fixture into LOCALE_DIR (see CMakeLists.txt).
TEST(CliLocale, DefaultsToTheLocaleSeparator) {
  // LOCPATH tells the C library where to look for compiled locales, so the test does not depend on
  // those installed on the machine.
  const std::string locpath = std::string("LOCPATH=") + FORMULAS_TEST_LOCALE_DIR;
  // A locale that cannot be loaded, as in the last row, must fall back to the point instead of
  // failing. The ps_AF row has a separator that takes two bytes in UTF-8, so the program cannot
  // treat it as a single char.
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
    // LC_ALL overrides LANG and the other LC_ variables, so settings inherited from the
    // environment cannot change a row's result.
    const Outcome o = RunCli({"1", c.a, "0"}, "", {locpath, std::string("LC_ALL=") + c.locale});
    EXPECT_EQ(o.out, c.out) << c.locale << ": " << o.err;
  }
  // --separator wins over the locale.
  const Outcome o = RunCli({"--separator", ".", "1", "0.5", "0"}, "", {locpath, "LC_ALL=de_DE.UTF-8"});
  EXPECT_EQ(o.out, "0.25\n");
}

}  // namespace

namespace files {

// A directory of the test's own, removed with what is in it.
class TemporaryDirectory {
 public:
  // mkdtemp writes the unique name over the six X's in place, so it needs a buffer it can change.
  // path_ is set only after success; if the constructor throws, the destructor does not run and
  // nothing is removed.
  TemporaryDirectory() {
    std::string name = testing::TempDir() + "/formulas-cli-files-XXXXXX";
    if (!mkdtemp(name.data())) throw std::runtime_error("mkdtemp");
    path_ = name;
  }
  ~TemporaryDirectory() { std::filesystem::remove_all(path_); }
  // Creates or overwrites a file and returns its full path. The stream is a temporary that is
  // closed at the end of its statement, so the text is on disk before a run opens the file. Binary
  // mode keeps "\r\n" as given.
  std::string Write(const std::string& name, const std::string& text) const {
    const std::string file = path_ + "/" + name;
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// --batch FILE...: each file in turn, "-" for standard input, each file's
// last line answered even without its newline; CRLF files too.
TEST(CliBatchFiles, ReadsEachFileInTurnAndDashAsStandardInput) {
  const TemporaryDirectory dir;
  // The missing newline tests the border between inputs: "1\tx\t2" must be answered by itself and
  // not be joined to the first line of standard input.
  const std::string first = dir.Write("first.txt", "7\t3\t2\n1\tx\t2");  // no newline at the end
  const std::string second = dir.Write("second.txt", "5\t3\t2\r\n6\t1\t1\r\n");
  const Outcome o = RunCli({"--batch", first, "-", second}, "2\t3\t2\n", {"LC_ALL=C"});
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.out, "19\nerror: 'x' is not a valid floating point value.\n1\n5\n2\n");
  EXPECT_EQ(o.err, "");
  // Options after the files, and a file named like an option after "--".
  const std::string dashed = dir.Write("--sentence", "7\t3\t2\n");
  const Outcome after = RunCli({"--batch", second, "--separator", ",", "--", dashed}, "", {"LC_ALL=C"});
  EXPECT_EQ(after.out, "5\n2\n19\n") << after.err;
}

TEST(CliBatchFiles, AFileThatCannotBeReadStopsTheBatch) {
  const TemporaryDirectory dir;
  const std::string first = dir.Write("first.txt", "7\t3\t2\n");
  // The name holds a real escape character, so the error message has to escape file names just as
  // it does values.
  const std::string missing = dir.path() + "/missing\x1b[2J.txt";
  // `first` is named again after the missing file. A single 19 in the output shows both that
  // earlier answers are kept and that nothing after the failure is read.
  const Outcome o = RunCli({"--batch", first, missing, first}, "", {"LC_ALL=C"});
  EXPECT_EQ(o.status, 3);
  EXPECT_EQ(o.out, "19\n");
  EXPECT_EQ(o.err, "formulas-cli: cannot open '" + dir.path() + "/missing\\e[2J.txt': No such file or directory\n");
  // On Linux a directory can be opened for reading and only the read fails, hence "cannot read"
  // here and "cannot open" above.
  const Outcome directory = RunCli({"--batch", dir.path()}, "", {"LC_ALL=C"});
  EXPECT_EQ(directory.status, 3);
  EXPECT_EQ(directory.err, "formulas-cli: cannot read '" + dir.path() + "': Is a directory\n");
}

// --batch --sentence and --precise write each answer as single mode does;
// error lines stay as they are.
TEST(CliBatchFiles, SentenceAndPreciseAsInSingleMode) {
  // The last line squares a number close to the root of the largest double. With 15 digits the
  // result is rounded up to 1.79769313486232E308, which is above that largest value and cannot be
  // read back; --precise needs 17 digits to avoid this.
  const std::string input = "7\t3\t2\n5\t3\t2\n1\tx\t2\n1\t1.3407807929942596e154\t0\n";
  const Outcome sentence = RunCli({"--batch", "--sentence"}, input, {"LC_ALL=C"});
  EXPECT_EQ(sentence.out,
            "Разность кубов равна 19\n Разность квадратов равна 5\n"
            "error: 'x' is not a valid floating point value.\nКвадрат суммы двух чисел равен 1.79769313486232E308\n");
  const Outcome precise = RunCli({"--precise", "--batch", "-"}, input, {"LC_ALL=C"});
  EXPECT_EQ(precise.out, "19\n5\nerror: 'x' is not a valid floating point value.\n1.7976931348623155E308\n");
  // Each line as single mode gives it.
  for (const char* kind : {"7", "5", "1"}) {
    // Picks the operands that the batch line with the same KIND has: the large number and 0 for
    // formula 1, otherwise 3 and 2.
    const std::string a = kind[0] == '1' ? "1.3407807929942596e154" : "3", b = kind[0] == '1' ? "0" : "2";
    // The single-mode output includes its newline, so the end of the line has to match too, not
    // only the digits before it.
    EXPECT_NE(sentence.out.find(RunCli({"--sentence", kind, a, b}, "", {"LC_ALL=C"}).out), std::string::npos);
    EXPECT_NE(precise.out.find(RunCli({"--precise", kind, a, b}, "", {"LC_ALL=C"}).out), std::string::npos);
  }
}

}  // namespace files
