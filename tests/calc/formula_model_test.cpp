// The seven formulas against the exact model (tests/model): rows whose
// shown answer changes under every other grouping of the formula's
// operations, every other placement of its constant and its left-hand side,
// and a differential run over many random operands, bit for bit.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "calc/failure.h"
#include "calc/formulas.h"
#include "calc/number_to_text.h"
#include "model/decimal.h"
#include "model/formula.h"
#include "support/shown.h"

namespace calc {
namespace {

struct Row {
  int kind;
  double a;
  double b;
};

// Found by tests/model/find_formula_rows (30 million candidates): for each
// formula, every alternative computation shows another answer than the
// program's own on at least one of its rows.
const std::vector<Row> kTellingRows = {
    {1, 183.78999999999999, -183.79000000000261},
    {1, 0.00068298605471483239, -0.00069098979754352182},
    {2, 184959.25375576335, 185455.97050168947},
    {3, -17281.24373360561, 17281.24373360561},
    {3, 0.83451000000000009, -0.83532495117187511},
    {4, 0.00029242037883131164, 0.00029242037883131164},
    {4, 1562.7900866739853, 1562.7900866741409},
    {4, -9971500, -9971500.5943477154},
    {5, 144.25751591926678, 144.2575159192678},
    {6, -71706, -937.49000000000001},
    {6, -8.7698021081169717, -445.92902372238666},
    {7, 0.076785932060283127, 0.076785932060294035},
    {7, -534.01999999999998, 534.02000000048565},
};

using support::Shown;

std::string Describe(const Row& row) {
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, "formula %d, A = %.17g, B = %.17g", row.kind, row.a, row.b);
  return buffer;
}

TEST(FormulaModel, TheTellingRowsShowTheModelsAnswer) {
  for (const Row& row : kTellingRows) {
    EXPECT_EQ(Shown(static_cast<FormulaKind>(row.kind), row.a, row.b),
              model::ShownAnswer(model::FormulaExpression(row.kind), row.a, row.b))
        << Describe(row);
  }
}

// The rows are only worth their place while they tell every alternative
// apart; this fails when a row is dropped or the model's alternatives grow.
TEST(FormulaModel, TheRowsTellEveryAlternativeApart) {
  for (int kind = 1; kind <= kFormulaCount; ++kind) {
    const std::string program = model::FormulaExpression(kind);
    const std::vector<std::string> alternatives = model::AlternativeExpressions(kind);
    EXPECT_FALSE(alternatives.empty()) << "formula " << kind;
    for (const std::string& alternative : alternatives) {
      bool told = false;
      for (const Row& row : kTellingRows) {
        told = told || (row.kind == kind &&
                        model::ShownAnswer(alternative, row.a, row.b) != model::ShownAnswer(program, row.a, row.b));
      }
      EXPECT_TRUE(told) << "formula " << kind << ": no row tells " << alternative << " from " << program;
    }
  }
}

// The design's examples and the edges of the double range: the program and
// the model each show the row's answers ("!" for the overflow failure).
TEST(FormulaModel, ProgramAndModelShowTheDesignsExamples) {
  const struct {
    double a, b;
    const char* shown[kFormulaCount];
  } examples[] = {
      {3, 2, {"25", "1", "125", "1", "5", "35", "19"}},
      {2, 3, {"25", "1", "125", "-1", "-5", "35", "-19"}},
      {1.5, 2.5, {"16", "1", "64", "-1", "-4", "19", "-12.25"}},
      {0.1, 0.2, {"0.09", "0.01", "0.027", "-0.001", "-0.03", "0.009", "-0.007"}},
      {-2, 0, {"4", "4", "-8", "-8", "4", "-8", "-8"}},
      {0.01, 0, {"0.0001", "0.0001", "1E-6", "1E-6", "0.0001", "1E-6", "1E-6"}},
      // Every intermediate fits the extended range; only the final rounding fails.
      {1e200, 1e200, {"!", "0", "!", "0", "0", "!", "0"}},
      // (A*A)*A - ((3*A)*A)*B is rounded to 64 bits before ((3*A)*B)*B comes back.
      {1.3, 1.3, {"6.76", "0", "17.576", "-2.16840434497101E-19", "0", "4.394", "0"}},
      {1.3, -1.3, {"0", "6.76", "-2.16840434497101E-19", "17.576", "0", "0", "4.394"}},
      {1e150, 1e150, {"4E300", "0", "!", "!", "0", "!", "0"}},
      {1e200, 0, {"!", "!", "!", "!", "!", "!", "!"}},
      {1e-200, 0, {"0", "0", "0", "0", "0", "0", "0"}},
      // About 2.56e-324: rounds up to the smallest subnormal.
      {1.6e-162, 0, {"4.94065645841247E-324", "4.94065645841247E-324", "0", "0", "4.94065645841247E-324", "0", "0"}},
      {123456789, 987654321, {"1.23456789876543E18", "7.46837374314891E17", "1.37174210836763E27",
                              "-6.45415015688289E26", "-9.6021947903978E17", "9.65300005065285E26",
                              "-9.61536652321707E26"}},
  };
  for (const auto& e : examples) {
    for (int kind = 1; kind <= kFormulaCount; ++kind) {
      SCOPED_TRACE("formula " + std::to_string(kind) + ", A = " + std::to_string(e.a) + ", B = " + std::to_string(e.b));
      EXPECT_EQ(Shown(static_cast<FormulaKind>(kind), e.a, e.b), e.shown[kind - 1]);
      EXPECT_EQ(model::ShownAnswer(model::FormulaExpression(kind), e.a, e.b), e.shown[kind - 1]);
    }
  }
}

// Random operands of every size, the answer compared bit for bit.
TEST(FormulaModel, AgreesBitForBitOnRandomOperands) {
  std::mt19937_64 random(0xF0E1'2026);
  auto operand = [&random]() {
    double d = 0;
    switch (random() % 4) {
      case 0: {
        const std::uint64_t bits = random();
        std::memcpy(&d, &bits, sizeof d);
        return std::isfinite(d) ? d : 1.5;
      }
      case 1:
        return std::ldexp(static_cast<double>(random() >> 11), static_cast<int>(random() % 120) - 110);
      default:
        return static_cast<double>(static_cast<int>(random() % 20001) - 10000) / 100;
    }
  };
  int mismatches = 0;
  for (int i = 0; i < 20000 && mismatches < 10; ++i) {
    const Row row{1 + static_cast<int>(random() % kFormulaCount), operand(), 0};
    Row r = row;
    r.b = random() % 3 == 0 ? -r.a * (1 + std::ldexp(1.0, -static_cast<int>(random() % 60))) : operand();
    const model::Binary expected = model::EvaluateExpression(model::FormulaExpression(r.kind), r.a, r.b);
    ValueA = r.a;
    ValueB = r.b;
    bool overflow = false;
    try {
      Evaluate(static_cast<FormulaKind>(r.kind));
    } catch (const Failure&) {
      overflow = true;
    }
    const double want = model::ToDouble(expected);
    const bool same = overflow ? expected.infinite : !expected.infinite && std::memcmp(&Answer, &want, sizeof want) == 0;
    if (!same) {
      ++mismatches;
      ADD_FAILURE() << Describe(r) << ": program " << (overflow ? "overflow" : std::to_string(Answer))
                    << ", model " << model::Describe(expected);
    }
  }
}

}  // namespace
}  // namespace calc
