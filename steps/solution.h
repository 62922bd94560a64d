#pragma once
// The learner's view of one calculation: the identity, the numbers put in,
// each group of the formula with the program's own rounded value of it, the
// sum, and the check by the identity's other side, in Russian, as a pupil
// writes it ("·" for times, "−" for minus, powers as superscripts). Made
// from the recorded calculation (steps/record.h) and the formula's groups
// (calc/formula_groups.h): every value shown is one the calculation made,
// written as the answer field writes numbers. Only the check is evaluated
// here, for display.
//
//   Квадрат суммы:  (A + B)² = A² + 2AB + B²
//   A = 1,5;  B = 2
//   A² = 1,5² = 2,25
//   2AB = 2 · 1,5 · 2 = 6
//   B² = 2² = 4
//   A² + 2AB + B² = 2,25 + 6 + 4 = 12,25
//   Проверка: (A + B)² = (1,5 + 2)² = 3,5² = 12,25, обе части равны.

#include <optional>
#include <string>
#include <vector>

#include "steps/record.h"

namespace steps {

enum class SolutionLineKind { kIdentity, kInputs, kGroup, kSum, kCheck, kExplanation, kFailure };

struct SolutionLine {
  SolutionLineKind kind;
  std::string text;
};

// A group's line as values: its label and the value it ends in.
struct SolutionGroup {
  std::string label;
  std::string value;
};

struct Solution {
  calc::FormulaKind kind;
  std::string title;     // "Квадрат суммы"
  std::string identity;  // "(A + B)² = A² + 2AB + B²"
  std::vector<SolutionLine> lines;
  std::vector<SolutionGroup> groups;  // the group and sum lines, in order
  std::string answer;                 // as the answer field shows it; empty on a failure
  std::optional<std::string> check;   // the other side's value, when it was evaluated
  bool sides_equal = false;
  std::string failure;  // as the error box shows it
};

Solution MakeSolution(const Record& record);

// The lines, each ended by a line feed.
std::string SolutionText(const Solution& solution);

}  // namespace steps
