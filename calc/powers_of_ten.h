#pragma once
// The powers of ten that text to number scales by, each the exact power
// rounded once to the extended format.

#include "extended_bits.h"

namespace calc {

enum class PowerGroup {
  kUnits,        // 10^index,       index 0..31
  kThirtyTwos,   // 10^(32*index),  index 1..15
  kFiveTwelves,  // 10^(512*index), index 1..9
};

ExtendedBits PowerOfTenBits(PowerGroup group, int index);

}  // namespace calc
