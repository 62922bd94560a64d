#pragma once
// The calculation command: what one press of a formula button does.

#include <string>
#include <string_view>

#include "decimal_separator.h"
#include "formulas.h"

namespace calc {

// The three operations the command needs from the main window.
class CommandWindow {
 public:
  virtual ~CommandWindow() = default;
  virtual std::string FieldAText() = 0;  // whole and exactly as typed
  virtual std::string FieldBText() = 0;
  virtual void SetAnswerText(const std::string& text) = 0;
  // Paints `text` with its top-left corner at (x, y) of the client area.
  virtual void PaintText(int x, int y, std::string_view text) = 0;
};

inline constexpr int kSentenceX = 20;
inline constexpr int kSentenceY = 270;

// Strictly in order, stopping at the first Failure: read A into ValueA, read
// B into ValueB, Evaluate(kind), set the answer text, paint the sentence. A
// failure leaves the answer and the sentence untouched.
//   A "3", B "2", DifferenceOfCubes -> answer "19", paints "Разность кубов равна"
//   A "x" -> Failure("'x' is not a valid floating point value"), B not read
void Run(FormulaKind kind, CommandWindow& window, const DecimalSeparator& separator);

// The same command on two texts, for many lines at a time: no window, no
// exception, no allocation. The answer text is written at `out`, which has
// room for kNumberTextCapacity bytes, and `*end` is set after it; on a
// failure nothing is written and the outcome says which one (the error
// box's texts are InvalidNumberMessage of the text, and kOverflowMessage).
//   RunText(DifferenceOfCubes, "3", "2", ".", out, &end) -> kAnswered, "19"
//   RunText(SquareOfSum, "3", "x", ".", out, &end) -> kInvalidB
enum class Outcome { kAnswered, kInvalidA, kInvalidB, kOverflow };
Outcome RunText(FormulaKind kind, std::string_view a, std::string_view b, const DecimalSeparator& separator,
                char* out, char** end);

// RunText for a caller that holds a FloatingPointScope already, around a
// whole stream of lines: reading and setting the FPU's control word on every
// line costs more than a short line's calculation.
Outcome RunTextInScope(FormulaKind kind, std::string_view a, std::string_view b, const DecimalSeparator& separator,
                       char* out, char** end);

}  // namespace calc
