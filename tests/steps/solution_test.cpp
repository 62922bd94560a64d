// The learner's view: reviewed golden texts, and every value it shows
// derived again by the exact model (tests/model/) from the groups as a
// learner names them, written here independently of the program's table.

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "model/decimal.h"
#include "model/formula.h"
#include "steps/record.h"
#include "steps/solution.h"
#include "steps/solution_json.h"
#include "support/golden_case.h"

namespace {

using calc::DecimalSeparator;
using calc::FormulaKind;

std::string Golden(const std::string& name) {
  return test_support::GoldenText(FORMULAS_SOURCE_DIR "/tests/steps/golden/solution/", name);
}

steps::Solution SolutionOf(FormulaKind kind, const std::string& a, const std::string& b, const char* separator) {
  return steps::MakeSolution(steps::RecordSteps(kind, a, b, *DecimalSeparator::FromCharacter(separator)));
}

using test_support::GoldenCase;

class SolutionGolden : public ::testing::TestWithParam<GoldenCase> {};

// Reviewed by eye: each value worked out by hand. An intended change of the
// text is made in both places.
TEST_P(SolutionGolden, ReadsAsReviewed) {
  const GoldenCase& c = GetParam();
  EXPECT_EQ(steps::SolutionText(SolutionOf(c.kind, c.a, c.b, c.separator)), Golden(c.file))
      << "formulas-cli --separator '" << c.separator << "' --solution " << static_cast<int>(c.kind) << " '" << c.a
      << "' '" << c.b << "'";
}

INSTANTIATE_TEST_SUITE_P(
    Examples, SolutionGolden,
    ::testing::Values(
        GoldenCase{"square-of-sum-1,5-2.txt", FormulaKind::SquareOfSum, "1,5", "2", ","},
        GoldenCase{"square-of-difference-3-2.txt", FormulaKind::SquareOfDifference, "3", "2", "."},
        GoldenCase{"cube-of-sum-1.5-2.5.txt", FormulaKind::CubeOfSum, "1.5", "2.5", "."},
        // The two sides differ: the right side's rounded steps leave 2^-62.
        GoldenCase{"cube-of-difference-1,3-1,3.txt", FormulaKind::CubeOfDifference, "1,3", "1,3", ","},
        GoldenCase{"difference-of-squares-0.1-0.2.txt", FormulaKind::DifferenceOfSquares, "0.1", "0.2", "."},
        GoldenCase{"sum-of-cubes--2-0.txt", FormulaKind::SumOfCubes, "-2", "0", "."},
        GoldenCase{"difference-of-cubes-3-2.txt", FormulaKind::DifferenceOfCubes, "3", "2", "."},
        GoldenCase{"square-of-sum-1e200-1e200-overflow.txt", FormulaKind::SquareOfSum, "1e200", "1e200", "."},
        GoldenCase{"sum-of-cubes-2-1,5-unreadable.txt", FormulaKind::SumOfCubes, "2", "1,5", "."}),
    test_support::GoldenTestName);

// A group as a learner names it, and the model's expression of it: the
// operations of the formula's own evaluation that make that group.
struct Group {
  const char* label;
  const char* expression;
  // The groups whose values the line lists before its own (a sum of terms,
  // a product of factors, a factor's own terms), as expressions.
  std::vector<const char*> parts;
};

struct Identity {
  FormulaKind kind;
  std::vector<Group> groups;
  Group other_side;  // its expression evaluated and rounded to double
};

const std::vector<Identity>& Identities() {
  static const std::vector<Identity> identities{
      {FormulaKind::SquareOfSum,
       {{"A²", "A*A", {}}, {"2AB", "(2*A)*B", {}}, {"B²", "B*B", {}}},
       {"Проверка: (A + B)²", "(A+B)*(A+B)", {"A+B"}}},
      {FormulaKind::SquareOfDifference,
       {{"A²", "A*A", {}}, {"2AB", "(2*A)*B", {}}, {"B²", "B*B", {}}},
       {"Проверка: (A − B)²", "(A-B)*(A-B)", {"A-B"}}},
      {FormulaKind::CubeOfSum,
       {{"A³", "(A*A)*A", {}}, {"3A²B", "((3*A)*A)*B", {}}, {"3AB²", "((3*A)*B)*B", {}}, {"B³", "(B*B)*B", {}}},
       {"Проверка: (A + B)³", "((A+B)*(A+B))*(A+B)", {"A+B"}}},
      {FormulaKind::CubeOfDifference,
       {{"A³", "(A*A)*A", {}}, {"3A²B", "((3*A)*A)*B", {}}, {"3AB²", "((3*A)*B)*B", {}}, {"B³", "(B*B)*B", {}}},
       {"Проверка: (A − B)³", "((A-B)*(A-B))*(A-B)", {"A-B"}}},
      {FormulaKind::DifferenceOfSquares,
       {{"A − B", "A-B", {}}, {"A + B", "A+B", {}}},
       {"Проверка: A² − B²", "(A*A)-(B*B)", {"A*A", "B*B"}}},
      {FormulaKind::SumOfCubes,
       {{"A + B", "A+B", {}}, {"A² − AB + B²", "((A*A)-(A*B))+(B*B)", {"A*A", "A*B", "B*B"}}},
       {"Проверка: A³ + B³", "((A*A)*A)+((B*B)*B)", {"(A*A)*A", "(B*B)*B"}}},
      {FormulaKind::DifferenceOfCubes,
       {{"A − B", "A-B", {}}, {"A² + AB + B²", "((A*A)+(A*B))+(B*B)", {"A*A", "A*B", "B*B"}}},
       {"Проверка: A³ − B³", "((A*A)*A)-((B*B)*B)", {"(A*A)*A", "(B*B)*B"}}},
  };
  return identities;
}

std::vector<std::string> Split(const std::string& text, const std::string& by) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  for (std::size_t at; (at = text.find(by, from)) != std::string::npos; from = at + by.size()) {
    parts.push_back(text.substr(from, at - from));
  }
  parts.push_back(text.substr(from));
  return parts;
}

