#include "command.h"

#include "failure.h"
#include "floating_point.h"
#include "number_to_text.h"
#include "observer.h"
#include "text_to_number.h"

namespace calc {
namespace {

enum class Read { kValue, kInvalid, kOverflow };

// Text to number, then the rounding to double that stores an operand, in
// the caller's FloatingPointScope.
Read ReadOperand(std::string_view text, const DecimalSeparator& separator, double& value) {
  const ParseResult parsed = TextToNumberInScope(text, separator);
  if (parsed.error != ParseError::kNone) return Read::kInvalid;
  const DoubleResult rounded = parsed.value.ToDouble();
  if (rounded.overflow) return Read::kOverflow;
  value = rounded.value;
  return Read::kValue;
}

double ReadOperandOrFail(const std::string& text, const DecimalSeparator& separator) {
  // The text came from a call to the window, which may have set the FPU's
  // control word to anything: the scope makes sure of it again.
  const FloatingPointScope environment;
  double value = 0;
  switch (ReadOperand(text, separator, value)) {
    case Read::kValue:
      break;
    case Read::kInvalid:
      throw Failure(InvalidNumberMessage(text));
    case Read::kOverflow:
      throw Failure(std::string(kOverflowMessage));
  }
  return value;
}

}  // namespace

void Run(FormulaKind kind, CommandWindow& window, const DecimalSeparator& separator) {
  const FloatingPointScope environment;
  ReportStage(Stage::kReadA);
  ValueA = ReadOperandOrFail(window.FieldAText(), separator);
  ReportStage(Stage::kReadB);
  ValueB = ReadOperandOrFail(window.FieldBText(), separator);
  ReportStage(Stage::kEvaluate);
  Evaluate(kind);
  ReportStage(Stage::kShowAnswer);
  window.SetAnswerText(NumberToText(Answer, separator));
  window.PaintText(kSentenceX, kSentenceY, Sentence(kind));
}

Outcome RunText(FormulaKind kind, std::string_view a, std::string_view b, const DecimalSeparator& separator,
                char* out, char** end) {
  const FloatingPointScope environment;
  return RunTextInScope(kind, a, b, separator, out, end);
}

Outcome RunTextInScope(FormulaKind kind, std::string_view a, std::string_view b, const DecimalSeparator& separator,
                       char* out, char** end) {
  switch (ReadOperand(a, separator, ValueA)) {
    case Read::kValue:
      break;
    case Read::kInvalid:
      return Outcome::kInvalidA;
    case Read::kOverflow:
      return Outcome::kOverflow;
  }
  switch (ReadOperand(b, separator, ValueB)) {
    case Read::kValue:
      break;
    case Read::kInvalid:
      return Outcome::kInvalidB;
    case Read::kOverflow:
      return Outcome::kOverflow;
  }
  if (!EvaluateCheckedInScope(kind)) return Outcome::kOverflow;
  *end = NumberToChars(Answer, separator, out);
  return Outcome::kAnswered;
}

}  // namespace calc
