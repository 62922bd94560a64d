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
  std::string failure;  // the loader's reasons, when steps_text is null
};

// Where the module is looked for, from the program's directory: beside the
// program when that is the build tree's directory the module is built
// into, then where the install puts it from the program's bin directory.
//   StepsModulePlaces("/usr/bin")
//     -> {"/usr/bin/../lib/x86_64-linux-gnu/formulas/formulas-steps.so"}  (Debian, x86-64)
//   StepsModulePlaces(build tree) -> {build + "/formulas-steps.so", build + "/../lib/..."}
std::vector<std::string> StepsModulePlaces(const std::string& program_dir);

// Loads the module from the first of `places` that passes CheckModuleFile
// (module_trust.h), loads, and has both functions as functions of its own.
// When none does, `failure` names every place and why it was refused:
//   "/a/formulas-steps.so: No such file or directory; /b/formulas-steps.so:
//    /b is writable by others (mode 0777)"
StepsModule LoadStepsModule(const std::vector<std::string>& places);

// The text of the steps in `record`, by the module found from the running
// program's directory (loaded once); when it cannot be loaded, a line
// saying so.
QString WindowStepsText(const steps::Record& record);

// The learner's view of `record` by the same module, or the same line.
QString WindowSolutionText(const steps::Record& record);
