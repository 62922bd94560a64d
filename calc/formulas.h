#pragma once
// The seven formulas of abridged multiplication. Each evaluates the
// right-hand side of its identity in extended precision, one rounded
// operation per pair of parentheses, innermost first, left before right.

#include <string_view>

namespace calc {

// Numbered as the buttons, top to bottom.
enum class FormulaKind {
  SquareOfSum = 1,          // ((A*A) + ((2*A)*B)) + (B*B)
  SquareOfDifference = 2,   // ((A*A) - ((2*A)*B)) + (B*B)
  CubeOfSum = 3,            // ((((A*A)*A) + (((3*A)*A)*B)) + (((3*A)*B)*B)) + ((B*B)*B)
  CubeOfDifference = 4,     // ((((A*A)*A) - (((3*A)*A)*B)) + (((3*A)*B)*B)) - ((B*B)*B)
  DifferenceOfSquares = 5,  // (A - B)*(A + B)
  SumOfCubes = 6,           // (A + B)*(((A*A) - (A*B)) + (B*B))
  DifferenceOfCubes = 7,    // (A - B)*(((A*A) + (A*B)) + (B*B))
};

inline constexpr int kFormulaCount = 7;

// The operands and the last result, as doubles. They start at zero and live
// for the whole run; only the calculation command writes them.
extern double ValueA;
extern double ValueB;
extern double Answer;

// Reads ValueA and ValueB, stores the result rounded to double into Answer.
// Throws Failure(kOverflowMessage) when that rounding overflows; Answer is
// then unchanged.
//   ValueA = 3, ValueB = 2: Evaluate(DifferenceOfCubes) -> Answer == 19
void Evaluate(FormulaKind kind);

// Evaluate without the exception: false on overflow, Answer then unchanged.
bool EvaluateChecked(FormulaKind kind);

// EvaluateChecked for a caller that holds a FloatingPointScope already (the
// calculation command on a line of text): reading the FPU's control word
// again costs more than the formula.
bool EvaluateCheckedInScope(FormulaKind kind);

// The formula's name where a script or a document names it: formulas-cli's
// FORMULA argument and the steps' JSON.
//   FormulaName(SumOfCubes) -> "sum-of-cubes"
std::string_view FormulaName(FormulaKind kind);

// The sentence painted in front of the answer (UTF-8).
//   Sentence(DifferenceOfCubes) -> "Разность кубов равна"
std::string_view Sentence(FormulaKind kind);

}  // namespace calc
