/*
 * Builds the text views of recorded operations and roundings: stored bits become exact values,
 * which are written as decimals and set against the rounded result for its error. Extended values
 * go through a small ring of recent views held by Views, so a value met again shares its texts. An
 * operation's error is worked out first, since it helps decide whether the exact result is written
 * at all.
 */
#include "steps/view.h"

#include <optional>
#include <utility>

#include "steps/exact.h"

namespace steps {

ValueView ViewExtended(calc::ExtendedBits bits) {
  return {Decimal(Exact::OfExtended(bits), kExtendedDigits), ExtendedHex(bits)};
}

namespace {

ValueView ViewDouble(double value) { return {Decimal(Exact::OfDouble(value), 0), DoubleHex(value)}; }

}  // namespace

SharedValueView Views::Extended(calc::ExtendedBits bits) {
  for (const Recent& recent : recent_) {
    // An unused slot has a null view; testing that first keeps its initial bits from passing for a
    // match.
    if (recent.view && recent.bits == bits) return recent.view;
  }
  // The slot filled longest ago is replaced, even if it was matched since; views already handed
  // out keep their texts through the shared pointer.
  Recent& made = recent_[next_];
  next_ = (next_ + 1) % recent_.size();
  made = {bits, std::make_shared<const ValueView>(ViewExtended(bits))};
  return made.view;
}

OperationView Views::Operation(const OperationRecord& record, std::string expression, ExactWanted wanted) {
  OperationView view;
  view.expression = std::move(expression);
  view.operation = static_cast<char>(record.operation);
  view.left = Extended(record.left);
  view.right = Extended(record.right);
  view.result = Extended(record.result);
  view.overflow = record.result.IsInfinite();
  // A sum's error comes without its exact value, which may run to
  // thousands of bits; a product's or a quotient's exact value is short and
  // serves both.
  const bool sum = record.operation == calc::Operation::kAdd || record.operation == calc::Operation::kSubtract;
  bool exact = false;
  std::optional<Exact> before;
  if (sum) {
    view.error_ulps = OperationUlpsOff(record.operation, record.left, record.right, record.result);
  } else {
    before.emplace(Exact::OfOperation(record.operation, record.left, record.right, &exact));
    view.error_ulps = UlpsOff(*before, record.result);
  }
  view.rounded = view.overflow || view.error_ulps != 0;
  view.exact_is_whole = false;
  if (!view.rounded && wanted == ExactWanted::kWhenRounded) return view;
  // A quotient such as 1/3 has no finite binary expansion, so its digits are taken from the
  // operands and not from the value in before.
  if (record.operation == calc::Operation::kDivide) {
    view.exact = QuotientDecimal(record.left, record.right, kExactDigits, &view.exact_is_whole);
  } else {
    // Only a sum gets here without its exact value.
    if (!before) before.emplace(Exact::OfOperation(record.operation, record.left, record.right, &exact));
    view.exact = Decimal(*before, kExactDigits);
    view.exact_is_whole = exact && view.exact.find("…") == std::string::npos;
  }
  return view;
}

RoundingView Views::Rounding(const RoundingRecord& record) {
  return {Extended(record.value), ViewDouble(record.result), DoubleUlpsOff(record.value, record.result),
          record.overflow};
}

}  // namespace steps
