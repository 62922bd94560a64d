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

// The same for a batch, which names a formula on every line, mostly by
// one digit: that case is inline, and the answer comes as a flag and a
// kind, which stay in registers (an optional, returned or merged from two
// ways, went through memory in two pieces and was read back whole, which
// the processor cannot forward).
//   FindFormula("3", kind) -> true, kind CubeOfSum    FindFormula("8", kind) -> false
inline bool FindFormula(std::string_view text, calc::FormulaKind& kind) {
  if (text.size() == 1 && text[0] >= '1' && text[0] < '1' + static_cast<int>(calc::kFormulas.size())) {
    kind = calc::kFormulas[static_cast<std::size_t>(text[0] - '1')].kind;
    return true;
  }
  const std::optional<calc::FormulaKind> found = ParseFormula(text);
  if (found) kind = *found;
  return found.has_value();
}

// The range of the numbers, as the usage and the batch's errors say it: "1 to 7".
std::string FormulaNumbers();

}  // namespace cli