// The numbers of "2,25 + 6 + (-4)", "-0,5 · 3,5" or "(-0,5)²", powers and
// parentheses taken off.
std::vector<std::string> Numbers(const std::string& text) {
  std::string spaced = text;
  for (const char* sign : {" + ", " − ", " · "}) {
    for (std::size_t at; (at = spaced.find(sign)) != std::string::npos;) spaced.replace(at, std::strlen(sign), "|");
  }
  std::vector<std::string> numbers = Split(spaced, "|");
  for (std::string& n : numbers) {
    if (n.ends_with("²") || n.ends_with("³")) n.resize(n.size() - std::strlen("²"));
    if (n.starts_with('(') && n.ends_with(')')) n = n.substr(1, n.size() - 2);
  }
  return numbers;
}

// The line that begins with `label` and " = ", split at " = ".
std::vector<std::string> LineOf(const steps::Solution& solution, const std::string& label) {
  for (const steps::SolutionLine& line : solution.lines) {
    if (line.text.starts_with(label + " = ")) return Split(line.text, " = ");
  }
  ADD_FAILURE() << "no line for " << label;
  return {};
}

std::string LineOfKind(const steps::Solution& solution, steps::SolutionLineKind kind) {
  for (const steps::SolutionLine& line : solution.lines) {
    if (line.kind == kind) return line.text;
  }
  ADD_FAILURE() << "no line of kind " << static_cast<int>(kind);
  return {};
}

std::string Shown(const char* expression, double a, double b) {
  return model::ShownText(model::EvaluateExtended(expression, a, b), ",");
}

void ExpectLineFromModel(const steps::Solution& solution, const Group& group, const std::string& value, double a,
                         double b) {
  const std::vector<std::string> fields = LineOf(solution, group.label);
  if (fields.empty()) return;
  EXPECT_EQ(fields.back().substr(0, value.size()), value) << group.label;
  if (group.parts.empty()) return;
  std::vector<std::string> expected;
  for (const char* part : group.parts) expected.push_back(Shown(part, a, b));
  EXPECT_EQ(Numbers(fields[fields.size() - 2]), expected) << group.label;
}

