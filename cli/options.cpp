/*
 * Turns the argument list into an Options or a one-line error, and builds the help text.
 * OptionParser lets getopt_long scan an altered copy of the arguments, hands each recognised
 * option to TakeOption and gathers the operands; when the scan is over, Clash checks the
 * combination and TakeOperands reads the operands as the final mode requires. The parser and the
 * error messages share kOptionTable, so both know the same option names. getopt_long keeps its
 * state in global variables, so two parses must not run at the same time.
 */
#include "options.h"

#include <getopt.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>
#include <string_view>
#include <utility>
#include <vector>

#include "calc/echoed_text.h"
#include "formula_names.h"
#include "separator_message.h"

namespace cli {

namespace {

// The identity as a terminal shows it anywhere: powers as ^2 and ^3, the
// minus sign as "-".
//   "(A − B)² = A² − 2AB + B²" -> "(A - B)^2 = A^2 - 2AB + B^2"
std::string PlainIdentity(std::string_view identity) {
  // kFrom and kTo pair up by index. The entries are strings because each sign in kFrom takes two
  // or three bytes in UTF-8.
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
    // One byte is copied at a time, so a multi-byte character missing from kFrom still comes out
    // whole. For "A²", "A" is copied here and the two bytes of "²" become "^2" above.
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
    // width is the longest name's, so the unsigned subtraction cannot wrap. When the longest has
    // 21 characters, one of 13 gets 21 + 2 - 13 = 10 blanks.
    list.append(width + 2 - formula.name.size(), ' ');
    list += PlainIdentity(formula.identity) + "\n";
  }
  return list;
}

// The formula list follows calc::kFormulas, but the options are written out by hand: a new row in
// kOptionTable is accepted by the parser and stays out of the help until it is described here.
std::string MakeUsage() {
  return "usage: formulas-cli [--separator C] [--sentence] [--precise] FORMULA A B\n"
         "       formulas-cli [--separator C] --steps[=json] FORMULA A B\n"
         "       formulas-cli [--separator C] --solution[=json] FORMULA A B\n"
         "       formulas-cli [--separator C] [--sentence] [--precise] --batch [FILE...]\n"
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
         "                 sign, E or e, nor a digit, space, control, mark or format\n"
         "                 character of Unicode (default: the locale's, or \".\" when\n"
         "                 it is not such a character); scripts wanting a fixed one\n"
         "                 pass \".\"\n"
         "  --sentence     print the formula's sentence, a blank, then the answer\n"
         "  --precise      print the answer as the shortest text that reads back to\n"
         "                 the same double (17 significant digits at most)\n"
         "  --steps        print every step from the texts to the answer, in Russian:\n"
         "                 how A and B are read, each rounded operation with its exact\n"
         "                 result and rounding error, the rounding to double, the\n"
         "                 answer or the failure; --steps=json prints one JSON object\n"
         "  --solution     print the solution as a pupil writes it, in Russian: the\n"
         "                 identity, A and B, each term's value, the sum and the check\n"
         "                 by the identity's other side; --solution=json as JSON\n"
         "  --batch        read lines KIND<TAB>A<TAB>B (KIND as FORMULA) from each FILE\n"
         "                 in turn (\"-\" or none: standard input) and print one answer\n"
         "                 or \"error: ...\" line for each; from a pipe or a terminal,\n"
         "                 each as soon as its line is read\n"
         "  --help         print this text\n"
         "  --version      print the name and version\n"
         "Options may follow the operands and be abbreviated (--sent); \"--\" ends\n"
         "them. Messages on standard error start with \"formulas-cli: \".\n"
         "\n"
         "Exit status: 0 answered (in batch mode: every line), 1 the calculation\n"
         "failed, 2 bad usage, 3 reading the input or writing the output failed.\n";
}

}  // namespace

// Built on the first call, not before main, so a failed allocation reaches main's handler. The
// reference stays valid for later calls.
const std::string& Usage() {
  static const std::string usage = MakeUsage();
  return usage;
}

