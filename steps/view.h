#pragma once
// The steps' values as texts, computed once for both ways of writing them
// out (report_text.h, report_json.h). Decimals use "." here; the Russian
// text puts the separator in use in its place.

#include <string>

#include "steps/record.h"

namespace steps {

// Extended values are shown to 21 significant digits, enough to tell any
// two apart; their exact decimal may run to thousands.
inline constexpr int kExtendedDigits = 21;
// An exact result is shown whole up to this many digits.
inline constexpr int kExactDigits = 40;

struct ValueView {
  std::string decimal;
  std::string hex;
};

struct OperationView {
  std::string expression;  // "A*A", "(A*A) + ((2*A)*B)", or "v*10" in text to number
  char operation;
  ValueView left;
  ValueView right;
  std::string exact;  // the result before rounding
  bool exact_is_whole;  // false for a quotient or a long expansion, cut with "…"
  bool rounded;       // the rounding changed it
  ValueView result;
  double error_ulps;  // of the extended result; NaN when it is infinite
  bool overflow;      // the result left the extended range
};

struct RoundingView {
  ValueView extended;
  ValueView stored;   // the double, its decimal exact and whole
  double error_ulps;  // in units in the double's last place; NaN on overflow
  bool overflow;
};

ValueView ViewExtended(calc::ExtendedBits bits);
OperationView ViewOperation(const OperationRecord& record, std::string expression);
RoundingView ViewRounding(const RoundingRecord& record);

}  // namespace steps
