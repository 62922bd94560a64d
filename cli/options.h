#pragma once
// Command line of formulas-cli.

#include <optional>
#include <string>
#include <vector>

#include "calc/decimal_separator.h"
#include "calc/formulas.h"

namespace cli {

struct Options {
  enum class Mode { kSingle, kSteps, kSolution, kBatch, kHelp, kVersion };
  enum class StepsFormat { kText, kJson };
  Mode mode = Mode::kSingle;
  std::optional<calc::DecimalSeparator> separator;  // unset: the locale's
  bool sentence = false;
  bool precise = false;  // the shortest text that reads back to the answer
  StepsFormat steps_format = StepsFormat::kText;  // of --steps and --solution
  calc::FormulaKind kind = calc::FormulaKind::SquareOfSum;
  std::string a;
  std::string b;
  std::vector<std::string> files;  // --batch's; "-" is standard input, none: standard input
};

struct ParsedOptions {
  std::optional<Options> options;
  std::string error;  // why the command line is not usable, when options is unset
};

// Options by getopt_long, anywhere among the operands, long ones by any
// unambiguous abbreviation; "--" ends them. An operand that starts with
// "-" and then neither a letter nor "-" is a number, not an option.
//   {"--sentence", "7", "3", "2"} -> single, sentence, DifferenceOfCubes, "3", "2"
//   {"7", "3", "2", "--sent"} -> the same
//   {"1", "-5", "2"} -> A "-5"     {"--separator", ",,"} -> error
//   {"--steps=json", "4", "1.3", "1.3"} -> steps as JSON, CubeOfDifference
//   {"--solution", "1", "1.5", "2"} -> the learner's view, SquareOfSum
//   {"--batch", "a.txt", "-"} -> batch over a.txt, then standard input
ParsedOptions ParseOptions(const std::vector<std::string>& arguments);

// The text --help prints, and bad usage after its error.
const std::string& Usage();
extern const char kVersion[];  // "formulas-cli 1.0.0\n"

}  // namespace cli
