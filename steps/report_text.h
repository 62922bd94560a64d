#pragma once
// The steps of a calculation as a Russian text, one step to a line or a
// few, numbers written with the decimal separator in use. What
// `formulas-cli --steps` prints and the window's "Ход вычисления…" dialog
// shows. tests/steps holds reviewed examples of it.

#include <string>

#include "steps/record.h"

namespace steps {

std::string StepsText(const Record& record);

}  // namespace steps
