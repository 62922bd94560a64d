// The formula table against the catalogue written out by hand in the model.
// (Its programs are checked against the model's expressions by what they
// compute, in formula_model_test.cpp.)

#include "calc/formula_table.h"

#include <gtest/gtest.h>

#include <string>

#include "calc/formulas.h"
#include "model/catalogue.h"

namespace calc {
namespace {

TEST(FormulaTable, HoldsTheCatalogueInTheButtonsOrder) {
  ASSERT_EQ(kFormulas.size(), model::kCatalogue.size());
  for (std::size_t i = 0; i < kFormulas.size(); ++i) {
    const Formula& formula = kFormulas[i];
    const model::CatalogueRow& row = model::kCatalogue[i];
    SCOPED_TRACE("formula " + std::to_string(row.number));
    EXPECT_EQ(formula.number, row.number);
    EXPECT_EQ(static_cast<int>(formula.kind), row.number);
    EXPECT_EQ(formula.name, row.name);
    EXPECT_EQ(formula.caption, row.caption);
    EXPECT_EQ(formula.sentence, row.sentence);
    EXPECT_EQ(formula.identity, row.identity);
    EXPECT_EQ(&FormulaOf(formula.kind), &formula);
  }
}

// What the command paints and formulas-cli names, read through the
// functions the front ends call.
TEST(FormulaTable, GivesTheSentenceAndTheName) {
  for (const model::CatalogueRow& row : model::kCatalogue) {
    const auto kind = static_cast<FormulaKind>(row.number);
    EXPECT_EQ(Sentence(kind), row.sentence) << "formula " << row.number;
    EXPECT_EQ(FormulaName(kind), row.name) << "formula " << row.number;
  }
}

TEST(FormulaTable, WritesOutEachStep) {
  EXPECT_EQ(StepText(FormulaKind::SquareOfSum, 0), "A*A");
  EXPECT_EQ(StepText(FormulaKind::SquareOfSum, 3), "(A*A) + ((2*A)*B)");
  EXPECT_EQ(FormulaText(FormulaKind::DifferenceOfSquares), "(A - B)*(A + B)");
  EXPECT_EQ(FormulaText(FormulaKind::CubeOfDifference), "((((A*A)*A) - (((3*A)*A)*B)) + (((3*A)*B)*B)) - ((B*B)*B)");
}

// A program Evaluate could not run as a tree is refused while compiling.
TEST(FormulaTable, TellsATreeFromWhatIsNot) {
  using namespace program;
  constexpr FormulaStep tree[] = {Mul(A, A), Mul(B, B), Add(Step(0), Step(1))};
  constexpr FormulaStep reused[] = {Mul(A, A), Add(Step(0), Step(0))};
  constexpr FormulaStep unused[] = {Mul(A, A), Mul(B, B)};
  constexpr FormulaStep forward[] = {Add(Step(1), A), Mul(B, B)};
  static_assert(IsTree(tree));
  EXPECT_TRUE(IsTree(tree));
  EXPECT_FALSE(IsTree(reused));
  EXPECT_FALSE(IsTree(unused));
  EXPECT_FALSE(IsTree(forward));
  EXPECT_FALSE(IsTree({}));
}

}  // namespace
}  // namespace calc
