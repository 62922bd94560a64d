// The browser edition's bridge to the core: one press of a formula button,
// the calculations made since the page loaded with their learner's views
// and steps, the checked decimal separator and many batch lines at a time. The page's JavaScript only shows what these
// return; every number, message and sentence is the core's.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calc/bidi_isolation.h"
#include "calc/command.h"
#include "calc/decimal_separator.h"
#include "calc/echoed_text.h"
#include "calc/failure.h"
#include "calc/formula_table.h"
#include "calc/formulas.h"
#include "calc/observer.h"
#include "cli/batch.h"
#include "steps/record.h"
#include "steps/report_text.h"
#include "steps/solution.h"

namespace {

using emscripten::val;

// The page's fields as the command sees them; the answer and the sentence
// it sets are handed back to the page.
class PageWindow : public calc::CommandWindow {
 public:
  PageWindow(std::string a, std::string b) : a_(std::move(a)), b_(std::move(b)) {}
  std::string FieldAText() override { return a_; }
  std::string FieldBText() override { return b_; }
  void SetAnswerText(std::string_view text) override { answer_ = text; }
  void PaintText(int x, int y, std::string_view text) override {
    sentence_ = std::string(text);
    x_ = x;
    y_ = y;
  }

  val Result() const {
    val result = val::object();
    result.set("answer", answer_);
    result.set("sentence", sentence_);
    result.set("x", x_);
    result.set("y", y_);
    return result;
  }

 private:
  std::string a_, b_, answer_, sentence_;
  int x_ = 0, y_ = 0;
};

calc::DecimalSeparator page_separator;

// The error box's text with the quoted field isolated, as the desktop's
// error box shows it: bidi controls typed into a field cannot reorder the
// message around the quote.
std::string IsolateQuote(const std::string& text) {
  const std::size_t open = text.find('\'');
  const std::size_t close = text.rfind('\'');
  if (open == text.npos || close <= open) return text;
  return text.substr(0, open + 1) + calc::IsolateBidi(std::string_view(text).substr(open + 1, close - open - 1)) +
         text.substr(close);
}
// Every press since the page loaded, oldest first, failures too: the steps
// dialog lists them newest first.
std::vector<steps::Record> calculations;

// Takes the browser's separator as a regional setting, by the core's rule,
// and returns the one now in use.
std::string SetSeparator(const std::string& setting) {
  page_separator = calc::DecimalSeparator::FromSetting(setting);
  return std::string(page_separator.text());
}

// One press of button `kind` (1 to 7) with the fields' texts: {answer,
// sentence, x, y} or {error: the error box's text}. Kept, with its steps,
// among the calculations either way.
val Press(int kind, const std::string& a, const std::string& b) {
  const auto formula = static_cast<calc::FormulaKind>(kind);
  steps::Record record = steps::StartRecord(formula, a, b, page_separator);
  steps::Recorder recorder(record);
  PageWindow window(a, b);
  try {
    const calc::ObserverScope watching(recorder);
    calc::Run(formula, window, page_separator);
  } catch (const calc::Failure& failure) {
    steps::RecordFailure(record, failure);
    calculations.push_back(std::move(record));
    val result = val::object();
    result.set("error", IsolateQuote(calc::BoxText(failure.message())));
    return result;
  }
  val result = window.Result();
  record.answer_text = result["answer"].as<std::string>();
  record.sentence = result["sentence"].as<std::string>();
  calculations.push_back(std::move(record));
  return result;
}

int CalculationCount() { return static_cast<int>(calculations.size()); }

const steps::Record* CalculationAt(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= calculations.size()) return nullptr;
  return &calculations[static_cast<std::size_t>(index)];
}

// The list's line for calculation `index` (0 the first made), as the
// desktop's dialog writes it, the texts as typed echoed as the view's
// failure lines echo them:
//   "Куб разности: A = 1,3, B = 1,3 → -2,16840434497101E-19"
//   "Квадрат суммы: A = x, B = 2 → ошибка"
std::string CalculationCaption(int index) {
  const steps::Record* record = CalculationAt(index);
  if (!record) return "";
  const std::string outcome = record->outcome.answered() ? record->answer_text : "ошибка";
  return std::string(calc::FormulaOf(record->kind).caption) + ": A = " + calc::EchoedText(record->a.text) +
         ", B = " + calc::EchoedText(record->b.text) + " → " + outcome;
}

constexpr char kNothingYet[] = "Ещё ничего не вычислено: нажмите кнопку формулы.";

// The learner's view of calculation `index`: each group of the formula
// with the program's own value, the sum and the check, or the failure.
std::string SolutionOf(int index) {
  const steps::Record* record = CalculationAt(index);
  return record ? steps::SolutionText(steps::MakeSolution(*record)) : kNothingYet;
}

// The detailed steps of calculation `index`, as formulas-cli --steps
// writes them.
std::string StepsOf(int index) {
  const steps::Record* record = CalculationAt(index);
  return record ? steps::StepsText(*record) : kNothingYet;
}

// formulas-cli --batch on a whole text: one output line for each line.
std::string Batch(const std::string& text, const std::string& separator_character) {
  const auto separator = calc::DecimalSeparator::FromCharacter(separator_character);
  if (!separator) return "error: the separator must be one character a separator may be\n";
  std::string out;
  out.reserve(text.size());
  std::string_view rest(text);
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    const bool overlong = line.size() > cli::kLineLimit;
    if (line.ends_with('\r')) line.remove_suffix(1);  // a CRLF line end reads as LF, as formulas-cli reads it
    if (overlong) {
      out += cli::OverlongLine();
    } else {
      cli::AppendBatchLine(line, *separator, out);
    }
    out += '\n';
    rest.remove_prefix(end == rest.npos ? rest.size() : end + 1);
  }
  return out;
}

}  // namespace

EMSCRIPTEN_BINDINGS(formulas) {
  emscripten::function("setSeparator", &SetSeparator);
  emscripten::function("press", &Press);
  emscripten::function("calculationCount", &CalculationCount);
  emscripten::function("calculationCaption", &CalculationCaption);
  emscripten::function("solutionOf", &SolutionOf);
  emscripten::function("stepsOf", &StepsOf);
  emscripten::function("batch", &Batch);
}
