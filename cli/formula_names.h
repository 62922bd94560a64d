#pragma once
// FORMULA arguments of formulas-cli: "1" to "7" or the formula's name.

#include <optional>
#include <string_view>

#include "calc/formulas.h"

namespace cli {

//   ParseFormula("3") -> CubeOfSum   ParseFormula("sum-of-cubes") -> SumOfCubes
//   ParseFormula("8") -> nullopt     ParseFormula("Square-Of-Sum") -> nullopt
std::optional<calc::FormulaKind> ParseFormula(std::string_view text);

}  // namespace cli
