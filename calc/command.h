#pragma once
// The calculation command: what one press of a formula button does, for
// the window and for the text front ends (formulas-cli, the steps, a page
// in a browser) alike: one body, two ways to give it the texts.
//
//   // A window, which raises the failure as a Failure:
//   calc::Run(calc::FormulaKind::DifferenceOfCubes, window, separator);
//
//   // Two texts, no exception and no allocation:
//   char out[calc::kNumberTextCapacity];
//   char* end = out;
//   const calc::Outcome outcome = calc::RunText(kind, "3", "2", separator, out, &end);
//   if (outcome.answered()) std::cout << std::string_view(out, end - out);   // "19"
//   else std::cout << calc::FailureMessage(outcome, "3", "2");
//
// Each thread has its own ValueA, ValueB and Answer, so threads may run
// commands at once. Both functions hold a FloatingPointScope of their own;
// a caller running many holds one around them all (see floating_point.h).

#include <string>
#include <string_view>

#include "decimal_separator.h"
#include "formulas.h"
#include "number_to_text.h"
#include "observer.h"

namespace calc {

// The three operations the command needs from the main window.
class CommandWindow {
 public:
  virtual ~CommandWindow() = default;
  virtual std::string FieldAText() = 0;  // whole and exactly as typed
  virtual std::string FieldBText() = 0;
  virtual void SetAnswerText(std::string_view text) = 0;  // valid during the call
  // Paints `text` with its top-left corner at (x, y) of the client area.
  virtual void PaintText(int x, int y, std::string_view text) = 0;
};

inline constexpr int kSentenceX = 20;
inline constexpr int kSentenceY = 270;

// Where a command stopped. It answered when it got to showing the answer;
// otherwise it failed in `stage`: at kReadA or kReadB the text was not a
// number or its value overflowed a double, at kEvaluate the answer did.
struct Outcome {
  Stage stage = Stage::kShowAnswer;
  bool overflow = false;

  bool answered() const { return stage == Stage::kShowAnswer; }
  friend bool operator==(const Outcome&, const Outcome&) = default;
};

// Strictly in order, stopping at the first failure: read A into ValueA, read
// B into ValueB, Evaluate(kind), set the answer text, paint the sentence. A
// failure is raised as Failure(FailureMessage(...)) and leaves the answer
// and the sentence untouched.
//   A "3", B "2", DifferenceOfCubes -> answer "19", paints "Разность кубов равна"
//   A "x" -> Failure("'x' is not a valid floating point value"), B not read
void Run(FormulaKind kind, CommandWindow& window, const DecimalSeparator& separator);

// The same command on two texts. The answer text is written at `out`, which
// has room for kNumberTextCapacity bytes, and `*end` is set after it; on a
// failure nothing is written.
//   RunText(DifferenceOfCubes, "3", "2", ".", out, &end) -> answered, "19"
//   RunText(SquareOfSum, "3", "x", ".", out, &end) -> {kReadB, not overflow}
//   RunText(SquareOfSum, "1e200", "0", ".", out, &end) -> {kEvaluate, overflow}
Outcome RunText(FormulaKind kind, std::string_view a, std::string_view b, const DecimalSeparator& separator,
                char* out, char** end);

// RunText for a caller that reads neither ValueA nor ValueB afterwards
// (formulas-cli --batch): the same outcome and the same answer text, but
// when B is not a number, A's value is made only if it might overflow (it
// would then be the failure), so ValueA may keep an older value.
Outcome AnswerText(FormulaKind kind, std::string_view a, std::string_view b, const DecimalSeparator& separator,
                   char* out, char** end);

// The message of a failed command on these texts, as Run raises it (the
// error box shows BoxText of it); empty for one that answered.
//   {kReadB, false}, "3", "x" -> "'x' is not a valid floating point value"
//   {kEvaluate, true}, "1e200", "0" -> "Floating point overflow"
std::string FailureMessage(const Outcome& outcome, std::string_view a, std::string_view b);

}  // namespace calc
