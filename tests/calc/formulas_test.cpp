// Evaluate on the module-level operands. What each formula shows is checked
// against the design's examples and the exact model in formula_model_test.cpp;
// its sentence and name against the catalogue in formula_table_test.cpp.

#include "calc/formulas.h"

#include <gtest/gtest.h>

#include "calc/failure.h"

namespace calc {
namespace {

TEST(Evaluate, LeavesAnswerAloneWhenItOverflows) {
  ValueA = 3;
  ValueB = 2;
  Evaluate(FormulaKind::DifferenceOfCubes);
  ASSERT_EQ(Answer, 19);
  ValueA = 1e200;
  ValueB = 0;
  EXPECT_THROW(Evaluate(FormulaKind::SquareOfSum), Failure);
  EXPECT_EQ(Answer, 19);
}

}  // namespace
}  // namespace calc
