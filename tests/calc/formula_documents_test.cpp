// The files that list the formulas by hand, each against the formula table:
// formulas-cli's manual page and bash completion, and the window's form,
// whose buttons carry the table's captions.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "calc/formula_table.h"
#include "options.h"

namespace {

std::string Source(const std::string& path) {
  std::ifstream in(std::string(FORMULAS_SOURCE_DIR) + "/" + path, std::ios::binary);
  EXPECT_TRUE(in) << path;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The text after `start` up to `end`, or "" when either is missing.
std::string Between(const std::string& text, const std::string& start, const std::string& end,
                    std::size_t from = 0) {
  const std::size_t begin = text.find(start, from);
  if (begin == std::string::npos) return {};
  const std::size_t stop = text.find(end, begin + start.size());
  if (stop == std::string::npos) return {};
  return text.substr(begin + start.size(), stop - begin - start.size());
}

std::vector<std::string> Split(std::string text, const std::string& separator) {
  std::vector<std::string> parts;
  for (std::size_t at; (at = text.find(separator)) != std::string::npos; text.erase(0, at + separator.size())) {
    parts.push_back(text.substr(0, at));
  }
  parts.push_back(text);
  return parts;
}

std::vector<std::string> TableNames() {
  std::vector<std::string> names;
  for (const calc::Formula& formula : calc::kFormulas) names.emplace_back(formula.name);
  return names;
}

std::string NumberRange() {
  return std::to_string(calc::kFormulas.front().number) + " to " + std::to_string(calc::kFormulas.back().number);
}

TEST(FormulaDocuments, TheManualPageListsTheTablesNames) {
  const std::string page = Source("data/formulas-cli.1");
  const std::string intro = Between(page, ".I FORMULA\n", "\n");
  EXPECT_EQ(intro, "is " + NumberRange() + " or its name:");
  std::string list = Between(page, ".I FORMULA\n" + intro + "\n", ".\n.PP");
  for (char& c : list) c = c == '\n' ? ' ' : c;
  EXPECT_EQ(Split(list, ", "), TableNames());
}

// formulas-cli --help's list, made from the table, byte for byte as it was
// written by hand: the identities in plain text, in one column.
TEST(FormulaDocuments, TheUsageListsTheFormulasAsWrittenByHand) {
  const std::string list =
      "FORMULA is 1 to 7 or its name:\n"
      "  1 square-of-sum          (A + B)^2 = A^2 + 2AB + B^2\n"
      "  2 square-of-difference   (A - B)^2 = A^2 - 2AB + B^2\n"
      "  3 cube-of-sum            (A + B)^3 = A^3 + 3A^2B + 3AB^2 + B^3\n"
      "  4 cube-of-difference     (A - B)^3 = A^3 - 3A^2B + 3AB^2 - B^3\n"
      "  5 difference-of-squares  A^2 - B^2 = (A - B)(A + B)\n"
      "  6 sum-of-cubes           A^3 + B^3 = (A + B)(A^2 - AB + B^2)\n"
      "  7 difference-of-cubes    A^3 - B^3 = (A - B)(A^2 + AB + B^2)\n"
      "\n";
  EXPECT_NE(cli::Usage().find("\n\n" + list), std::string::npos) << cli::Usage();
}

TEST(FormulaDocuments, TheCompletionOffersTheTablesNames) {
  const std::string completion = Source("data/formulas-cli.bash-completion");
  EXPECT_EQ(Split(Between(completion, "local formulas=\"", "\""), " "), TableNames());
}

// Button1 ... ButtonN in the form, one for each formula and no more, each
// with its formula's caption.
TEST(FormulaDocuments, TheFormsButtonsHaveTheTablesCaptions) {
  const std::string form = Source("ui/tform1.ui");
  for (const calc::Formula& formula : calc::kFormulas) {
    const std::string widget = "<widget class=\"FormulaButton\" name=\"Button" + std::to_string(formula.number) + "\">";
    ASSERT_NE(form.find(widget), std::string::npos) << widget;
    const std::string caption = Between(form, "<property name=\"text\"><string>", "</string>", form.find(widget));
    EXPECT_EQ(caption, formula.caption) << "Button" << formula.number;
  }
  const std::string next = "name=\"Button" + std::to_string(calc::kFormulaCount + 1) + "\"";
  EXPECT_EQ(form.find(next), std::string::npos) << "a button without a formula";
}

}  // namespace
