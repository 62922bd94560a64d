#include "calc/formulas.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

#include "calc/failure.h"
#include "calc/number_to_text.h"

namespace calc {
namespace {

// "!" stands for the overflow failure.
struct FormulaRow {
  double a;
  double b;
  std::array<const char*, kFormulaCount> shown;
};

void PrintTo(const FormulaRow& row, std::ostream* os) { *os << "A=" << row.a << " B=" << row.b; }

// What the answer field shows, or "!" for the overflow failure.
std::string Shown(FormulaKind kind, double a, double b) {
  ValueA = a;
  ValueB = b;
  try {
    Evaluate(kind);
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.message(), kOverflowMessage);
    return "!";
  }
  return NumberToText(Answer, DecimalSeparator());
}

class FormulaTableTest : public testing::TestWithParam<FormulaRow> {};

TEST_P(FormulaTableTest, ShowsEachFormula) {
  const FormulaRow& row = GetParam();
  for (int k = 1; k <= kFormulaCount; ++k) {
    EXPECT_EQ(Shown(static_cast<FormulaKind>(k), row.a, row.b), row.shown[k - 1]) << "formula " << k;
  }
}

INSTANTIATE_TEST_SUITE_P(Edges, FormulaTableTest, testing::Values(
    FormulaRow{3, 2, {"25", "1", "125", "1", "5", "35", "19"}},
    FormulaRow{2, 3, {"25", "1", "125", "-1", "-5", "35", "-19"}},
    FormulaRow{1.5, 2.5, {"16", "1", "64", "-1", "-4", "19", "-12.25"}},
    FormulaRow{0.1, 0.2, {"0.09", "0.01", "0.027", "-0.001", "-0.03", "0.009", "-0.007"}},
    FormulaRow{-2, 0, {"4", "4", "-8", "-8", "4", "-8", "-8"}},
    FormulaRow{0.01, 0, {"0.0001", "0.0001", "1E-6", "1E-6", "0.0001", "1E-6", "1E-6"}},
    // Every intermediate fits the extended range; only the final rounding fails.
    FormulaRow{1e200, 1e200, {"!", "0", "!", "0", "0", "!", "0"}},
    // (A*A)*A - ((3*A)*A)*B is rounded to 64 bits before ((3*A)*B)*B comes back.
    FormulaRow{1.3, 1.3, {"6.76", "0", "17.576", "-2.16840434497101E-19", "0", "4.394", "0"}},
    FormulaRow{1.3, -1.3, {"0", "6.76", "-2.16840434497101E-19", "17.576", "0", "0", "4.394"}},
    FormulaRow{1e150, 1e150, {"4E300", "0", "!", "!", "0", "!", "0"}},
    FormulaRow{1e200, 0, {"!", "!", "!", "!", "!", "!", "!"}},
    FormulaRow{1e-200, 0, {"0", "0", "0", "0", "0", "0", "0"}},
    // About 2.56e-324: rounds up to the smallest subnormal.
    FormulaRow{1.6e-162, 0, {"4.94065645841247E-324", "4.94065645841247E-324", "0", "0",
                             "4.94065645841247E-324", "0", "0"}},
    FormulaRow{123456789, 987654321,
               {"1.23456789876543E18", "7.46837374314891E17", "1.37174210836763E27",
                "-6.45415015688289E26", "-9.6021947903978E17", "9.65300005065285E26",
                "-9.61536652321707E26"}}));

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

TEST(Sentence, NamesEachFormula) {
  const std::array<const char*, kFormulaCount> expected = {
      "Квадрат суммы двух чисел равен", "Квадрат разности двух чисел равен",
      "Куб суммы двух чисел равен",     "Куб разности двух чисел равен",
      " Разность квадратов равна",      "Сумма кубов равна",
      "Разность кубов равна",
  };
  for (int k = 1; k <= kFormulaCount; ++k) {
    EXPECT_EQ(Sentence(static_cast<FormulaKind>(k)), expected[k - 1]) << "formula " << k;
  }
}

}  // namespace
}  // namespace calc
