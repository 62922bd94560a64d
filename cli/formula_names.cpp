#include "formula_names.h"

#include <charconv>

namespace cli {
namespace {

// The number written in decimal, as the text is: "3" for 3, not "03".
bool IsNumber(std::string_view text, int number) {
  char digits[12];
  const auto [end, error] = std::to_chars(digits, digits + sizeof digits, number);
  return error == std::errc() && text == std::string_view(digits, static_cast<std::size_t>(end - digits));
}

}  // namespace

std::optional<calc::FormulaKind> ParseFormula(std::string_view text) {
  for (const calc::Formula& formula : calc::kFormulas) {
    if (text == formula.name || IsNumber(text, formula.number)) return formula.kind;
  }
  return std::nullopt;
}

std::string FormulaNumbers() {
  return std::to_string(calc::kFormulas.front().number) + " to " + std::to_string(calc::kFormulas.back().number);
}

}  // namespace cli
