#pragma once
// The interface of the window's steps module (formulas-steps.so), which the
// window loads with dlopen when it first shows steps, so that it starts
// without MPFR and GMP. The module and the window are built together, from
// the same sources with the same compiler, so the C++ types may cross.

#include <string>

#include "steps/record.h"

namespace steps {

// Writes StepsText(record) into `text`; false, with `text` untouched, when
// it could not (out of memory). Never throws.
using StepsTextFunction = bool(const Record& record, std::string& text) noexcept;

// The name the module exports its StepsTextFunction under.
inline constexpr char kStepsTextSymbol[] = "formulas_steps_text";

// The learner's view of the record (SolutionText) under the same contract,
// and the name it is exported under.
using SolutionTextFunction = StepsTextFunction;
inline constexpr char kSolutionTextSymbol[] = "formulas_solution_text";

}  // namespace steps
