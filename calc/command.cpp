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

namespace {

// Whether a number SplitPlainNumber took apart is sure to read as a finite
// double, so that PlainOperand would say kRead. With t digits in the tail
// (0 without one) the exact mantissa is below (2^64 - 1 + 1) * 10^t <
// 1.85e19 * 10^t, and each of its 2t rounded steps adds at most 2^-64 of
// its value: below 1.86e19 * 10^t for t <= 280, so finite. Scaled by 10^n,
// n > 0, with three products by powers each within 2^-64 of its exact
// value, each product rounded: below 1.87e19 * 10^(t + n). Scaled down, it
// can only get smaller. For t <= 280 and t + n <= 280 that is below
// 1.87e299, far inside the double's range (1.79e308), in the extended
// format as in the rounding to double.
bool SurelyFinite(const PlainParts& parts) {
  constexpr long kDigits = 280;
  return parts.tail_digits <= kDigits && parts.tail_digits + parts.scale <= kDigits;
}

// PlainOperand's verdict as the command's outcome at `stage`; true for a
// value read.
bool Read(OperandRead read, Stage stage, Outcome& outcome) {
  if (read == OperandRead::kRead) return true;
  outcome = {stage, read == OperandRead::kOverflow};
  return false;
}

}  // namespace

Outcome AnswerText(FormulaKind kind, std::string_view a, std::string_view b, const DecimalSeparator& separator,
                   char* out, char** end) {
  if (current_observer || separator.text().size() != 1) [[unlikely]] {
    return RunText(kind, a, b, separator, out, end);
  }
  const FloatingPointScope environment;
  const char s = separator.text()[0];
  PlainParts a_parts, b_parts;
  if (!SplitPlainNumber(a, s, a_parts)) return {Stage::kReadA, false};
  const bool b_number = SplitPlainNumber(b, s, b_parts);
  // A's value decides only whether A fails first.
  if (!b_number && SurelyFinite(a_parts)) return {Stage::kReadB, false};
  Outcome outcome;
  double value_a = 0, value_b = 0;
  if (!Read(PlainOperand(a_parts, value_a), Stage::kReadA, outcome)) return outcome;
  if (!b_number) return {Stage::kReadB, false};
  if (!Read(PlainOperand(b_parts, value_b), Stage::kReadB, outcome)) return outcome;
  ValueA = value_a;
  ValueB = value_b;
  if (!EvaluateChecked(kind)) return {Stage::kEvaluate, true};
  *end = NumberToChars(Answer, separator, out);
  return {};
}

std::string FailureMessage(const Outcome& outcome, std::string_view a, std::string_view b) {
  if (outcome.answered()) return {};
  if (outcome.overflow) return std::string(kOverflowMessage);
  return InvalidNumberMessage(outcome.stage == Stage::kReadA ? a : b);
}

}  // namespace calc
