#include "formulas.h"

#include <stdexcept>
#include <string>

#include "extended.h"
#include "failure.h"
#include "floating_point.h"

namespace calc {

double ValueA = 0;
double ValueB = 0;
double Answer = 0;

namespace {

// Operator overloads keep each parenthesis one rounded operation; the
// operations have no side effects, so C++'s free operand order is harmless.
Extended Compute(FormulaKind kind, Extended a, Extended b) {
  const Extended two = Extended::FromDouble(2);
  const Extended three = Extended::FromDouble(3);
  switch (kind) {
    case FormulaKind::SquareOfSum:
      return ((a * a) + ((two * a) * b)) + (b * b);
    case FormulaKind::SquareOfDifference:
      return ((a * a) - ((two * a) * b)) + (b * b);
    case FormulaKind::CubeOfSum:
      return ((((a * a) * a) + (((three * a) * a) * b)) + (((three * a) * b) * b)) + ((b * b) * b);
    case FormulaKind::CubeOfDifference:
      return ((((a * a) * a) - (((three * a) * a) * b)) + (((three * a) * b) * b)) - ((b * b) * b);
    case FormulaKind::DifferenceOfSquares:
      return (a - b) * (a + b);
    case FormulaKind::SumOfCubes:
      return (a + b) * (((a * a) - (a * b)) + (b * b));
    case FormulaKind::DifferenceOfCubes:
      return (a - b) * (((a * a) + (a * b)) + (b * b));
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
