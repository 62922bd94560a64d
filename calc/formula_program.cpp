/*
 * Turns a step into text by mutual recursion: StepText writes both operands, and OperandText calls
 * it back for an operand that is itself a step.
 */
#include "formula_program.h"

namespace calc {
namespace {

std::string OperandText(FormulaProgram steps, const Operand& operand) {
  switch (operand.kind) {
    case Operand::Kind::kA:
      return "A";
    case Operand::Kind::kB:
      return "B";
    case Operand::Kind::kTwo:
      return "2";
    case Operand::Kind::kThree:
      return "3";
    case Operand::Kind::kStep:
      break;
  }
  std::string text(1, '(');
  text += StepText(steps, operand.step);
  text += ')';
  return text;
}

}  // namespace

// The recursion ends because operands name earlier steps only, which IsTree checks; no bounds are
// tested here.
std::string StepText(FormulaProgram steps, int step) {
  const FormulaStep& s = steps[static_cast<std::size_t>(step)];
  // The enumerator's value is the operator's own character.
  const char op = static_cast<char>(s.operation);
  const bool spaced = op == '+' || op == '-';
  std::string text = OperandText(steps, s.left);
  if (spaced) text += ' ';
  text += op;
  if (spaced) text += ' ';
  text += OperandText(steps, s.right);
  return text;
}

// Needs a non-empty program: size 0 would ask for step -1.
std::string ProgramText(FormulaProgram steps) { return StepText(steps, static_cast<int>(steps.size()) - 1); }

}  // namespace calc
