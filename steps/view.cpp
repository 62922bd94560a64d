#include "steps/view.h"

#include <utility>

#include "steps/exact.h"

namespace steps {

ValueView ViewExtended(calc::ExtendedBits bits) {
  return {Decimal(Exact::OfExtended(bits), kExtendedDigits), ExtendedHex(bits)};
}

namespace {

ValueView ViewDouble(double value) { return {Decimal(Exact::OfDouble(value), 0), DoubleHex(value)}; }

}  // namespace

OperationView ViewOperation(const OperationRecord& record, std::string expression) {
  bool exact = false;
  const Exact before = Exact::OfOperation(record.operation, record.left, record.right, &exact);
  OperationView view;
  view.expression = std::move(expression);
  view.operation = static_cast<char>(record.operation);
  view.left = ViewExtended(record.left);
  view.right = ViewExtended(record.right);
  if (record.operation == calc::Operation::kDivide) {
    view.exact = QuotientDecimal(record.left, record.right, kExactDigits, &view.exact_is_whole);
  } else {
    view.exact = Decimal(before, kExactDigits);
    view.exact_is_whole = exact && view.exact.find("…") == std::string::npos;
  }
  view.result = ViewExtended(record.result);
  view.overflow = record.result.IsInfinite();
  view.error_ulps = UlpsOff(before, record.result);
  view.rounded = view.overflow || view.error_ulps != 0;
  return view;
}

RoundingView ViewRounding(const RoundingRecord& record) {
  return {ViewExtended(record.value), ViewDouble(record.result), DoubleUlpsOff(record.value, record.result),
          record.overflow};
}

}  // namespace steps
