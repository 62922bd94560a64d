#pragma once
// The formula catalogue: everything the program says or computes about each
// of its formulas, in one table. The window's buttons, the command's
// sentence, formulas-cli's names and usage, and the steps' captions are all
// read from it; adding a formula means adding its kind and its entry here
// (and its button to ui/tform1).
//
//   FormulaOf(FormulaKind::SumOfCubes).name     -> "sum-of-cubes"
//   FormulaOf(FormulaKind::SumOfCubes).caption  -> "Сумма кубов"
//   FormulaOf(FormulaKind::SumOfCubes).identity -> "A³ + B³ = (A + B)(A² − AB + B²)"
//   for (const Formula& formula : kFormulas) ...   // in the buttons' order

#include <array>
#include <cstddef>
#include <string_view>

#include "formula_groups.h"
#include "formula_program.h"

namespace calc {

// Numbered as the buttons, top to bottom, from 1.
enum class FormulaKind {
  SquareOfSum = 1,
  SquareOfDifference = 2,
  CubeOfSum = 3,
  CubeOfDifference = 4,
  DifferenceOfSquares = 5,
  SumOfCubes = 6,
  DifferenceOfCubes = 7,
};

// One formula. Texts are UTF-8.
struct Formula {
  FormulaKind kind;
  int number;                 // its place, as kind's value: formulas-cli's FORMULA "1" to "7"
  std::string_view name;      // where a script or a document names it: "sum-of-cubes"
  std::string_view caption;   // its button's caption: "Сумма кубов"
  std::string_view sentence;  // painted in front of the answer: "Сумма кубов равна"
  std::string_view identity;  // as a learner writes it, the right-hand side computed
  FormulaProgram program;     // the right-hand side's rounded operations
  std::span<const GroupLine> groups;  // the learner's lines of it (formula_groups.h)
  OtherSide other_side;               // the identity's other side, for the learner's check
};

// The programs, each the right-hand side as written, one rounded operation
// per pair of parentheses.
namespace program {

// ((A*A) + ((2*A)*B)) + (B*B)
inline constexpr std::array kSquareOfSum{Mul(A, A), Mul(Two, A), Mul(Step(1), B),
                                         Add(Step(0), Step(2)), Mul(B, B), Add(Step(3), Step(4))};
// ((A*A) - ((2*A)*B)) + (B*B)
inline constexpr std::array kSquareOfDifference{Mul(A, A), Mul(Two, A), Mul(Step(1), B),
                                                Sub(Step(0), Step(2)), Mul(B, B), Add(Step(3), Step(4))};
// ((((A*A)*A) + (((3*A)*A)*B)) + (((3*A)*B)*B)) + ((B*B)*B)
inline constexpr std::array kCubeOfSum{
    Mul(A, A),        Mul(Step(0), A),        Mul(Three, A),   Mul(Step(2), A),  Mul(Step(3), B),
    Add(Step(1), Step(4)), Mul(Three, A),     Mul(Step(6), B), Mul(Step(7), B),  Add(Step(5), Step(8)),
    Mul(B, B),        Mul(Step(10), B),       Add(Step(9), Step(11))};
// ((((A*A)*A) - (((3*A)*A)*B)) + (((3*A)*B)*B)) - ((B*B)*B)
inline constexpr std::array kCubeOfDifference{
    Mul(A, A),        Mul(Step(0), A),        Mul(Three, A),   Mul(Step(2), A),  Mul(Step(3), B),
    Sub(Step(1), Step(4)), Mul(Three, A),     Mul(Step(6), B), Mul(Step(7), B),  Add(Step(5), Step(8)),
    Mul(B, B),        Mul(Step(10), B),       Sub(Step(9), Step(11))};
// (A - B)*(A + B)
inline constexpr std::array kDifferenceOfSquares{Sub(A, B), Add(A, B), Mul(Step(0), Step(1))};
// (A + B)*(((A*A) - (A*B)) + (B*B))
inline constexpr std::array kSumOfCubes{Add(A, B),  Mul(A, A), Mul(A, B), Sub(Step(1), Step(2)),
                                        Mul(B, B),  Add(Step(3), Step(4)), Mul(Step(0), Step(5))};
// (A - B)*(((A*A) + (A*B)) + (B*B))
inline constexpr std::array kDifferenceOfCubes{Sub(A, B),  Mul(A, A), Mul(A, B), Add(Step(1), Step(2)),
                                               Mul(B, B),  Add(Step(3), Step(4)), Mul(Step(0), Step(5))};

}  // namespace program

inline constexpr std::array kFormulas{
    Formula{FormulaKind::SquareOfSum, 1, "square-of-sum", "Квадрат суммы", "Квадрат суммы двух чисел равен",
            "(A + B)² = A² + 2AB + B²", program::kSquareOfSum,
            groups::kSquareOfSumGroups, groups::kSquareOfSumCheck},
    Formula{FormulaKind::SquareOfDifference, 2, "square-of-difference", "Квадрат разности",
            "Квадрат разности двух чисел равен", "(A − B)² = A² − 2AB + B²", program::kSquareOfDifference,
            groups::kSquareOfDifferenceGroups, groups::kSquareOfDifferenceCheck},
    Formula{FormulaKind::CubeOfSum, 3, "cube-of-sum", "Куб суммы", "Куб суммы двух чисел равен",
            "(A + B)³ = A³ + 3A²B + 3AB² + B³", program::kCubeOfSum,
            groups::kCubeOfSumGroups, groups::kCubeOfSumCheck},
    Formula{FormulaKind::CubeOfDifference, 4, "cube-of-difference", "Куб разности", "Куб разности двух чисел равен",
            "(A − B)³ = A³ − 3A²B + 3AB² − B³", program::kCubeOfDifference,
            groups::kCubeOfDifferenceGroups, groups::kCubeOfDifferenceCheck},
    Formula{FormulaKind::DifferenceOfSquares, 5, "difference-of-squares", "Разность квадратов",
            " Разность квадратов равна", "A² − B² = (A − B)(A + B)", program::kDifferenceOfSquares,
            groups::kDifferenceOfSquaresGroups, groups::kDifferenceOfSquaresCheck},
    Formula{FormulaKind::SumOfCubes, 6, "sum-of-cubes", "Сумма кубов", "Сумма кубов равна",
            "A³ + B³ = (A + B)(A² − AB + B²)", program::kSumOfCubes,
            groups::kSumOfCubesGroups, groups::kSumOfCubesCheck},
    Formula{FormulaKind::DifferenceOfCubes, 7, "difference-of-cubes", "Разность кубов", "Разность кубов равна",
            "A³ − B³ = (A − B)(A² + AB + B²)", program::kDifferenceOfCubes,
            groups::kDifferenceOfCubesGroups, groups::kDifferenceOfCubesCheck},
};

inline constexpr int kFormulaCount = static_cast<int>(kFormulas.size());

// The table in the buttons' order, numbered from 1, each program a tree.
constexpr bool IsInOrder() {
  for (std::size_t i = 0; i < kFormulas.size(); ++i) {
    const Formula& formula = kFormulas[i];
    if (formula.number != static_cast<int>(i) + 1 || static_cast<int>(formula.kind) != formula.number) return false;
    if (!IsTree(formula.program)) return false;
  }
  return true;
}
static_assert(IsInOrder(), "kFormulas: numbered 1, 2, ... in order, as their kinds, each program a tree");

// Each learner's line names steps its program has.
constexpr bool GroupsFitPrograms() {
  for (const Formula& formula : kFormulas) {
    if (!GroupsFit(formula.groups, formula.program) || !OtherSideFits(formula.other_side)) return false;
  }
  return true;
}
static_assert(GroupsFitPrograms(), "kFormulas: a learner's line names a step its program does not have");

// The entry of a kind (one of the table's).
constexpr const Formula& FormulaOf(FormulaKind kind) {
  return kFormulas[static_cast<std::size_t>(static_cast<int>(kind) - 1)];
}

}  // namespace calc
