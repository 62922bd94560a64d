#pragma once
// The identity's other side, evaluated for the learner's check only: its
// program run in the calculation's own extended type, each operation
// rounded as the formula's are, and the last value rounded to double. The
// answer stays the formula's own.

#include <vector>

#include "calc/extended_bits.h"
#include "calc/formula_groups.h"

namespace steps {

struct OtherSideValue {
  std::vector<calc::ExtendedBits> steps;  // each step's rounded value
  calc::DoubleResult value;               // the last one rounded to double
};

OtherSideValue EvaluateOtherSide(const calc::OtherSide& side, double a, double b);

}  // namespace steps
