#pragma once
// What the learner's view shows of each formula: its groups in the
// identity's own order, each naming the step of the formula's program whose
// rounded value it is, and the identity's other side as a short program of
// its own, evaluated for the check only.
//
// A line's texts hold placeholders: {A} and {B} for the operands, {N} for
// the value of step N (the check's own steps in the check's texts).
//   {"2AB", "2 · {A} · {B}", "", 2}: "2AB = 2 · 1,5 · 2 = 6", 6 being step 2, (2*A)*B

#include <span>
#include <string_view>

#include "calc/formula_table.h"

namespace steps {

// A line "label = substituted = values = value", its empty parts left out.
struct GroupLine {
  std::string_view label;
  std::string_view substituted;
  std::string_view values;
  int step;  // whose value ends the line; kAnswerStep for the answer
};

inline constexpr int kAnswerStep = -1;

struct OtherSide {
  std::string_view label;
  std::string_view substituted;
  std::string_view values;
  std::span<const calc::FormulaStep> program;  // its last step is the side's value
};

struct SolutionEntry {
  std::string_view title;     // the button's caption
  std::string_view identity;  // as a learner writes it
  std::span<const GroupLine> lines;
  OtherSide check;
};

namespace solution {

using namespace calc::program;

inline constexpr GroupLine kSquareOfSum[]{{"A²", "{A}²", "", 0},
                                          {"2AB", "2 · {A} · {B}", "", 2},
                                          {"B²", "{B}²", "", 4},
                                          {"A² + 2AB + B²", "", "{0} + {2} + {4}", kAnswerStep}};
inline constexpr GroupLine kSquareOfDifference[]{{"A²", "{A}²", "", 0},
                                                 {"2AB", "2 · {A} · {B}", "", 2},
                                                 {"B²", "{B}²", "", 4},
                                                 {"A² − 2AB + B²", "", "{0} − {2} + {4}", kAnswerStep}};
inline constexpr GroupLine kCubeOfSum[]{{"A³", "{A}³", "", 1},
                                        {"3A²B", "3 · {A}² · {B}", "", 4},
                                        {"3AB²", "3 · {A} · {B}²", "", 8},
                                        {"B³", "{B}³", "", 11},
                                        {"A³ + 3A²B + 3AB² + B³", "", "{1} + {4} + {8} + {11}", kAnswerStep}};
inline constexpr GroupLine kCubeOfDifference[]{{"A³", "{A}³", "", 1},
                                               {"3A²B", "3 · {A}² · {B}", "", 4},
                                               {"3AB²", "3 · {A} · {B}²", "", 8},
                                               {"B³", "{B}³", "", 11},
                                               {"A³ − 3A²B + 3AB² − B³", "", "{1} − {4} + {8} − {11}", kAnswerStep}};
inline constexpr GroupLine kDifferenceOfSquares[]{{"A − B", "{A} − {B}", "", 0},
                                                  {"A + B", "{A} + {B}", "", 1},
                                                  {"(A − B)(A + B)", "", "{0} · {1}", kAnswerStep}};
inline constexpr GroupLine kSumOfCubes[]{{"A + B", "{A} + {B}", "", 0},
                                         {"A² − AB + B²", "{A}² − {A} · {B} + {B}²", "{1} − {2} + {4}", 5},
                                         {"(A + B)(A² − AB + B²)", "", "{0} · {5}", kAnswerStep}};
inline constexpr GroupLine kDifferenceOfCubes[]{{"A − B", "{A} − {B}", "", 0},
                                                {"A² + AB + B²", "{A}² + {A} · {B} + {B}²", "{1} + {2} + {4}", 5},
                                                {"(A − B)(A² + AB + B²)", "", "{0} · {5}", kAnswerStep}};

// The other sides: the power of the sum or difference, and the difference
// or sum of the powers.
inline constexpr std::array kSquareOfSumSide{Add(A, B), Mul(Step(0), Step(0))};
inline constexpr std::array kSquareOfDifferenceSide{Sub(A, B), Mul(Step(0), Step(0))};
inline constexpr std::array kCubeOfSumSide{Add(A, B), Mul(Step(0), Step(0)), Mul(Step(1), Step(0))};
inline constexpr std::array kCubeOfDifferenceSide{Sub(A, B), Mul(Step(0), Step(0)), Mul(Step(1), Step(0))};
inline constexpr std::array kDifferenceOfSquaresSide{Mul(A, A), Mul(B, B), Sub(Step(0), Step(1))};
inline constexpr std::array kSumOfCubesSide{Mul(A, A), Mul(Step(0), A), Mul(B, B), Mul(Step(2), B),
                                            Add(Step(1), Step(3))};
inline constexpr std::array kDifferenceOfCubesSide{Mul(A, A), Mul(Step(0), A), Mul(B, B), Mul(Step(2), B),
                                                   Sub(Step(1), Step(3))};

}  // namespace solution

// Numbered as calc::FormulaKind, from 1.
inline constexpr SolutionEntry kSolutionTable[]{
    {"Квадрат суммы", "(A + B)² = A² + 2AB + B²", solution::kSquareOfSum,
      {"(A + B)²", "({A} + {B})²", "{0}²", solution::kSquareOfSumSide}},
    {"Квадрат разности", "(A − B)² = A² − 2AB + B²", solution::kSquareOfDifference,
      {"(A − B)²", "({A} − {B})²", "{0}²", solution::kSquareOfDifferenceSide}},
    {"Куб суммы", "(A + B)³ = A³ + 3A²B + 3AB² + B³", solution::kCubeOfSum,
      {"(A + B)³", "({A} + {B})³", "{0}³", solution::kCubeOfSumSide}},
    {"Куб разности", "(A − B)³ = A³ − 3A²B + 3AB² − B³", solution::kCubeOfDifference,
      {"(A − B)³", "({A} − {B})³", "{0}³", solution::kCubeOfDifferenceSide}},
    {"Разность квадратов", "A² − B² = (A − B)(A + B)", solution::kDifferenceOfSquares,
      {"A² − B²", "{A}² − {B}²", "{0} − {1}", solution::kDifferenceOfSquaresSide}},
    {"Сумма кубов", "A³ + B³ = (A + B)(A² − AB + B²)", solution::kSumOfCubes,
      {"A³ + B³", "{A}³ + {B}³", "{1} + {3}", solution::kSumOfCubesSide}},
    {"Разность кубов", "A³ − B³ = (A − B)(A² + AB + B²)", solution::kDifferenceOfCubes,
      {"A³ − B³", "{A}³ − {B}³", "{1} − {3}", solution::kDifferenceOfCubesSide}},
};

inline const SolutionEntry& SolutionOf(calc::FormulaKind kind) {
  return kSolutionTable[static_cast<int>(kind) - 1];
}

}  // namespace steps
