#include "command.h"

#include "failure.h"
#include "floating_point.h"
#include "plain_number.h"
#include "text_to_number.h"

namespace calc {
namespace {

// Text to number, then the rounding to double that stores an operand:
// false when either fails, `overflow` then saying which. Unwatched, with a
// one-byte separator, by the quick reader: the same value and the same
// failures (tests/calc/plain_number_test.cpp compares the two readers).
bool ReadOperand(std::string_view text, const DecimalSeparator& separator, double& value, bool& overflow) {
  if (!current_observer && separator.text().size() == 1) [[likely]] {
    const OperandRead read = ReadPlainOperand(text, separator.text()[0], value);
    overflow = read == OperandRead::kOverflow;
    return read == OperandRead::kRead;
  }
  const ParseResult parsed = TextToNumber(text, separator);
  if (parsed.error != ParseError::kNone) return false;
  const DoubleResult rounded = parsed.value.ToDouble();
  overflow = rounded.overflow;
  if (overflow) return false;
  value = rounded.value;
  return true;
}

// The command's one body, in the caller's FloatingPointScope. `text_of(stage)`
// gives the text of A at kReadA and of B at kReadB, each asked for only when
// the command gets there.
template <typename TextOf>
Outcome Command(FormulaKind kind, TextOf&& text_of, const DecimalSeparator& separator, char* out, char** end) {
  bool overflow = false;
  ReportStage(Stage::kReadA);
  if (!ReadOperand(text_of(Stage::kReadA), separator, ValueA, overflow)) return {Stage::kReadA, overflow};
  ReportStage(Stage::kReadB);
  if (!ReadOperand(text_of(Stage::kReadB), separator, ValueB, overflow)) return {Stage::kReadB, overflow};
  ReportStage(Stage::kEvaluate);
  if (!EvaluateChecked(kind)) return {Stage::kEvaluate, true};
  ReportStage(Stage::kShowAnswer);
  *end = NumberToChars(Answer, separator, out);
  return {};
}

}  // namespace

void Run(FormulaKind kind, CommandWindow& window, const DecimalSeparator& separator) {
  const FloatingPointScope environment;
  std::string a, b;
  const auto text_of = [&](Stage stage) -> std::string_view {
    std::string& text = stage == Stage::kReadA ? a : b;
    text = stage == Stage::kReadA ? window.FieldAText() : window.FieldBText();
    // The window may have set the FPU's control word to anything.
    environment.Renew();
    return text;
  };
  char answer[kNumberTextCapacity];
  char* end = answer;
  const Outcome outcome = Command(kind, text_of, separator, answer, &end);
  if (!outcome.answered()) throw Failure(FailureMessage(outcome, a, b));
  window.SetAnswerText(std::string_view(answer, static_cast<std::size_t>(end - answer)));
  window.PaintText(kSentenceX, kSentenceY, Sentence(kind));
}

Outcome RunText(FormulaKind kind, std::string_view a, std::string_view b, const DecimalSeparator& separator,
                char* out, char** end) {
  const FloatingPointScope environment;
  return Command(kind, [&](Stage stage) { return stage == Stage::kReadA ? a : b; }, separator, out, end);
}

std::string FailureMessage(const Outcome& outcome, std::string_view a, std::string_view b) {
  if (outcome.answered()) return {};
  if (outcome.overflow) return std::string(kOverflowMessage);
  return InvalidNumberMessage(outcome.stage == Stage::kReadA ? a : b);
}

}  // namespace calc
