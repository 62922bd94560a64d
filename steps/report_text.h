#pragma once
// The steps of a calculation as a Russian text, one step to a line or a
// few, numbers written with the decimal separator in use. What
// `formulas-cli --steps` prints and the window's "Ход вычисления…" dialog
// shows. tests/steps holds reviewed examples of it.

#include <functional>
#include <string>
#include <string_view>

#include "steps/record.h"

namespace steps {

std::string StepsText(const Record& record);

// The same text handed to `write` in pieces of some 64 KiB as it is made,
// for a program that prints it: a long mantissa's steps run to megabytes.
// Once `write` returns false it is not called again.
void WriteStepsText(const Record& record, const std::function<bool(std::string_view)>& write);

}  // namespace steps
