#pragma once
// The 80-bit extended format as plain data, so both arithmetic backends can
// be compared bit for bit and constants can be written without either one.
// This is the one place that knows the format's layout: everything else
// asks these accessors.

#include <compare>
#include <cstdint>

namespace calc {

// The x87 80-bit format: an explicit 64-bit significand (bit 63 is the
// integer bit) and 16 bits holding the sign (bit 15) and the exponent biased
// by 16383. A biased exponent of 0 marks zero and the subnormals, whose
// value is significand * 2^-16445; 0x7FFF marks infinity (a significand of
// the integer bit alone) and not-a-number.
//   {0x8000000000000000, 0x3FFF} = 1.0    {0xA000000000000000, 0xC002} = -10.0
//   {1, 0} = 2^-16445, the smallest subnormal    {0x8000000000000000, 0x7FFF} = infinity
struct ExtendedBits {
  std::uint64_t significand = 0;
  std::uint16_t sign_exponent = 0;

  static constexpr int kBias = 16383;
  static constexpr int kMaxBiasedExponent = 0x7FFF;  // infinity and not-a-number
  static constexpr int kSignificandBits = 64;
  // The exponent of a subnormal's last significand bit: 1 - 16383 - 63.
  static constexpr int kSubnormalUnitExponent = 1 - kBias - (kSignificandBits - 1);

  constexpr bool negative() const { return (sign_exponent & kSignBit) != 0; }
  constexpr int biased_exponent() const { return sign_exponent & kMaxBiasedExponent; }

  // The exponent of the significand's last bit, so that a finite value is
  // significand * 2^unit_exponent() (with its sign).
  //   1.0 -> -63    the smallest subnormal -> -16445
  constexpr int unit_exponent() const {
    return biased_exponent() == 0 ? kSubnormalUnitExponent : biased_exponent() - kBias - (kSignificandBits - 1);
  }

  constexpr bool IsInfinite() const { return biased_exponent() == kMaxBiasedExponent && (significand << 1) == 0; }
  constexpr bool IsNaN() const { return biased_exponent() == kMaxBiasedExponent && (significand << 1) != 0; }
  constexpr bool IsZero() const { return biased_exponent() == 0 && significand == 0; }
  constexpr bool IsSubnormal() const { return biased_exponent() == 0 && significand != 0; }

  constexpr ExtendedBits Negated() const { return {significand, static_cast<std::uint16_t>(sign_exponent ^ kSignBit)}; }

  // An infinity, and the x87's default quiet not-a-number ("indefinite").
  static constexpr ExtendedBits Infinity(bool negative) {
    return {std::uint64_t{1} << 63, static_cast<std::uint16_t>(kMaxBiasedExponent | (negative ? kSignBit : 0))};
  }
  static constexpr ExtendedBits Indefinite() { return {std::uint64_t{3} << 62, 0xFFFF}; }

  // Zero or a subnormal: significand * 2^-16445.
  static constexpr ExtendedBits Subnormal(std::uint64_t significand, bool negative) {
    return {significand, static_cast<std::uint16_t>(negative ? kSignBit : 0)};
  }

  friend bool operator==(const ExtendedBits&, const ExtendedBits&) = default;

 private:
  static constexpr int kSignBit = 0x8000;
};

// The normal value s * 2^p (s with its top bit set) in the 80-bit layout:
// the biased exponent is that of the integer bit, p + 63 + 16383.
//   PackNormal(1ull << 63, -63) -> 1.0 = {0x8000000000000000, 0x3FFF}
//   PackNormal(0xA000000000000000, -60, true) -> -10.0 = {0xA000000000000000, 0xC002}
constexpr ExtendedBits PackNormal(std::uint64_t significand, int exponent, bool negative = false) {
  const int biased = exponent + (ExtendedBits::kSignificandBits - 1) + ExtendedBits::kBias;
  const ExtendedBits bits{significand, static_cast<std::uint16_t>(biased)};
  return negative ? bits.Negated() : bits;
}

// A value rounded to double. `overflow` is set when the rounded magnitude is
// above the largest finite double; `value` is then an infinity.
struct DoubleResult {
  double value = 0.0;
  bool overflow = false;
};

}  // namespace calc
