#pragma once
// What a learner is shown of each formula (steps/solution.h): the groups of
// its identity's written side in their order, each naming the step of the
// formula's program whose rounded value it is, and the identity's other
// side as a short program of its own, evaluated for the check only.
//
// A line's texts hold placeholders: {A} and {B} for the operands, {N} for
// the value of step N (in the other side's texts, of its own steps).
//   {"2AB", "2 · {A} · {B}", "", 2}: "2AB = 2 · 1,5 · 2 = 6", 6 being step 2, (2*A)*B

#include <array>
#include <span>
#include <string_view>

#include "formula_program.h"

namespace calc {

// A line "label = substituted = values = value", its empty parts left out.
struct GroupLine {
  std::string_view label;
  std::string_view substituted;
  std::string_view values;
  int step;  // whose value ends the line; kAnswerStep for the answer
};

inline constexpr int kAnswerStep = -1;

// The identity's other side, "label = substituted = values = value", the
// value being its program's last step rounded to double.
struct OtherSide {
  std::string_view label;
  std::string_view substituted;
  std::string_view values;
  FormulaProgram program;
};

namespace groups {

using namespace program;

inline constexpr GroupLine kSquareOfSumGroups[]{{"A²", "{A}²", "", 0},
                                          {"2AB", "2 · {A} · {B}", "", 2},
                                          {"B²", "{B}²", "", 4},
                                          {"A² + 2AB + B²", "", "{0} + {2} + {4}", kAnswerStep}};
inline constexpr GroupLine kSquareOfDifferenceGroups[]{{"A²", "{A}²", "", 0},
                                                 {"2AB", "2 · {A} · {B}", "", 2},
                                                 {"B²", "{B}²", "", 4},
                                                 {"A² − 2AB + B²", "", "{0} − {2} + {4}", kAnswerStep}};
inline constexpr GroupLine kCubeOfSumGroups[]{{"A³", "{A}³", "", 1},
                                        {"3A²B", "3 · {A}² · {B}", "", 4},
                                        {"3AB²", "3 · {A} · {B}²", "", 8},
                                        {"B³", "{B}³", "", 11},
                                        {"A³ + 3A²B + 3AB² + B³", "", "{1} + {4} + {8} + {11}", kAnswerStep}};
inline constexpr GroupLine kCubeOfDifferenceGroups[]{{"A³", "{A}³", "", 1},
                                               {"3A²B", "3 · {A}² · {B}", "", 4},
                                               {"3AB²", "3 · {A} · {B}²", "", 8},
                                               {"B³", "{B}³", "", 11},
                                               {"A³ − 3A²B + 3AB² − B³", "", "{1} − {4} + {8} − {11}", kAnswerStep}};
inline constexpr GroupLine kDifferenceOfSquaresGroups[]{{"A − B", "{A} − {B}", "", 0},
                                                  {"A + B", "{A} + {B}", "", 1},
                                                  {"(A − B)(A + B)", "", "{0} · {1}", kAnswerStep}};
inline constexpr GroupLine kSumOfCubesGroups[]{{"A + B", "{A} + {B}", "", 0},
                                         {"A² − AB + B²", "{A}² − {A} · {B} + {B}²", "{1} − {2} + {4}", 5},
                                         {"(A + B)(A² − AB + B²)", "", "{0} · {5}", kAnswerStep}};
inline constexpr GroupLine kDifferenceOfCubesGroups[]{{"A − B", "{A} − {B}", "", 0},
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

inline constexpr OtherSide kSquareOfSumCheck{"(A + B)²", "({A} + {B})²", "{0}²", kSquareOfSumSide};
inline constexpr OtherSide kSquareOfDifferenceCheck{"(A − B)²", "({A} − {B})²", "{0}²", kSquareOfDifferenceSide};
inline constexpr OtherSide kCubeOfSumCheck{"(A + B)³", "({A} + {B})³", "{0}³", kCubeOfSumSide};
inline constexpr OtherSide kCubeOfDifferenceCheck{"(A − B)³", "({A} − {B})³", "{0}³", kCubeOfDifferenceSide};
inline constexpr OtherSide kDifferenceOfSquaresCheck{"A² − B²", "{A}² − {B}²", "{0} − {1}", kDifferenceOfSquaresSide};
inline constexpr OtherSide kSumOfCubesCheck{"A³ + B³", "{A}³ + {B}³", "{1} + {3}", kSumOfCubesSide};
inline constexpr OtherSide kDifferenceOfCubesCheck{"A³ − B³", "{A}³ − {B}³", "{1} − {3}", kDifferenceOfCubesSide};

}  // namespace groups

// Every step a line names is one of the program's: {N} below `steps`, and
// so is `step` unless it is kAnswerStep.
constexpr bool NamesStepsBelow(std::string_view text, int steps) {
  for (std::size_t at = text.find('{'); at != std::string_view::npos; at = text.find('{', at + 1)) {
    if (text[at + 1] == 'A' || text[at + 1] == 'B') continue;
    int step = 0;
    for (std::size_t i = at + 1; text[i] != '}'; ++i) step = step * 10 + (text[i] - '0');
    if (step >= steps) return false;
  }
  return true;
}

constexpr bool GroupsFit(std::span<const GroupLine> lines, FormulaProgram program) {
  const int steps = static_cast<int>(program.size());
  for (const GroupLine& line : lines) {
    if (line.step != kAnswerStep && (line.step < 0 || line.step >= steps)) return false;
    if (!NamesStepsBelow(line.substituted, steps) || !NamesStepsBelow(line.values, steps)) return false;
  }
  return !lines.empty() && lines.back().step == kAnswerStep;
}

constexpr bool OtherSideFits(const OtherSide& side) {
  const int steps = static_cast<int>(side.program.size());
  return steps > 0 && NamesStepsBelow(side.substituted, steps) && NamesStepsBelow(side.values, steps);
}

}  // namespace calc
