#pragma once
// The formulas evaluated. Each evaluates the right-hand side of its identity
// in extended precision, one rounded operation per pair of parentheses,
// innermost first, left before right: its program in formula_table.h.

#include <string>
#include <string_view>

#include "formula_table.h"
#include "observer.h"

namespace calc {

// The operands and the last result, as doubles. They start at zero; only
// the calculation command writes them. Each thread has its own, so that
// front ends may run commands on several threads at once.
extern constinit thread_local double ValueA FORMULAS_INITIAL_EXEC;
extern constinit thread_local double ValueB FORMULAS_INITIAL_EXEC;
extern constinit thread_local double Answer FORMULAS_INITIAL_EXEC;

// Reads ValueA and ValueB, stores the result rounded to double into Answer.
// Throws Failure(kOverflowMessage) when that rounding overflows; Answer is
// then unchanged.
//   ValueA = 3, ValueB = 2: Evaluate(DifferenceOfCubes) -> Answer == 19
void Evaluate(FormulaKind kind);

// Evaluate without the exception: false on overflow, Answer then unchanged.
// Both hold a FloatingPointScope of their own, or are in the caller's.
bool EvaluateChecked(FormulaKind kind);

// The formula's name where a script or a document names it: formulas-cli's
// FORMULA argument and the steps' JSON.
//   FormulaName(SumOfCubes) -> "sum-of-cubes"
constexpr std::string_view FormulaName(FormulaKind kind) { return FormulaOf(kind).name; }

// The sentence painted in front of the answer (UTF-8).
//   Sentence(DifferenceOfCubes) -> "Разность кубов равна"
constexpr std::string_view Sentence(FormulaKind kind) { return FormulaOf(kind).sentence; }

// A step of the formula's program written out, and the whole program.
//   StepText(SquareOfSum, 3) -> "(A*A) + ((2*A)*B)"
//   FormulaText(DifferenceOfSquares) -> "(A - B)*(A + B)"
inline std::string StepText(FormulaKind kind, int step) { return StepText(FormulaOf(kind).program, step); }
inline std::string FormulaText(FormulaKind kind) { return ProgramText(FormulaOf(kind).program); }

}  // namespace calc
