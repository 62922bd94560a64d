#include "formulas.h"

#include <array>
#include <stdexcept>
#include <string>
#include <utility>

#include "extended.h"
#include "failure.h"
#include "floating_point.h"

namespace calc {

constinit thread_local double ValueA FORMULAS_INITIAL_EXEC = 0;
constinit thread_local double ValueB FORMULAS_INITIAL_EXEC = 0;
constinit thread_local double Answer FORMULAS_INITIAL_EXEC = 0;

namespace {

// The program of the table's formula at kIndex, for use while compiling.
template <std::size_t kIndex>
inline constexpr FormulaProgram kProgram = kFormulas[kIndex].program;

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
template <std::size_t kIndex, int kStep>
Extended Tree(const Operands& operands);

template <std::size_t kIndex, Operand kOperand>
Extended Leaf(const Operands& operands) {
  if constexpr (kOperand.kind == Operand::Kind::kA) return operands.a;
  if constexpr (kOperand.kind == Operand::Kind::kB) return operands.b;
  if constexpr (kOperand.kind == Operand::Kind::kTwo) return operands.two;
  if constexpr (kOperand.kind == Operand::Kind::kThree) return operands.three;
  if constexpr (kOperand.kind == Operand::Kind::kStep) return Tree<kIndex, kOperand.step>(operands);
}

template <std::size_t kIndex, int kStep>
Extended Tree(const Operands& operands) {
  constexpr FormulaStep step = kProgram<kIndex>[static_cast<std::size_t>(kStep)];
  return Extended::template Unreported<step.operation>(Leaf<kIndex, step.left>(operands),
                                                      Leaf<kIndex, step.right>(operands));
}

// The program step by step in its own order, each step reported to the
// observer: for a run that is watched.
template <std::size_t kIndex>
Extended Watched(const Operands& operands) {
  constexpr FormulaProgram program = kProgram<kIndex>;
  constexpr std::size_t kSteps = program.size();
  std::array<Extended, kSteps> results{};
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    ((results[I] = Apply<program[I].operation>(Value<program[I].left>(operands, results),
                                               Value<program[I].right>(operands, results))),
     ...);
  }(std::make_index_sequence<kSteps>{});
  return results[kSteps - 1];
}

// Both runs of one program are made from it while compiling; which one is
// decided once, for the whole run.
template <std::size_t kIndex, bool kReport>
Extended Run(Extended a, Extended b) {
  const Operands operands{a, b, Extended::FromDouble(2), Extended::FromDouble(3)};
  if constexpr (kReport) return Watched<kIndex>(operands);
  if constexpr (!kReport) return Tree<kIndex, static_cast<int>(kProgram<kIndex>.size()) - 1>(operands);
}

// The table's formula of that kind, chosen among all of them as a switch
// would be.
template <bool kReport>
Extended Compute(FormulaKind kind, Extended a, Extended b) {
  const auto index = static_cast<std::size_t>(static_cast<int>(kind) - 1);
  Extended result;
  const bool found = [&]<std::size_t... I>(std::index_sequence<I...>) {
    return ((index == I && ((result = Run<I, kReport>(a, b)), true)) || ...);
  }(std::make_index_sequence<kFormulas.size()>{});
  if (!found) throw std::logic_error("unknown formula kind " + std::to_string(static_cast<int>(kind)));
  return result;
}

// Out of line, so that the unwatched run's values stay in registers.
[[gnu::noinline]] Extended ComputeWatched(FormulaKind kind, Extended a, Extended b) {
  return Compute<true>(kind, a, b);
}

}  // namespace

bool EvaluateChecked(FormulaKind kind) {
  const FloatingPointScope environment;
  const Extended a = Extended::FromDouble(ValueA), b = Extended::FromDouble(ValueB);
  const DoubleResult result = (current_observer ? ComputeWatched(kind, a, b) : Compute<false>(kind, a, b)).ToDouble();
  if (result.overflow) return false;
  Answer = result.value;
  return true;
}

void Evaluate(FormulaKind kind) {
  if (!EvaluateChecked(kind)) throw Failure(std::string(kOverflowMessage));
}

}  // namespace calc
