#pragma once
// Portable extended arithmetic for platforms whose `long double` is not the
// x87 format. Each operation is computed by GNU MPFR at 64-bit precision with
// the x87 exponent range and subnormals, so the results are bit-identical to
// X87Extended. The value itself is stored as ExtendedBits.

#include <cstdint>

#include "extended_bits.h"
#include "observer.h"

namespace calc {

class MpfrExtended {
 public:
  MpfrExtended() = default;

  static MpfrExtended FromDouble(double d);
  // Exact: every integer below 2^64 fits the 64-bit significand.
  static MpfrExtended FromInteger(std::uint64_t u);
  static MpfrExtended FromBits(ExtendedBits bits) { return MpfrExtended(bits); }
  ExtendedBits Bits() const { return bits_; }

  // The one rounding to double: nearest, ties to even, gradual underflow.
  DoubleResult ToDouble() const;
  // The same without the report, for code that runs only when no observer
  // is attached.
  DoubleResult ToDoubleUnreported() const;

  bool IsInfinite() const { return bits_.IsInfinite(); }
  bool IsZero() const { return bits_.IsZero(); }

  // Each operator reports to the thread's observer, if any; Unreported is
  // the same operation without the report, as X87Extended has it.
  template <Operation kOperation>
  static MpfrExtended Unreported(MpfrExtended a, MpfrExtended b) {
    return Compute(kOperation, a, b);
  }
  friend MpfrExtended operator+(MpfrExtended a, MpfrExtended b);
  friend MpfrExtended operator-(MpfrExtended a, MpfrExtended b);
  friend MpfrExtended operator*(MpfrExtended a, MpfrExtended b);
  friend MpfrExtended operator/(MpfrExtended a, MpfrExtended b);
  MpfrExtended operator-() const { return MpfrExtended(bits_.Negated()); }

 private:
  explicit MpfrExtended(ExtendedBits bits) : bits_(bits) {}
  static MpfrExtended Compute(Operation op, MpfrExtended a, MpfrExtended b);
  static MpfrExtended Reported(Operation op, MpfrExtended a, MpfrExtended b, MpfrExtended result);
  ExtendedBits bits_;
};

}  // namespace calc
