#pragma once
// FORMULA arguments of formulas-cli: a formula's number, "1" to "7", or its name.

#include <optional>
#include <string>
#include <string_view>

#include "calc/formulas.h"

namespace cli {

// ParseFormula's work for any text; ParseFormula below is the entry point.
std::optional<calc::FormulaKind> ParseFormulaText(std::string_view text);

//   ParseFormula("3") -> CubeOfSum   ParseFormula("sum-of-cubes") -> SumOfCubes
//   ParseFormula("8") -> nullopt     ParseFormula("Square-Of-Sum") -> nullopt
// A batch names a formula on every line, mostly by one digit: that case is
// inline, so that the answer stays in registers (returned from a call, the
// optional went through memory in two pieces and was read back whole,
// which the processor cannot forward).
inline std::optional<calc::FormulaKind> ParseFormula(std::string_view text) {
  if (text.size() == 1 && text[0] >= '1' && text[0] < '1' + static_cast<int>(calc::kFormulas.size())) {
    return calc::kFormulas[static_cast<std::size_t>(text[0] - '1')].kind;
  }
  return ParseFormulaText(text);
}

// The range of the numbers, as the usage and the batch's errors say it: "1 to 7".
std::string FormulaNumbers();

}  // namespace cli
