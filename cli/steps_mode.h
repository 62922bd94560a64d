#pragma once
// --steps and --solution, in text or JSON. Their exact values come from
// MPFR and GMP, which a plain answer does not need: formulas-cli itself is
// linked without them and hands these modes to its twin,
// formulas-cli-steps, the same program with them. So there are two
// definitions of RunStepsMode, one linked into each program:
//   steps_mode.cpp     computes them here (formulas-cli-steps, or a
//                      formulas-cli built without FORMULAS_STATIC_CLI)
//   steps_program.cpp  runs the twin with the same arguments

#include "calc/decimal_separator.h"
#include "options.h"

namespace cli {

// The steps or the learner's view that OPTIONS ask for, written to
// standard output; returns the exit status. ARGV is the program's own,
// for the twin; SEPARATOR the one the options or the locale give.
int RunStepsMode(const Options& options, const calc::DecimalSeparator& separator, char** argv);

}  // namespace cli
