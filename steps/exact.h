#pragma once
// Exact values of the steps, by GNU MPFR and GMP: an extended or double
// value exactly, the exact result of an operation on two extended values,
// how far a rounding moved it in units in the last place, and decimal and
// hexadecimal texts of them.
//
//   Decimal(Exact::OfDouble(0.1), 0) -> "0.1000000000000000055511151231257827021181583404541015625"
//   Decimal(Exact::OfDouble(0.1), 20) -> "0.10000000000000000555…"
//   ExtendedHex(1.0) -> "0x8p-3"   DoubleHex(1.3) -> "0x1.4cccccccccccdp+0"

#include <cstdint>  // before mpfr.h, for its intmax_t functions
#include <mpfr.h>

#include <string>

#include "calc/extended_bits.h"
#include "calc/observer.h"

namespace steps {

// A number held exactly (or, for a quotient, to 256 bits).
class Exact {
 public:
  static Exact OfExtended(calc::ExtendedBits bits);
  static Exact OfDouble(double value);
  // The operation's result before rounding. A quotient is not finite in
  // binary as a rule: it is then held to 256 bits and `exact` is false.
  static Exact OfOperation(calc::Operation operation, calc::ExtendedBits left, calc::ExtendedBits right,
                           bool* exact);

  Exact(const Exact&) = delete;
  Exact& operator=(const Exact&) = delete;
  Exact(Exact&& other) noexcept;
  ~Exact();

  mpfr_srcptr get() const { return value_; }

 private:
  explicit Exact(mpfr_prec_t precision);
  mpfr_t value_;
};

// A decimal text of the value, with "." as separator: exact, all digits,
// when max_digits is 0 or the exact digits are no more than that; else
// rounded to max_digits significant digits and ended by "…". Fixed
// notation from 1e-6 to 1e21, otherwise d.ddd…E±x.
//   Decimal(2.5, 0) -> "2.5"   Decimal(1e22, 0) -> "1E22"   Decimal(-0.25, 0) -> "-0.25"
std::string Decimal(const Exact& value, int max_digits);

// The exact quotient left / right as a decimal: whole when its expansion
// ends (the divisor's odd part a power of 5, as for a power of ten) within
// max_digits significant digits, else cut as Decimal cuts. `whole` tells.
//   QuotientDecimal(13, 10, 40) -> "1.3", whole
//   QuotientDecimal(1, 3, 5) -> "0.33333…", not whole
std::string QuotientDecimal(calc::ExtendedBits left, calc::ExtendedBits right, int max_digits, bool* whole);

// How far `rounded` lies from `exact`, in units in the last place of the
// rounded value (64-bit significand; DoubleUlpsOff for a double's 53):
// positive when rounded up. 0 when exact; NaN when rounded is infinite.
double UlpsOff(const Exact& exact, calc::ExtendedBits rounded);
double DoubleUlpsOff(calc::ExtendedBits exact, double rounded);
// UlpsOff of an operation's rounded result, the same figure, without making
// the exact sum of two values far apart (thousands of bits).
double OperationUlpsOff(calc::Operation operation, calc::ExtendedBits left, calc::ExtendedBits right,
                        calc::ExtendedBits result);

// Hexadecimal with the whole 64-bit significand: "0xa.666666666666666p-3".
std::string ExtendedHex(calc::ExtendedBits bits);
// C's %a: "0x1.4cccccccccccdp+0".
std::string DoubleHex(double value);

}  // namespace steps
