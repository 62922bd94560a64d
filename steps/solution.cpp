#include "steps/solution.h"

#include <cstddef>
#include <limits>
#include <span>
#include <string_view>
#include <utility>

#include "calc/echoed_text.h"
#include "calc/number_to_text.h"
#include "steps/other_side.h"
#include "steps/shown_number.h"
#include "calc/formula_table.h"

namespace steps {
namespace {

constexpr std::string_view kDiffer =
    "Части не равны: каждое действие округляется до 64 двоичных разрядов, и ошибки округления промежуточных "
    "значений не сократились. Как округлено каждое действие, показано в «Подробно».";
constexpr std::string_view kOverflow = "Значение правой части больше наибольшего числа double, ";
constexpr std::string_view kTooLarge = " (больше наибольшего числа double)";

// The texts the placeholders of a line stand for.
struct Values {
  std::string a;
  std::string b;
  std::vector<std::string> steps;
};

bool PowerFollows(std::string_view rest) { return rest.starts_with("²") || rest.starts_with("³"); }

const std::string& ValueOf(std::string_view name, const Values& values) {
  if (name == "A") return values.a;
  if (name == "B") return values.b;
  return values.steps.at(static_cast<std::size_t>(std::stoi(std::string(name))));
}

// The pattern with its placeholders put in. A negative value is put in
// parentheses where its sign would read as an operation ("2 · (-2) · 3",
// "1 − (-2)") and under a power ("(-2)²"), and so is a power of one in
// exponent form ("(1E200)²"); at the start of the pattern or of a
// parenthesis it stands as it is ("-2 + 3", "(-2 + 3)²").
std::string Filled(std::string_view pattern, const Values& values) {
  std::string text;
  std::size_t at = 0;
  while (at < pattern.size()) {
    if (pattern[at] != '{') {
      text += pattern[at++];
      continue;
    }
    const bool opening = at == 0 || pattern[at - 1] == '(';
    const std::size_t close = pattern.find('}', at);
    const std::string& value = ValueOf(pattern.substr(at + 1, close - at - 1), values);
    at = close + 1;
    const bool power = PowerFollows(pattern.substr(at));
    const bool wrap = (value.starts_with('-') && (power || !opening)) ||
                      (power && value.find('E') != std::string::npos);
    text += wrap ? "(" + value + ")" : value;
  }
  return text;
}

std::string LineText(std::string_view label, std::string_view substituted, std::string_view shown,
                     const std::string& value, const Values& values) {
  std::string text(label);
  if (!substituted.empty()) text += " = " + Filled(substituted, values);
  if (!shown.empty()) text += " = " + Filled(shown, values);
  return text + " = " + value;
}

class Maker {
 public:
  explicit Maker(const Record& record)
      : record_(record), entry_(calc::FormulaOf(record.kind)) {
    solution_.kind = record.kind;
    solution_.title = entry_.caption;
    solution_.identity = entry_.identity;
  }

  Solution Make() {
    Add(SolutionLineKind::kIdentity, solution_.title + ":  " + solution_.identity);
    if (record_.outcome.stage == calc::Stage::kReadA) return Failed();
    values_.a = calc::NumberToText(record_.a.stored->result, record_.separator);
    if (record_.outcome.stage == calc::Stage::kReadB) {
      Add(SolutionLineKind::kInputs, "A = " + values_.a);
      return Failed();
    }
    values_.b = calc::NumberToText(record_.b.stored->result, record_.separator);
    Add(SolutionLineKind::kInputs, "A = " + values_.a + ";  B = " + values_.b);
    Groups();
    if (record_.outcome.stage == calc::Stage::kEvaluate) {
      const double largest = std::numeric_limits<double>::max();
      Add(SolutionLineKind::kExplanation,
          std::string(kOverflow) + calc::NumberToText(largest, record_.separator) + ", и ответа нет:");
      return Failed();
    }
    solution_.answer = record_.answer_text;
    Check();
    return std::move(solution_);
  }

 private:
  void Add(SolutionLineKind kind, std::string text) { solution_.lines.push_back({kind, std::move(text)}); }

  Solution Failed() {
    solution_.failure = record_.failure;
    Add(SolutionLineKind::kFailure, record_.failure);
    return std::move(solution_);
  }

  // Each group's line ends in its step's value; the sum's in the answer, or
  // on an overflow in the extended value that did not fit a double.
  void Groups() {
    for (const OperationRecord& operation : record_.operations) {
      values_.steps.push_back(ShownNumber(operation.result, record_.separator));
    }
    const bool failed = record_.outcome.stage == calc::Stage::kEvaluate;
    for (const calc::GroupLine& line : entry_.groups) {
      const bool sum = line.step == calc::kAnswerStep;
      const std::string value = !sum   ? values_.steps.at(static_cast<std::size_t>(line.step))
                                : failed ? values_.steps.at(values_.steps.size() - 1)
                                         : record_.answer_text;
      Add(sum ? SolutionLineKind::kSum : SolutionLineKind::kGroup,
          LineText(line.label, line.substituted, line.values, value, values_));
      solution_.groups.push_back({std::string(line.label), value});
    }
  }

  // The other side, for display: equal when it rounds to the answer's double.
  void Check() {
    const calc::OtherSide& side = entry_.other_side;
    const OtherSideValue other = EvaluateOtherSide(side, record_.a.stored->result, record_.b.stored->result);
    Values values{values_.a, values_.b, {}};
    for (const calc::ExtendedBits& step : other.steps) values.steps.push_back(ShownNumber(step, record_.separator));
    std::string value = other.value.overflow ? values.steps.back() + std::string(kTooLarge)
                                             : calc::NumberToText(other.value.value, record_.separator);
    solution_.check = value;
    solution_.sides_equal = !other.value.overflow && record_.answer && other.value.value == record_.answer->result;
    std::string text = "Проверка: " + LineText(side.label, side.substituted, side.values, value, values);
    if (solution_.sides_equal) {
      Add(SolutionLineKind::kCheck, text + ", обе части равны.");
      return;
    }
    Add(SolutionLineKind::kCheck, text + ", а правая часть дала " + solution_.answer + ".");
    Add(SolutionLineKind::kExplanation, std::string(kDiffer));
  }

  const Record& record_;
  const calc::Formula& entry_;
  Solution solution_;
  Values values_;
};

}  // namespace

Solution MakeSolution(const Record& record) { return Maker(record).Make(); }

std::string SolutionText(const Solution& solution) {
  std::string text;
  for (const SolutionLine& line : solution.lines) {
    // A failure quotes what the user typed: shown escaped, as every text written back.
    text += line.kind == SolutionLineKind::kFailure ? calc::EchoedMessage(line.text) : line.text;
    text += '\n';
  }
  return text;
}

}  // namespace steps
