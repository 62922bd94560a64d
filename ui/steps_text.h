#pragma once
// The steps as the window shows them: written by the steps module
// (steps/steps_module.h), which is loaded the first time steps are shown,
// so that the window starts without MPFR and GMP.

#include <QString>
#include <string>
#include <vector>

#include "steps/record.h"
#include "steps/steps_module.h"

// The module loaded, or why it could not be.
struct StepsModule {
  steps::StepsTextFunction* steps_text = nullptr;
  steps::SolutionTextFunction* solution_text = nullptr;  // set whenever steps_text is
  std::string failure;  // the loader's reason, when steps_text is null
};

// Where the module is looked for, from the program's directory: beside the
// program (the build tree), then where it is installed.
//   StepsModulePlaces("/usr/bin") -> {"/usr/bin/formulas-steps.so",
//       "/usr/bin/../lib/x86_64-linux-gnu/formulas/formulas-steps.so"}  (Debian, x86-64)
std::vector<std::string> StepsModulePlaces(const std::string& program_dir);

// Loads the module from the first of `places` that loads.
StepsModule LoadStepsModule(const std::vector<std::string>& places);

// The text of the steps in `record`, by the module found from the running
// program's directory (loaded once); when it cannot be loaded, a line
// saying so.
QString WindowStepsText(const steps::Record& record);

// The learner's view of `record` by the same module, or the same line.
QString WindowSolutionText(const steps::Record& record);
