#pragma once
// The 80-bit extended format as plain data, so both arithmetic backends can
// be compared bit for bit and constants can be written without either one.

#include <compare>
#include <cstdint>

namespace calc {

// Layout of the x87 80-bit format: an explicit 64-bit significand (bit 63 is
// the integer bit) and 16 bits holding the sign (bit 15) and the exponent
// biased by 16383. A biased exponent of 0 marks zero and the subnormals, whose
// value is significand * 2^-16445; 0x7FFF marks infinity and not-a-number.
struct ExtendedBits {
  std::uint64_t significand = 0;
  std::uint16_t sign_exponent = 0;

  friend bool operator==(const ExtendedBits&, const ExtendedBits&) = default;
};

// A value rounded to double. `overflow` is set when the rounded magnitude is
// above the largest finite double; `value` is then an infinity.
struct DoubleResult {
  double value = 0.0;
  bool overflow = false;
};

}  // namespace calc
