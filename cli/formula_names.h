#pragma once
// FORMULA arguments of formulas-cli: a formula's number, "1" to "7", or its name.

#include <optional>
#include <string>
#include <string_view>

#include "calc/formulas.h"

namespace cli {

//   ParseFormula("3") -> CubeOfSum   ParseFormula("sum-of-cubes") -> SumOfCubes
//   ParseFormula("8") -> nullopt     ParseFormula("Square-Of-Sum") -> nullopt
std::optional<calc::FormulaKind> ParseFormula(std::string_view text);

// The range of the numbers, as the usage and the batch's errors say it: "1 to 7".
std::string FormulaNumbers();

}  // namespace cli
