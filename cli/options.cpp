#include "options.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "formula_names.h"
#include "separator_message.h"

namespace cli {

namespace {

// The identity as a terminal shows it anywhere: powers as ^2 and ^3, the
// minus sign as "-".
//   "(A − B)² = A² − 2AB + B²" -> "(A - B)^2 = A^2 - 2AB + B^2"
std::string PlainIdentity(std::string_view identity) {
  static constexpr std::string_view kFrom[] = {"²", "³", "−"};
  static constexpr std::string_view kTo[] = {"^2", "^3", "-"};
  std::string plain;
  while (!identity.empty()) {
    bool replaced = false;
    for (std::size_t i = 0; i < std::size(kFrom) && !replaced; ++i) {
      if (!identity.starts_with(kFrom[i])) continue;
      plain += kTo[i];
      identity.remove_prefix(kFrom[i].size());
      replaced = true;
    }
    if (replaced) continue;
    plain += identity.front();
    identity.remove_prefix(1);
  }
  return plain;
}

// "  1 square-of-sum          (A + B)^2 = A^2 + 2AB + B^2", the identities
// in one column two blanks after the longest name.
std::string FormulaList() {
  std::size_t width = 0;
  for (const calc::Formula& formula : calc::kFormulas) width = std::max(width, formula.name.size());
  std::string list;
  for (const calc::Formula& formula : calc::kFormulas) {
    list += "  " + std::to_string(formula.number) + " " + std::string(formula.name);
    list.append(width + 2 - formula.name.size(), ' ');
    list += PlainIdentity(formula.identity) + "\n";
  }
  return list;
}

std::string MakeUsage() {
  return "usage: formulas-cli [--separator C] [--sentence] FORMULA A B\n"
         "       formulas-cli [--separator C] --steps[=json] FORMULA A B\n"
         "       formulas-cli [--separator C] --solution[=json] FORMULA A B\n"
         "       formulas-cli [--separator C] --batch\n"
         "       formulas-cli --help | --version\n"
         "\n"
         "Evaluates one formula of abridged multiplication for A and B and prints\n"
         "the answer as the answer field shows it.\n"
         "\n"
         "FORMULA is " + FormulaNumbers() + " or its name:\n" +
         FormulaList() +
         "\n"
         "Options:\n"
         "  --separator C  decimal separator, exactly one character that is not a\n"
         "                 digit, sign, E, e, blank, control character or combining\n"
         "                 mark (default: the locale's, or \".\" when it is not such\n"
         "                 a character); scripts wanting a fixed one pass \".\"\n"
         "  --sentence     print the formula's sentence, a blank, then the answer\n"
         "  --steps        print every step from the texts to the answer, in Russian:\n"
         "                 how A and B are read, each rounded operation with its exact\n"
         "                 result and rounding error, the rounding to double, the\n"
         "                 answer or the failure; --steps=json prints one JSON object\n"
         "  --solution     print the solution as a pupil writes it, in Russian: the\n"
         "                 identity, A and B, each term's value, the sum and the check\n"
         "                 by the identity's other side; --solution=json as JSON\n"
         "  --batch        read lines KIND<TAB>A<TAB>B (KIND as FORMULA) from standard\n"
         "                 input and print one answer or \"error: ...\" line for each;\n"
         "                 from a pipe or a terminal, each as soon as its line is read\n"
         "  --help         print this text\n"
         "  --version      print the name and version\n"
         "\n"
         "Exit status: 0 answered (in batch mode: every line), 1 the calculation\n"
         "failed, 2 bad usage, 3 reading the input or writing the output failed.\n";
}

}  // namespace

const std::string& Usage() {
  static const std::string usage = MakeUsage();
  return usage;
}

const char kVersion[] = "formulas-cli " FORMULAS_VERSION "\n";

namespace {

// Takes "--separator C" or "--separator=C" at arguments[i].
bool TakeSeparator(const std::vector<std::string>& arguments, std::size_t& i, Options& options,
                   std::string& error) {
  const std::string& argument = arguments[i];
  std::string value;
  if (argument == "--separator") {
    if (i + 1 == arguments.size()) {
      error = "--separator needs a character";
      return false;
    }
    value = arguments[++i];
  } else {
    value = argument.substr(std::string("--separator=").size());
  }
  options.separator = calc::DecimalSeparator::FromCharacter(value);
  if (!options.separator) {
    error = SeparatorMessage(value);
    return false;
  }
  return true;
}

bool TakePositionals(const std::vector<std::string>& arguments, std::size_t i, Options& options,
                     std::string& error) {
  const std::size_t count = arguments.size() - i;
  if ((options.mode == Options::Mode::kSteps || options.mode == Options::Mode::kSolution) && options.sentence) {
    error = options.mode == Options::Mode::kSteps ? "--sentence does not go with --steps"
                                                  : "--sentence does not go with --solution";
    return false;
  }
  if (options.mode == Options::Mode::kBatch) {
    if (options.sentence) {
      error = "--sentence does not go with --batch";
      return false;
    }
    if (count == 0) return true;
    error = "--batch takes no FORMULA, A or B";
    return false;
  }
  if (count != 3) {
    error = "expected FORMULA A B";
    return false;
  }
  const auto kind = ParseFormula(arguments[i]);
  if (!kind) {
    error = "unknown FORMULA '" + arguments[i] + "'";
    return false;
  }
  options.kind = *kind;
  options.a = arguments[i + 1];
  options.b = arguments[i + 2];
  return true;
}

}  // namespace

ParsedOptions ParseOptions(const std::vector<std::string>& arguments) {
  Options options;
  std::string error;
  std::size_t i = 0;
  for (; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--") {
      ++i;
      break;
    }
    if (argument == "--help" || argument == "-h") {
      options.mode = Options::Mode::kHelp;
      return {options, {}};
    }
    if (argument == "--version") {
      options.mode = Options::Mode::kVersion;
      return {options, {}};
    }
    if (argument == "--sentence") {
      options.sentence = true;
    } else if (argument == "--batch") {
      if (options.mode == Options::Mode::kSteps) return {std::nullopt, "--steps does not go with --batch"};
      if (options.mode == Options::Mode::kSolution) return {std::nullopt, "--solution does not go with --batch"};
      options.mode = Options::Mode::kBatch;
    } else if (argument == "--steps" || argument == "--steps=text" || argument == "--steps=json") {
      if (options.mode == Options::Mode::kBatch) return {std::nullopt, "--steps does not go with --batch"};
      if (options.mode == Options::Mode::kSolution) return {std::nullopt, "--solution does not go with --steps"};
      options.mode = Options::Mode::kSteps;
      options.steps_format = argument == "--steps=json" ? Options::StepsFormat::kJson : Options::StepsFormat::kText;
    } else if (argument == "--solution" || argument == "--solution=text" || argument == "--solution=json") {
      if (options.mode == Options::Mode::kBatch) return {std::nullopt, "--solution does not go with --batch"};
      if (options.mode == Options::Mode::kSteps) return {std::nullopt, "--solution does not go with --steps"};
      options.mode = Options::Mode::kSolution;
      options.steps_format = argument == "--solution=json" ? Options::StepsFormat::kJson : Options::StepsFormat::kText;
    } else if (argument == "--separator" || argument.starts_with("--separator=")) {
      if (!TakeSeparator(arguments, i, options, error)) return {std::nullopt, error};
    } else if (argument.starts_with("--")) {
      return {std::nullopt, "unknown option '" + argument + "'"};
    } else {
      break;
    }
  }
  if (!TakePositionals(arguments, i, options, error)) return {std::nullopt, error};
  return {options, {}};
}

}  // namespace cli