// Every value of every line, from the model's own evaluation of the group
// it names: a group shown from another step of the program fails here.
// The operands are the doubles the texts were read into, which the model
// takes from there.
void ExpectFromModel(const Identity& identity, const std::string& a_text, const std::string& b_text) {
  SCOPED_TRACE(std::to_string(static_cast<int>(identity.kind)) + " " + a_text + " " + b_text);
  const steps::Record record = steps::RecordSteps(identity.kind, a_text, b_text, *DecimalSeparator::FromCharacter(","));
  ASSERT_TRUE(record.a.stored && record.b.stored);
  const double a = record.a.stored->result, b = record.b.stored->result;
  const steps::Solution solution = steps::MakeSolution(record);
  EXPECT_EQ(LineOfKind(solution, steps::SolutionLineKind::kInputs),
            "A = " + model::ShownText(a, ",") + ";  B = " + model::ShownText(b, ","));
  const std::string program = model::FormulaExpression(static_cast<int>(identity.kind));
  if (model::ShownAnswer(program, a, b) == "!") {
    EXPECT_EQ(solution.failure, "Floating point overflow.");
    return;
  }
  ASSERT_EQ(solution.failure, "");
  std::vector<const char*> terms;
  for (const Group& group : identity.groups) {
    ExpectLineFromModel(solution, group, Shown(group.expression, a, b), a, b);
    terms.push_back(group.expression);
  }
  // The sum or the product of the groups ends in the answer.
  const std::string answer = model::ShownText(model::ToDouble(model::EvaluateExpression(program, a, b)), ",");
  const std::vector<std::string> sum = Split(LineOfKind(solution, steps::SolutionLineKind::kSum), " = ");
  ASSERT_GE(sum.size(), 3u);
  EXPECT_EQ(sum.back(), answer);
  std::vector<std::string> expected;
  for (const char* term : terms) expected.push_back(Shown(term, a, b));
  EXPECT_EQ(Numbers(sum[sum.size() - 2]), expected);
  // The other side, rounded to double, and whether it is the answer.
  const model::Binary other = model::EvaluateExpression(identity.other_side.expression, a, b);
  ASSERT_FALSE(other.infinite);
  const std::string check = model::ShownText(model::ToDouble(other), ",");
  ExpectLineFromModel(solution, identity.other_side, check, a, b);
  const bool equal = model::ToDouble(other) == model::ToDouble(model::EvaluateExpression(program, a, b));
  const std::string line = LineOfKind(solution, steps::SolutionLineKind::kCheck);
  EXPECT_EQ(line.ends_with(", обе части равны."), equal) << line;
  EXPECT_EQ(line.ends_with(", а правая часть дала " + answer + "."), !equal) << line;
  EXPECT_EQ(solution.sides_equal, equal);
}

// Rows that tell the groups apart (A and B far from each other, of both
// signs, and the design's examples), and seeded random ones.
std::vector<std::pair<double, double>> Rows() {
  std::vector<std::pair<double, double>> rows{{3, 2},     {2, 3},      {1.5, 2.5},     {0.1, 0.2},  {-2, 0},
                                              {0.01, 0},  {1.3, 1.3},  {1.3, -1.3},    {1e150, 1e150},
                                              {1e200, 1e200}, {123456789, 987654321}, {-7.25, 0.375}};
  std::mt19937_64 random(20261225);
  std::uniform_real_distribution<double> mantissa(-10, 10);
  std::uniform_int_distribution<int> exponent(-30, 30);
  for (int i = 0; i < 150; ++i) {
    const double a = std::ldexp(mantissa(random), exponent(random));
    const double b = i % 3 == 0 ? a * (1 + 1e-9) : std::ldexp(mantissa(random), exponent(random));
    rows.emplace_back(a, b);
  }
  return rows;
}

std::string Comma(std::string text) {
  for (char& c : text) {
    if (c == '.') c = ',';
  }
  return text;
}

TEST(SolutionAgainstModel, EveryShownValueIsItsGroups) {
  for (const Identity& identity : Identities()) {
    for (const auto& [a, b] : Rows()) {
      // Seventeen digits, so that most texts are not what the field shows.
      char a_text[40], b_text[40];
      std::snprintf(a_text, sizeof a_text, "%.17g", a);
      std::snprintf(b_text, sizeof b_text, "%.17g", b);
      ExpectFromModel(identity, Comma(a_text), Comma(b_text));
    }
  }
}

}  // namespace
