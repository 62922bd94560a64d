#pragma once
// The steps' values as texts, computed once for both ways of writing them
// out (report_text.h, report_json.h). Decimals use "." here; the Russian
// text puts the separator in use in its place.

#include <array>
#include <cstddef>
#include <memory>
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

// An extended value's texts, shared by the views that show it.
using SharedValueView = std::shared_ptr<const ValueView>;

struct OperationView {
  std::string expression;  // "A*A", "(A*A) + ((2*A)*B)", or "v*10" in text to number
  char operation;
  SharedValueView left;
  SharedValueView right;
  std::string exact;  // the result before rounding; empty when not asked for
  bool exact_is_whole;  // false for a quotient or a long expansion, cut with "…"
  bool rounded;       // the rounding changed it
  SharedValueView result;
  double error_ulps;  // of the extended result; NaN when it is infinite
  bool overflow;      // the result left the extended range
};

struct RoundingView {
  SharedValueView extended;
  ValueView stored;   // the double, its decimal exact and whole
  double error_ulps;  // in units in the double's last place; NaN on overflow
  bool overflow;
};

// Whether an operation's exact result is written out when the rounding
// did not change it (the text then shows only the result).
enum class ExactWanted { kAlways, kWhenRounded };

// The views of one record's values. An extended value's texts are made
// once while it is among the last few met: in a long mantissa's steps each
// operation's left operand is the result of the one before, and adding a
// digit to a large value often leaves it as it was.
class Views {
 public:
  SharedValueView Extended(calc::ExtendedBits bits);
  OperationView Operation(const OperationRecord& record, std::string expression, ExactWanted wanted);
  RoundingView Rounding(const RoundingRecord& record);

 private:
  struct Recent {
    calc::ExtendedBits bits;
    SharedValueView view;
  };
  std::array<Recent, 8> recent_{};
  std::size_t next_ = 0;
};

// The texts of one extended value, made afresh.
ValueView ViewExtended(calc::ExtendedBits bits);

}  // namespace steps
