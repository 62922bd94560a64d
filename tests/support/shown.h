#pragma once
// What the answer field shows for a formula on two doubles: the answer with
// "." as the separator, or "!" for the overflow failure (any other failure
// fails the calling test).
//   Shown(DifferenceOfCubes, 3, 2) -> "19"    Shown(SquareOfSum, 1e200, 0) -> "!"

#include <string>

#include "calc/formulas.h"

namespace support {

std::string Shown(calc::FormulaKind kind, double a, double b);

}  // namespace support
