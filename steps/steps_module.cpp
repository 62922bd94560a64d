// The window's steps module: StepsText and the learner's view, each behind
// one exported function.

#include "steps/steps_module.h"

#include <exception>

#include "steps/report_text.h"
#include "steps/solution.h"

extern "C" __attribute__((visibility("default"))) bool formulas_steps_text(const steps::Record& record,
                                                                           std::string& text) noexcept {
  try {
    text = steps::StepsText(record);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

extern "C" __attribute__((visibility("default"))) bool formulas_solution_text(const steps::Record& record,
                                                                              std::string& text) noexcept {
  try {
    text = steps::SolutionText(steps::MakeSolution(record));
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// The exported functions have the types the window calls them through.
namespace {
[[maybe_unused]] constexpr steps::StepsTextFunction* kChecked = &formulas_steps_text;
[[maybe_unused]] constexpr steps::SolutionTextFunction* kSolutionChecked = &formulas_solution_text;
}  // namespace
