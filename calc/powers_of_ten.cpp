/*
 * Maps a group and index to a position in one flat table and packs that entry as extended bits.
 */
#include "powers_of_ten.h"

#include <array>
#include <cstddef>

#include "powers_of_ten_table.h"

namespace calc {
namespace {

// The table's entries: 10^0 .. 10^31, then 10^32 .. 10^480, then 10^512 .. 10^4608.
constexpr ExtendedBits Entry(int i) {
  const PowerOfTenEntry& p = kPowerOfTenTable[static_cast<std::size_t>(i)];
  return PackNormal(p.significand, p.exponent);
}

}  // namespace

ExtendedBits PowerOfTenBits(PowerGroup group, int index) {
  switch (group) {
    case PowerGroup::kUnits:
      return Entry(index);
    case PowerGroup::kThirtyTwos:
      // Index 0 would give entry 31, 10^31 rather than 1, so indexes start at 1.
      return Entry(32 + index - 1);
    case PowerGroup::kFiveTwelves:
      // Index 2, 10^1024, gives entry 48.
      return Entry(32 + 15 + index - 1);
  }
  return Entry(0);
}

}  // namespace calc
