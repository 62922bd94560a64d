#include "formula_names.h"

namespace cli {
namespace {

// The number a text writes in decimal, as a formula's number is written
// ("3", not "03" or "+3"), or -1 for any other text. Checked first and
// without a search, since a batch names a formula on every line.
int WrittenNumber(std::string_view text) {
  if (text.empty() || text.size() > 4 || (text[0] == '0' && text.size() > 1)) return -1;
  int number = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return -1;
    number = number * 10 + (c - '0');
  }
  return number;
}

// The table lists the formulas by their numbers, from 1, and no name is a
// number: a number picks its row at once, and only other texts are
// compared with the names.
constexpr bool ListedByNumber() {
  for (std::size_t i = 0; i < calc::kFormulas.size(); ++i) {
    const calc::Formula& formula = calc::kFormulas[i];
    if (formula.number != static_cast<int>(i) + 1) return false;
    if (formula.name.empty() || (formula.name[0] >= '0' && formula.name[0] <= '9')) return false;
  }
  return true;
}
static_assert(ListedByNumber());

}  // namespace

std::optional<calc::FormulaKind> ParseFormula(std::string_view text) {
  const int number = WrittenNumber(text);
  if (number >= 0) {
    if (number < 1 || number > static_cast<int>(calc::kFormulas.size())) return std::nullopt;
    return calc::kFormulas[static_cast<std::size_t>(number - 1)].kind;
  }
  for (const calc::Formula& formula : calc::kFormulas) {
    if (text == formula.name) return formula.kind;
  }
  return std::nullopt;
}

std::string FormulaNumbers() {
  return std::to_string(calc::kFormulas.front().number) + " to " + std::to_string(calc::kFormulas.back().number);
}

}  // namespace cli
