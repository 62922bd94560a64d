#pragma once
// An exact model of the program's binary arithmetic, for the tests only.
// Every value is exact (a GMP integer times a power of two, or a quotient of
// such); rounding to a format happens in one function, written from the
// IEEE 754 rules with nothing shared with calc/: neither the x87 hardware nor
// MPFR, which the two backends use.

#include <gmpxx.h>

#include <cstdint>
#include <string>

#include "calc/extended_bits.h"

namespace model {

// A binary floating-point format: `precision` significand bits, the
// exponent of the smallest subnormal's unit, and the first power of two out
// of range.
struct Format {
  int precision;
  long min_unit_exponent;
  long overflow_exponent;
};

// x87 80-bit extended: 64 bits, smallest subnormal 2^-16445, largest value
// below 2^16384.
inline constexpr Format kExtended{64, -16445, 16384};
// IEEE double: 53 bits, smallest subnormal 2^-1074, largest value below 2^1024.
inline constexpr Format kDouble{53, -1074, 1024};

// A value of a format: (-1)^negative * significand * 2^exponent, or an
// infinity. Zero has significand 0. A normal value's significand has
// exactly `precision` bits; a subnormal's exponent is min_unit_exponent.
struct Binary {
  bool negative = false;
  bool infinite = false;
  std::uint64_t significand = 0;
  long exponent = 0;

  bool IsZero() const { return !infinite && significand == 0; }
};

// num / den * 2^exp2 (num >= 0, den > 0) rounded to `format`: to nearest,
// ties to even, gradual underflow, and an infinity past the largest value.
Binary Round(const Format& format, bool negative, const mpz_class& num, const mpz_class& den, long exp2);

// The exact value of a finite Binary as num * 2^exp2.
void Exact(const Binary& x, mpz_class& num, long& exp2);

// Each operation computes the exact result and rounds it once to `format`.
// An infinite operand gives an infinite result (the program never combines
// infinities with each other).
Binary Add(const Format& format, const Binary& a, const Binary& b);
Binary Subtract(const Format& format, const Binary& a, const Binary& b);
Binary Multiply(const Format& format, const Binary& a, const Binary& b);
Binary Divide(const Format& format, const Binary& a, const Binary& b);  // b not zero
Binary Negate(const Binary& x);

// Conversions between formats and from numbers, each rounded once.
Binary FromDouble(double d);                  // exact in either format
Binary Convert(const Format& format, const Binary& x);
Binary FromInteger(const Format& format, const mpz_class& n);
double ToDouble(const Binary& x);  // x in kDouble; infinities stay infinite

// An extended value in the 80-bit layout, to compare with calc's own bits.
calc::ExtendedBits ToExtendedBits(const Binary& x);

// For failure messages: "-0x1.8p+3" style, from the exact value.
std::string Describe(const Binary& x);

}  // namespace model
