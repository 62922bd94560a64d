/*
 * Runs the other side's program step by step in extended precision: an operation reads a, b, a
 * constant or an earlier step's result, and its rounded bits are appended for later steps to read.
 * The value rounded to double is the last step's.
 */
#include "steps/other_side.h"

#include <cstddef>
#include <span>

#include "calc/extended.h"
#include "calc/floating_point.h"

namespace steps {
namespace {

using calc::Extended;

Extended Apply(calc::Operation operation, Extended left, Extended right) {
  switch (operation) {
    case calc::Operation::kAdd:
      return Extended::Unreported<calc::Operation::kAdd>(left, right);
    case calc::Operation::kSubtract:
      return Extended::Unreported<calc::Operation::kSubtract>(left, right);
    case calc::Operation::kMultiply:
      return Extended::Unreported<calc::Operation::kMultiply>(left, right);
    case calc::Operation::kDivide:
      break;
  }
  return Extended::Unreported<calc::Operation::kDivide>(left, right);
}

Extended ValueOf(const calc::Operand& operand, double a, double b, const std::vector<calc::ExtendedBits>& steps) {
  switch (operand.kind) {
    case calc::Operand::Kind::kA:
      return Extended::FromDouble(a);
    case calc::Operand::Kind::kB:
      return Extended::FromDouble(b);
    case calc::Operand::Kind::kTwo:
      return Extended::FromDouble(2);
    case calc::Operand::Kind::kThree:
      return Extended::FromDouble(3);
    case calc::Operand::Kind::kStep:
      break;
  }
  // operand.step must name a step before the current one: only those results have been pushed.
  return Extended::FromBits(steps[static_cast<std::size_t>(operand.step)]);
}

}  // namespace

OtherSideValue EvaluateOtherSide(const calc::OtherSide& side, double a, double b) {
  // Held until the function returns, so that the steps and the final rounding to double both run
  // inside it.
  const calc::FloatingPointScope environment;
  OtherSideValue result;
  // An empty program leaves this zero as the value.
  Extended last = Extended::FromDouble(0);
  for (const calc::FormulaStep& step : side.program) {
    last = Apply(step.operation, ValueOf(step.left, a, b, result.steps), ValueOf(step.right, a, b, result.steps));
    result.steps.push_back(last.Bits());
  }
  result.value = last.ToDouble();
  return result;
}

}  // namespace steps
