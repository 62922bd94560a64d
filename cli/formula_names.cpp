#include "formula_names.h"

#include <array>

namespace cli {
namespace {

constexpr std::array<std::string_view, calc::kFormulaCount> kNames = {
    "square-of-sum",        "square-of-difference", "cube-of-sum",        "cube-of-difference",
    "difference-of-squares", "sum-of-cubes",        "difference-of-cubes",
};

}  // namespace

std::optional<calc::FormulaKind> ParseFormulaNumber(std::string_view text) {
  if (text.size() != 1 || text[0] < '1' || text[0] > '0' + calc::kFormulaCount) return std::nullopt;
  return static_cast<calc::FormulaKind>(text[0] - '0');
}

std::optional<calc::FormulaKind> ParseFormula(std::string_view text) {
  if (auto kind = ParseFormulaNumber(text)) return kind;
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (text == kNames[i]) return static_cast<calc::FormulaKind>(i + 1);
  }
  return std::nullopt;
}

}  // namespace cli