// FORMULAS_VERSION must be a string literal, since it is joined to its neighbours at compile time.
// The extern declaration in options.h gives this constant external linkage, which a const array
// would otherwise lack.
const char kVersion[] = "formulas-cli " FORMULAS_VERSION "\n";

namespace {

// Every option, for getopt_long and for the messages about them. A new
// option is a row here and a case in TakeOption.
enum OptionId : int {
  // The letter itself, so that "-h" and "--help" return the same id from getopt_long.
  kHelpOption = 'h',
  // Starts above every character value, so a long option's id cannot be mistaken for a short
  // letter or for the '?', ':' and 1 that getopt_long also returns.
  kSeparatorOption = 256,
  kSentenceOption,
  kPreciseOption,
  kStepsOption,
  kSolutionOption,
  kBatchOption,
  kVersionOption,
};

struct OptionRow {
  const char* name;
  int argument;  // no_argument, required_argument or optional_argument
  OptionId id;
};

constexpr OptionRow kOptionTable[] = {
    {"separator", required_argument, kSeparatorOption}, {"sentence", no_argument, kSentenceOption},
    {"precise", no_argument, kPreciseOption},           {"steps", optional_argument, kStepsOption},
    {"solution", optional_argument, kSolutionOption},   {"batch", no_argument, kBatchOption},
    {"help", no_argument, kHelpOption},                 {"version", no_argument, kVersionOption},
};

// "-h": the one short option.
constexpr char kShortOptions[] = "-:h";

// Null for an id without a row, such as an unknown short letter or the 0 that optopt holds after
// an unknown long option; RefusedOption relies on this to tell its cases apart.
const OptionRow* RowOf(int id) {
  for (const OptionRow& row : kOptionTable) {
    if (row.id == id) return &row;
  }
  return nullptr;
}

std::string Quoted(std::string_view text) {
  std::string quoted = "'";
  calc::AppendEchoedText(text, quoted);
  return quoted + "'";
}

// A number such as "-5", "-.5" or "-٫5": "-" and then neither a letter nor
// "-", so that getopt does not take it for options.
bool LooksNegative(const std::string& argument) {
  // A lone "-" is not a number: it stays as it is and names standard input in batch mode.
  if (argument.size() < 2 || argument[0] != '-' || argument[1] == '-') return false;
  const char c = argument[1];
  // Only ASCII letters count, so the first byte of a multi-byte separator, as in "-٫5", passes as
  // part of a number, while "-h" and "-E5" remain options.
  return !((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'));
}

// The message for an option getopt refused: `argument` is where it stood,
// `result` what getopt_long returned and `option` its optopt.
std::string RefusedOption(const std::string& argument, int result, int option) {
  // The order of the tests matters. A missing argument is told by ':' alone; after that, a word
  // without "--" can only hold an unknown letter; for the long options left, a known id in optopt
  // means an unwanted argument, as in "--sentence=1", and none means an unknown or ambiguous name.
  const OptionRow* row = RowOf(option);
  if (result == ':') {
    return row ? "option '--" + std::string(row->name) + "' requires an argument"
               : "option requires an argument -- " + Quoted(std::string(1, static_cast<char>(option)));
  }
  if (!argument.starts_with("--")) {
    return "invalid option -- " + Quoted(std::string(1, static_cast<char>(option)));
  }
  if (row) return "option '--" + std::string(row->name) + "' doesn't allow an argument";
  // For "--se=5" the '=' is at 4, so 4 - 2 = 2 characters are taken, "se". Without '=' the count
  // stays huge and substr stops at the end.
  const std::string name = argument.substr(2, argument.find('=') - 2);
  std::string matches;
  for (const OptionRow& candidate : kOptionTable) {
    // The same prefix rule as getopt_long's, in table order: "--se" lists '--separator' and
    // '--sentence'.
    if (std::string_view(candidate.name).starts_with(name)) matches += " '--" + std::string(candidate.name) + "'";
  }
  if (matches.empty()) return "unrecognized option " + Quoted(argument);
  return "option " + Quoted("--" + name) + " is ambiguous; possibilities:" + matches;
}

// --steps[=text|json] and --solution[=text|json].
bool TakeFormat(const char* value, const char* option, Options& options, std::string& error) {
  // getopt_long gives null when an optional argument is absent, so "--steps" means text. The
  // argument must be joined by '=': in "--steps json" the second word is an operand. "--steps="
  // gives an empty text, which is refused.
  const std::string_view text = value ? value : "text";
  if (text == "text" || text == "json") {
    options.steps_format = text == "json" ? Options::StepsFormat::kJson : Options::StepsFormat::kText;
    return true;
  }
  error = "invalid argument " + Quoted(text) + " for '--" + option + "'; valid arguments are 'text' and 'json'";
  return false;
}

// One option that getopt_long recognised, with its argument.
bool TakeOption(int id, const char* value, Options& options, std::string& error) {
  switch (id) {
    case kSeparatorOption:
      // The table requires an argument here, so value is not null. A repeated --separator replaces
      // the earlier one.
      options.separator = calc::DecimalSeparator::FromCharacter(value);
      if (!options.separator) error = SeparatorMessage(value);
      return options.separator.has_value();
    case kSentenceOption:
      options.sentence = true;
      return true;
    case kPreciseOption:
      options.precise = true;
      return true;
    case kStepsOption:
      options.mode = Options::Mode::kSteps;
      return TakeFormat(value, "steps", options, error);
    case kSolutionOption:
      options.mode = Options::Mode::kSolution;
      return TakeFormat(value, "solution", options, error);
    case kBatchOption:
      options.mode = Options::Mode::kBatch;
      return true;
    case kHelpOption:
      options.mode = Options::Mode::kHelp;
      return true;
    case kVersionOption:
      options.mode = Options::Mode::kVersion;
      return true;
  }
  return false;
}

// Two modes, or a mode and an option, that do not go together.
std::string Clash(const std::vector<int>& seen) {
  // Options::mode keeps only the last mode given, so "--steps --batch" leaves kBatch there; the
  // list of ids still shows both.
  const auto has = [&](int id) { return std::find(seen.begin(), seen.end(), id) != seen.end(); };
  static constexpr std::pair<OptionId, OptionId> kClashes[] = {
      {kStepsOption, kBatchOption},       {kSolutionOption, kBatchOption},  {kSolutionOption, kStepsOption},
      {kSentenceOption, kStepsOption},    {kSentenceOption, kSolutionOption}, {kPreciseOption, kStepsOption},
      {kPreciseOption, kSolutionOption},
  };
  // The first clashing pair in the table is reported, whichever came first on the command line.
  // Each id used here must have a row in kOptionTable, because RowOf's result is used without a
  // test. An option given twice is no clash.
  for (const auto& [first, second] : kClashes) {
    if (has(first) && has(second)) {
      return "--" + std::string(RowOf(first)->name) + " does not go with --" + RowOf(second)->name;
    }
  }
  return {};
}

// Needs the final mode, so it runs after the scan. In batch mode any number of operands is taken
// as file names, none included; otherwise there must be exactly three, and A and B are kept as
// texts without checking that they are numbers.
bool TakeOperands(const std::vector<std::string>& operands, Options& options, std::string& error) {
  if (options.mode == Options::Mode::kBatch) {
    options.files = operands;
    return true;
  }
  if (operands.size() != 3) {
    error = "expected FORMULA A B";
    return false;
  }
  const auto kind = ParseFormula(operands[0]);
  if (!kind) {
    error = "unknown FORMULA " + Quoted(operands[0]);
    return false;
  }
  options.kind = *kind;
  options.a = operands[1];
  options.b = operands[2];
  return true;
}

// getopt_long over a copy of the arguments in which the numbers that start
// with "-" stand as "0", so that they are operands; each operand is then
// taken from the original by its place.
class OptionParser {
 public:
  // Keeps a reference to the arguments, which must outlive the parser; ParseOptions uses the
  // object within one call.
  explicit OptionParser(const std::vector<std::string>& arguments) : arguments_(arguments) {
    storage_.push_back("formulas-cli");
    // Each argument is replaced one for one, after the program name at index 0, so argv_[i] always
    // stands for arguments_[i - 1]. Original depends on that.
    for (const std::string& argument : arguments) storage_.push_back(LooksNegative(argument) ? "0" : argument);
    // The pointers are taken only once storage_ is complete: another push_back could move the
    // strings and leave argv_ pointing at freed memory.
    for (std::string& text : storage_) argv_.push_back(text.data());
    argv_.push_back(nullptr);
    // With a null flag, getopt_long returns the row's id itself. The row of zeros after the loop
    // marks the end of the list.
    for (const OptionRow& row : kOptionTable) longs_.push_back({row.name, row.argument, nullptr, row.id});
    longs_.push_back({nullptr, 0, nullptr, 0});
  }

  ParsedOptions Parse() {
    Options options;
    std::string error;
    std::vector<std::string> operands;
    std::vector<int> seen;
    // Zero rather than 1 makes the GNU getopt also forget its place inside a word and read the
    // leading "-" of kShortOptions again.
    optind = 0;  // a fresh scan
    opterr = 0;  // the messages are ours, with the user's text escaped
    const int argc = static_cast<int>(argv_.size()) - 1;
    for (;;) {
      // Remembers which argument is about to be scanned, since optind may have moved past it by
      // the time an error is reported. Before the first call optind is 0 and the scan begins at 1.
      const int at = optind == 0 ? 1 : optind;
      const int result = getopt_long(argc, argv_.data(), kShortOptions, longs_.data(), nullptr);
      if (result == -1) break;
      // The leading "-" of kShortOptions has operands returned in place as 1, with optind already
      // past them. For {"1", "-5", "2"} the scan sees "0" at index 2, optind becomes 3, and
      // Original(2) gives back "-5".
      if (result == 1) {
        operands.push_back(Original(optind - 1));
        continue;
      }
      if (result == '?' || result == ':') return {std::nullopt, RefusedOption(Original(at), result, optopt)};
      // An argument in a word of its own may have been replaced by "0", so it is fetched from the
      // original: "--separator -5" is refused for "-5", not for "0". In "--separator=," optarg
      // points into the option's own word, which is never replaced, and is used directly.
      const char* value = optarg && optarg == argv_[static_cast<std::size_t>(optind - 1)] && optind - 1 != at
                              ? Original(optind - 1).c_str()
                              : optarg;
      if (!TakeOption(result, value, options, error)) return {std::nullopt, error};
      seen.push_back(result);
      // Ends the scan at once: later arguments are not examined and no clash or operand count is
      // checked, but an error before this option has already been returned.
      if (options.mode == Options::Mode::kHelp || options.mode == Options::Mode::kVersion) return {options, {}};
    }
    // What follows "--" is not returned by the scan and is collected here, so "-h" after it is an
    // operand.
    for (int i = optind; i < argc; ++i) operands.push_back(Original(i));
    // Checked before the operands, so "--steps --batch" is told about the clash and not about file
    // names or a missing FORMULA.
    if (const std::string clash = Clash(seen); !clash.empty()) return {std::nullopt, clash};
    if (!TakeOperands(operands, options, error)) return {std::nullopt, error};
    return {options, {}};
  }

 private:
  // The argument at argv_[index], as it was given.
  const std::string& Original(int index) const { return arguments_[static_cast<std::size_t>(index - 1)]; }

  const std::vector<std::string>& arguments_;
  std::vector<std::string> storage_;
  std::vector<char*> argv_;
  std::vector<option> longs_;
};

}  // namespace

ParsedOptions ParseOptions(const std::vector<std::string>& arguments) { return OptionParser(arguments).Parse(); }

}  // namespace cli
