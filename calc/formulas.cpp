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

// One step, chosen while compiling, reported to the observer.
template <Operation kOperation>
Extended Apply(Extended left, Extended right) {
  const Extended result = Extended::template Unreported<kOperation>(left, right);
  current_observer->OnOperation(kOperation, left.Bits(), right.Bits(), result.Bits());
  return result;
}

struct Operands {
  Extended a;
  Extended b;
  Extended two;
  Extended three;
};

template <Operand kOperand, std::size_t kSteps>
Extended Value(const Operands& operands, const std::array<Extended, kSteps>& results) {
  if constexpr (kOperand.kind == Operand::Kind::kA) return operands.a;
  if constexpr (kOperand.kind == Operand::Kind::kB) return operands.b;
  if constexpr (kOperand.kind == Operand::Kind::kTwo) return operands.two;
  if constexpr (kOperand.kind == Operand::Kind::kThree) return operands.three;
  if constexpr (kOperand.kind == Operand::Kind::kStep) return results[static_cast<std::size_t>(kOperand.step)];
}

// A formula's program as the expression tree it is (each step's result is
// used once, by a later step): the written-out formula, compiled to
// straight-line code that keeps its values in registers. For a run that
// nobody watches; C++ leaves the order of the operands free.
template <const auto& kProgram, int kStep>
Extended Tree(const Operands& operands);

template <const auto& kProgram, Operand kOperand>
Extended Leaf(const Operands& operands) {
  if constexpr (kOperand.kind == Operand::Kind::kA) return operands.a;
  if constexpr (kOperand.kind == Operand::Kind::kB) return operands.b;
  if constexpr (kOperand.kind == Operand::Kind::kTwo) return operands.two;
  if constexpr (kOperand.kind == Operand::Kind::kThree) return operands.three;
  if constexpr (kOperand.kind == Operand::Kind::kStep) return Tree<kProgram, kOperand.step>(operands);
}

template <const auto& kProgram, int kStep>
Extended Tree(const Operands& operands) {
  constexpr FormulaStep step = kProgram[static_cast<std::size_t>(kStep)];
  return Extended::template Unreported<step.operation>(Leaf<kProgram, step.left>(operands),
                                                      Leaf<kProgram, step.right>(operands));
}

// The program step by step in its own order, each step reported to the
// observer: for a run that is watched.
template <const auto& kProgram>
Extended Watched(const Operands& operands) {
  constexpr std::size_t kSteps = kProgram.size();
  std::array<Extended, kSteps> results{};
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    ((results[I] = Apply<kProgram[I].operation>(Value<kProgram[I].left>(operands, results),
                                                Value<kProgram[I].right>(operands, results))),
     ...);
  }(std::make_index_sequence<kSteps>{});
  return results[kSteps - 1];
}

// Both runs of one program are made from it while compiling; which one is
// decided once, for the whole run.
template <const auto& kProgram, bool kReport>
Extended Run(Extended a, Extended b) {
  const Operands operands{a, b, Extended::FromDouble(2), Extended::FromDouble(3)};
  if constexpr (kReport) return Watched<kProgram>(operands);
  if constexpr (!kReport) return Tree<kProgram, static_cast<int>(kProgram.size()) - 1>(operands);
}

template <bool kReport>
Extended Compute(FormulaKind kind, Extended a, Extended b) {
  switch (kind) {
    case FormulaKind::SquareOfSum:
      return Run<program::kSquareOfSum, kReport>(a, b);
    case FormulaKind::SquareOfDifference:
      return Run<program::kSquareOfDifference, kReport>(a, b);
    case FormulaKind::CubeOfSum:
      return Run<program::kCubeOfSum, kReport>(a, b);
    case FormulaKind::CubeOfDifference:
      return Run<program::kCubeOfDifference, kReport>(a, b);
    case FormulaKind::DifferenceOfSquares:
      return Run<program::kDifferenceOfSquares, kReport>(a, b);
    case FormulaKind::SumOfCubes:
      return Run<program::kSumOfCubes, kReport>(a, b);
    case FormulaKind::DifferenceOfCubes:
      return Run<program::kDifferenceOfCubes, kReport>(a, b);
  }
  throw std::logic_error("unknown formula kind " + std::to_string(static_cast<int>(kind)));
}

// Out of line, so that the unwatched run's values stay in registers.
[[gnu::noinline]] Extended ComputeWatched(FormulaKind kind, Extended a, Extended b) {
  return Compute<true>(kind, a, b);
}

}  // namespace

bool EvaluateChecked(FormulaKind kind) {
  const FloatingPointScope environment;
  return EvaluateCheckedInScope(kind);
}

bool EvaluateCheckedInScope(FormulaKind kind) {
  const Extended a = Extended::FromDouble(ValueA), b = Extended::FromDouble(ValueB);
  const DoubleResult result = (current_observer ? ComputeWatched(kind, a, b) : Compute<false>(kind, a, b)).ToDouble();
  if (result.overflow) return false;
  Answer = result.value;
  return true;
}

void Evaluate(FormulaKind kind) {
  if (!EvaluateChecked(kind)) throw Failure(std::string(kOverflowMessage));
}

std::string_view FormulaName(FormulaKind kind) {
  switch (kind) {
    case FormulaKind::SquareOfSum:
      return "square-of-sum";
    case FormulaKind::SquareOfDifference:
      return "square-of-difference";
    case FormulaKind::CubeOfSum:
      return "cube-of-sum";
    case FormulaKind::CubeOfDifference:
      return "cube-of-difference";
    case FormulaKind::DifferenceOfSquares:
      return "difference-of-squares";
    case FormulaKind::SumOfCubes:
      return "sum-of-cubes";
    case FormulaKind::DifferenceOfCubes:
      return "difference-of-cubes";
  }
  return {};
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
