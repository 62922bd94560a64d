#pragma once
// A formula as data: a short program of rounded operations, in the order
// they are made (innermost first, left before right), whose last step is
// the answer. Each step's result is used once, by a later step, so a
// program is also the expression tree of the written-out formula.
//
//   {Mul(A, A), Mul(Two, A), Mul(Step(1), B), Add(Step(0), Step(2)), Mul(B, B), Add(Step(3), Step(4))}
//   ProgramText(that) -> "((A*A) + ((2*A)*B)) + (B*B)"

#include <cstddef>
#include <span>
#include <string>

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

using FormulaProgram = std::span<const FormulaStep>;

// The words programs are written in.
namespace program {

inline constexpr Operand A{Operand::Kind::kA};
inline constexpr Operand B{Operand::Kind::kB};
inline constexpr Operand Two{Operand::Kind::kTwo};
inline constexpr Operand Three{Operand::Kind::kThree};
constexpr Operand Step(int index) { return {Operand::Kind::kStep, index}; }

constexpr FormulaStep Mul(Operand l, Operand r) { return {Operation::kMultiply, l, r}; }
constexpr FormulaStep Add(Operand l, Operand r) { return {Operation::kAdd, l, r}; }
constexpr FormulaStep Sub(Operand l, Operand r) { return {Operation::kSubtract, l, r}; }

}  // namespace program

// A program that Evaluate can run as a tree: not empty, every step's
// operands made before it, every result but the last used exactly once.
constexpr bool IsTree(FormulaProgram steps) {
  if (steps.empty()) return false;
  for (std::size_t used = 0; used < steps.size(); ++used) {
    int uses = 0;
    for (std::size_t i = 0; i < steps.size(); ++i) {
      for (const Operand& operand : {steps[i].left, steps[i].right}) {
        if (operand.kind != Operand::Kind::kStep) continue;
        if (operand.step < 0 || static_cast<std::size_t>(operand.step) >= i) return false;
        if (static_cast<std::size_t>(operand.step) == used) ++uses;
      }
    }
    if (uses != (used + 1 == steps.size() ? 0 : 1)) return false;
  }
  return true;
}

// A step written out with its parentheses, the outermost left off:
//   StepText(square of a sum, 3) -> "(A*A) + ((2*A)*B)"
//   StepText(square of a sum, 0) -> "A*A"
std::string StepText(FormulaProgram steps, int step);

// The whole program, its last step:
//   ProgramText(difference of squares) -> "(A - B)*(A + B)"
std::string ProgramText(FormulaProgram steps);

}  // namespace calc
