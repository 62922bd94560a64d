// The browser edition's bridge to the core: one press of a formula button,
// the steps of the last press, the checked decimal separator and many
// batch lines at a time. The page's JavaScript only shows what these
// return; every number, message and sentence is the core's.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "calc/bidi_isolation.h"
#include "calc/command.h"
#include "calc/decimal_separator.h"
#include "calc/failure.h"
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
  void SetAnswerText(const std::string& text) override { answer_ = text; }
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
std::optional<steps::Record> last_steps;

// Takes the browser's separator as a regional setting, by the core's rule,
// and returns the one now in use.
std::string SetSeparator(const std::string& setting) {
  page_separator = calc::DecimalSeparator::FromSetting(setting);
  return std::string(page_separator.text());
}

// One press of button `kind` (1 to 7) with the fields' texts: {answer,
// sentence, x, y} or {error: the error box's text}. Recorded for the steps.
val Press(int kind, const std::string& a, const std::string& b) {
  const auto formula = static_cast<calc::FormulaKind>(kind);
  steps::Record record = steps::StartRecord(formula, a, b, page_separator);
  steps::Recorder recorder(record);
  PageWindow window(a, b);
  try {
    const calc::ObserverScope watching(recorder);
    calc::Run(formula, window, page_separator);
  } catch (const calc::Failure& failure) {
    val result = val::object();
    result.set("error", IsolateQuote(calc::BoxText(failure.message())));
    return result;
  }
  val result = window.Result();
  record.answer_text = result["answer"].as<std::string>();
  record.sentence = result["sentence"].as<std::string>();
  last_steps = std::move(record);
  return result;
}

constexpr char kNothingYet[] = "Ещё ничего не вычислено: нажмите кнопку формулы.";

// The steps of the last successful press, as the desktop's dialog shows them.
std::string StepsOfLastPress() { return last_steps ? steps::StepsText(*last_steps) : kNothingYet; }

// The learner's view of the last successful press: each group of the
// formula with the program's own value, the sum and the check.
std::string SolutionOfLastPress() {
  return last_steps ? steps::SolutionText(steps::MakeSolution(*last_steps)) : kNothingYet;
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
  emscripten::function("stepsOfLastPress", &StepsOfLastPress);
  emscripten::function("solutionOfLastPress", &SolutionOfLastPress);
  emscripten::function("batch", &Batch);
}
