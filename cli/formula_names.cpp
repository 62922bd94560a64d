#include "formula_names.h"

namespace cli {
namespace {

// "1" to "7".
std::optional<calc::FormulaKind> ParseFormulaNumber(std::string_view text) {
  if (text.size() != 1 || text[0] < '1' || text[0] > '0' + calc::kFormulaCount) return std::nullopt;
  return static_cast<calc::FormulaKind>(text[0] - '0');
}

}  // namespace

std::optional<calc::FormulaKind> ParseFormula(std::string_view text) {
  if (auto kind = ParseFormulaNumber(text)) return kind;
  for (int number = 1; number <= calc::kFormulaCount; ++number) {
    const auto kind = static_cast<calc::FormulaKind>(number);
    if (text == calc::FormulaName(kind)) return kind;
  }
  return std::nullopt;
}

}  // namespace cli
