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

inline constexpr int kExtendedBias = 16383;

// The normal value s * 2^p (s with its top bit set) in the 80-bit layout:
// the biased exponent is that of the integer bit, p + 63 + 16383.
//   PackNormal(1ull << 63, -63) -> 1.0 = {0x8000000000000000, 0x3FFF}
//   PackNormal(0xA000000000000000, -60, true) -> -10.0 = {0xA000000000000000, 0xC002}
constexpr ExtendedBits PackNormal(std::uint64_t significand, int exponent, bool negative = false) {
  const int biased = exponent + 63 + kExtendedBias;
  return ExtendedBits{significand, static_cast<std::uint16_t>(biased | (negative ? 0x8000 : 0))};
}

// A value rounded to double. `overflow` is set when the rounded magnitude is
// above the largest finite double; `value` is then an infinity.
struct DoubleResult {
  double value = 0.0;
  bool overflow = false;
};

}  // namespace calc
