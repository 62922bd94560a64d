#include "command.h"

#include "failure.h"
#include "floating_point.h"
#include "number_to_text.h"
#include "observer.h"
#include "text_to_number.h"

namespace calc {
namespace {

// Text to number, then the rounding to double that stores an operand.
double ReadOperand(const std::string& text, const DecimalSeparator& separator) {
  const ParseResult parsed = TextToNumber(text, separator);
  if (parsed.error != ParseError::kNone) throw Failure(InvalidNumberMessage(text));
  const DoubleResult rounded = parsed.value.ToDouble();
  if (rounded.overflow) throw Failure(std::string(kOverflowMessage));
  return rounded.value;
}

}  // namespace

void Run(FormulaKind kind, CommandWindow& window, const DecimalSeparator& separator) {
  const FloatingPointScope environment;
  ReportStage(Stage::kReadA);
  ValueA = ReadOperand(window.FieldAText(), separator);
  ReportStage(Stage::kReadB);
  ValueB = ReadOperand(window.FieldBText(), separator);
  ReportStage(Stage::kEvaluate);
  Evaluate(kind);
  ReportStage(Stage::kShowAnswer);
  window.SetAnswerText(NumberToText(Answer, separator));
  window.PaintText(kSentenceX, kSentenceY, Sentence(kind));
}

}  // namespace calc
