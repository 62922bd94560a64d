#pragma once
// Extended arithmetic on the platform's own x87 80-bit `long double`. Every
// operator is one hardware operation, rounded by the FPU to a 64-bit
// significand, round to nearest, ties to even (the x87 default on Linux).

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "extended_bits.h"
#include "observer.h"

namespace calc {

static_assert(std::numeric_limits<long double>::digits == 64 &&
                  std::numeric_limits<long double>::max_exponent == 16384 &&
                  std::numeric_limits<long double>::min_exponent == -16381,
              "X87Extended needs long double to be the x87 80-bit format");

class X87Extended {
 public:
  X87Extended() = default;

  static X87Extended FromDouble(double d) { return X87Extended(d); }
  // Exact: every integer below 2^64 fits the 64-bit significand. Loaded as
  // the signed integer of the same bits (exact), plus 2^64 when that is
  // negative (exact: the sum is u): no branch, so a value being computed
  // stays in the FPU's registers.
  static X87Extended FromInteger(std::uint64_t u) {
    static constexpr float kWrap[2] = {0.0F, 18446744073709551616.0F};
    return X87Extended(static_cast<long double>(static_cast<std::int64_t>(u)) + kWrap[u >> 63]);
  }

  static X87Extended FromBits(ExtendedBits bits) {
    long double v = 0;
    std::memcpy(&v, &bits.significand, sizeof bits.significand);
    std::memcpy(reinterpret_cast<char*>(&v) + 8, &bits.sign_exponent, 2);
    return X87Extended(v);
  }

  ExtendedBits Bits() const {
    ExtendedBits bits;
    std::memcpy(&bits.significand, &v_, sizeof bits.significand);
    std::memcpy(&bits.sign_exponent, reinterpret_cast<const char*>(&v_) + 8, 2);
    return bits;
  }

  // The one rounding to double: nearest, ties to even, gradual underflow.
  DoubleResult ToDouble() const {
    const double d = static_cast<double>(v_);
    if (current_observer) [[unlikely]] current_observer->OnToDouble(Bits(), d, std::isinf(d));
    return {d, std::isinf(d)};
  }

  // The same rounding, for code that runs only when no observer is
  // attached: nothing kept for a report.
  DoubleResult ToDoubleUnreported() const {
    const double d = static_cast<double>(v_);
    return {d, std::isinf(d)};
  }

  bool IsInfinite() const { return std::isinf(v_); }
  bool IsZero() const { return v_ == 0; }

  // Each operator reports to the thread's observer, if any.
  friend X87Extended operator+(X87Extended a, X87Extended b) { return Reported<Operation::kAdd>(a, b); }
  friend X87Extended operator-(X87Extended a, X87Extended b) { return Reported<Operation::kSubtract>(a, b); }
  friend X87Extended operator*(X87Extended a, X87Extended b) { return Reported<Operation::kMultiply>(a, b); }
  friend X87Extended operator/(X87Extended a, X87Extended b) { return Reported<Operation::kDivide>(a, b); }

  // The same operation without the report, for code that checks for an
  // observer once and reports itself (the formulas: a possible call after
  // every step would keep the values out of the FPU's registers).
  template <Operation kOperation>
  static X87Extended Unreported(X87Extended a, X87Extended b) {
    if constexpr (kOperation == Operation::kAdd) return X87Extended(a.v_ + b.v_);
    if constexpr (kOperation == Operation::kSubtract) return X87Extended(a.v_ - b.v_);
    if constexpr (kOperation == Operation::kMultiply) return X87Extended(a.v_ * b.v_);
    if constexpr (kOperation == Operation::kDivide) return X87Extended(a.v_ / b.v_);
  }

  X87Extended operator-() const { return X87Extended(-v_); }

 private:
  explicit X87Extended(long double v) : v_(v) {}

  template <Operation kOperation>
  static X87Extended Reported(X87Extended a, X87Extended b) {
    const X87Extended result = Unreported<kOperation>(a, b);
    if (current_observer) [[unlikely]] current_observer->OnOperation(kOperation, a.Bits(), b.Bits(), result.Bits());
    return result;
  }
  long double v_ = 0;
};

}  // namespace calc
