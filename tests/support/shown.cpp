/*
 * Passes the operands and the answer through variables of calc, so a call overwrites ValueA and
 * ValueB and leaves them set.
 */
#include "support/shown.h"

#include <gtest/gtest.h>

#include "calc/failure.h"
#include "calc/number_to_text.h"

namespace support {

std::string Shown(calc::FormulaKind kind, double a, double b) {
  calc::ValueA = a;
  calc::ValueB = b;
  try {
    calc::Evaluate(kind);
  } catch (const calc::Failure& failure) {
    EXPECT_EQ(failure.message(), calc::kOverflowMessage);
    return "!";
  }
  return calc::NumberToText(calc::Answer, calc::DecimalSeparator());
}

}  // namespace support
