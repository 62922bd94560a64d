#pragma once
// The seven formulas as data: each is a short program of rounded
// operations, in the order they are made (innermost first, left before
// right), whose last step is the answer. Evaluate runs these programs,
// unrolled at compile time into straight-line code, and the steps of a
// calculation are labelled from them, so both follow one definition.
//
//   kSquareOfSum: 0: A * A   1: 2 * A   2: [1] * B   3: [0] + [2]   4: B * B   5: [3] + [4]
//   FormulaText(SquareOfSum) -> "((A*A) + ((2*A)*B)) + (B*B)"

#include <array>
#include <span>
#include <string>

#include "formulas.h"
#include "observer.h"

namespace calc {

// An operand: A, B, one of the constants 2 and 3, or the result of an
// earlier step (its index, from 0).
struct Operand {
  enum class Kind : unsigned char { kA, kB, kTwo, kThree, kStep };
  Kind kind;
  int step = 0;
};

struct FormulaStep {
  Operation operation;
  Operand left;
  Operand right;
};

namespace program {

inline constexpr Operand A{Operand::Kind::kA};
inline constexpr Operand B{Operand::Kind::kB};
inline constexpr Operand Two{Operand::Kind::kTwo};
inline constexpr Operand Three{Operand::Kind::kThree};
constexpr Operand Step(int index) { return {Operand::Kind::kStep, index}; }

constexpr FormulaStep Mul(Operand l, Operand r) { return {Operation::kMultiply, l, r}; }
constexpr FormulaStep Add(Operand l, Operand r) { return {Operation::kAdd, l, r}; }
constexpr FormulaStep Sub(Operand l, Operand r) { return {Operation::kSubtract, l, r}; }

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

// The program of a formula.
std::span<const FormulaStep> FormulaProgram(FormulaKind kind);

// A step written out with its parentheses, the outermost left off:
//   StepText(SquareOfSum, 3) -> "(A*A) + ((2*A)*B)"
//   StepText(SquareOfSum, 0) -> "A*A"
std::string StepText(FormulaKind kind, int step);

// The whole formula, its last step: FormulaText(DifferenceOfSquares) -> "(A - B)*(A + B)"
std::string FormulaText(FormulaKind kind);

}  // namespace calc
