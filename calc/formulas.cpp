#include "formulas.h"

#include <array>
#include <stdexcept>
#include <utility>
#include <string>

#include "extended.h"
#include "failure.h"
#include "floating_point.h"
#include "formula_program.h"

namespace calc {

double ValueA = 0;
double ValueB = 0;
double Answer = 0;

namespace {

Extended Apply(Operation operation, Extended left, Extended right) {
  switch (operation) {
    case Operation::kAdd:
      return left + right;
    case Operation::kSubtract:
      return left - right;
    case Operation::kMultiply:
      return left * right;
    case Operation::kDivide:
      return left / right;
  }
  return left;
}

// Runs a formula's program, unrolled: every step is known when compiling,
// so this is the straight-line code of the written-out formula, one rounded
// operation per step, in the program's order.
template <const auto& kProgram>
Extended Run(Extended a, Extended b) {
  constexpr std::size_t kSteps = kProgram.size();
  std::array<Extended, kSteps> results{};
  const Extended two = Extended::FromDouble(2);
  const Extended three = Extended::FromDouble(3);
  auto value = [&](const Operand& operand) {
    switch (operand.kind) {
      case Operand::Kind::kA:
        return a;
      case Operand::Kind::kB:
        return b;
      case Operand::Kind::kTwo:
        return two;
      case Operand::Kind::kThree:
        return three;
      case Operand::Kind::kStep:
        break;
    }
    return results[static_cast<std::size_t>(operand.step)];
  };
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    ((results[I] = Apply(kProgram[I].operation, value(kProgram[I].left), value(kProgram[I].right))), ...);
  }(std::make_index_sequence<kSteps>{});
  return results[kSteps - 1];
}

Extended Compute(FormulaKind kind, Extended a, Extended b) {
  switch (kind) {
    case FormulaKind::SquareOfSum:
      return Run<program::kSquareOfSum>(a, b);
    case FormulaKind::SquareOfDifference:
      return Run<program::kSquareOfDifference>(a, b);
    case FormulaKind::CubeOfSum:
      return Run<program::kCubeOfSum>(a, b);
    case FormulaKind::CubeOfDifference:
      return Run<program::kCubeOfDifference>(a, b);
    case FormulaKind::DifferenceOfSquares:
      return Run<program::kDifferenceOfSquares>(a, b);
    case FormulaKind::SumOfCubes:
      return Run<program::kSumOfCubes>(a, b);
    case FormulaKind::DifferenceOfCubes:
      return Run<program::kDifferenceOfCubes>(a, b);
  }
  throw std::logic_error("unknown formula kind " + std::to_string(static_cast<int>(kind)));
}

}  // namespace

void Evaluate(FormulaKind kind) {
  const FloatingPointScope environment;
  const DoubleResult result =
      Compute(kind, Extended::FromDouble(ValueA), Extended::FromDouble(ValueB)).ToDouble();
  if (result.overflow) throw Failure(std::string(kOverflowMessage));
  Answer = result.value;
}

std::string_view Sentence(FormulaKind kind) {
  switch (kind) {
    case FormulaKind::SquareOfSum:
      return "Квадрат суммы двух чисел равен";
    case FormulaKind::SquareOfDifference:
      return "Квадрат разности двух чисел равен";
    case FormulaKind::CubeOfSum:
      return "Куб суммы двух чисел равен";
    case FormulaKind::CubeOfDifference:
      return "Куб разности двух чисел равен";
    case FormulaKind::DifferenceOfSquares:
      return " Разность квадратов равна";
    case FormulaKind::SumOfCubes:
      return "Сумма кубов равна";
    case FormulaKind::DifferenceOfCubes:
      return "Разность кубов равна";
  }
  return {};
}

}  // namespace calc

namespace calc {

std::span<const FormulaStep> FormulaProgram(FormulaKind kind) {
  switch (kind) {
    case FormulaKind::SquareOfSum:
      return program::kSquareOfSum;
    case FormulaKind::SquareOfDifference:
      return program::kSquareOfDifference;
    case FormulaKind::CubeOfSum:
      return program::kCubeOfSum;
    case FormulaKind::CubeOfDifference:
      return program::kCubeOfDifference;
    case FormulaKind::DifferenceOfSquares:
      return program::kDifferenceOfSquares;
    case FormulaKind::SumOfCubes:
      return program::kSumOfCubes;
    case FormulaKind::DifferenceOfCubes:
      return program::kDifferenceOfCubes;
  }
  return {};
}

namespace {

std::string OperandText(FormulaKind kind, const Operand& operand) {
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
  text += StepText(kind, operand.step);
  text += ')';
  return text;
}

}  // namespace

std::string StepText(FormulaKind kind, int step) {
  const FormulaStep& s = FormulaProgram(kind)[static_cast<std::size_t>(step)];
  const char op = static_cast<char>(s.operation);
  const bool spaced = op == '+' || op == '-';
  std::string text = OperandText(kind, s.left);
  if (spaced) text += ' ';
  text += op;
  if (spaced) text += ' ';
  text += OperandText(kind, s.right);
  return text;
}

std::string FormulaText(FormulaKind kind) {
  return StepText(kind, static_cast<int>(FormulaProgram(kind).size()) - 1);
}

}  // namespace calc
