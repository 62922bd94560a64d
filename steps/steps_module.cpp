// The window's steps module: StepsText behind one exported function.

#include "steps/steps_module.h"

#include <exception>

#include "steps/report_text.h"

extern "C" __attribute__((visibility("default"))) bool formulas_steps_text(const steps::Record& record,
                                                                           std::string& text) noexcept {
  try {
    text = steps::StepsText(record);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// The exported function has the type the window calls it through.
namespace {
[[maybe_unused]] constexpr steps::StepsTextFunction* kChecked = &formulas_steps_text;
}  // namespace
