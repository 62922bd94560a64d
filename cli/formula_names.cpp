#include "formula_names.h"

#include <string>

namespace cli {

std::optional<calc::FormulaKind> ParseFormula(std::string_view text) {
  for (const calc::Formula& formula : calc::kFormulas) {
    if (text == formula.name || text == std::to_string(formula.number)) return formula.kind;
  }
  return std::nullopt;
}

std::string FormulaNumbers() {
  return std::to_string(calc::kFormulas.front().number) + " to " + std::to_string(calc::kFormulas.back().number);
}

}  // namespace cli
