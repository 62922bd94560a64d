#pragma once
// The powers of ten that text to number scales by, as values, unpacked once,
// and the limits of its scale: shared by its two readers.

#include "extended.h"
#include "powers_of_ten.h"

namespace calc {

inline constexpr int kExponentLimit = 500;      // exponent digits stop once it reaches this
inline constexpr long kUnderflowScale = -5120;  // 10^n for n at or below this gives 0

// Index 0 of every group is 1 (10^0).
class PowerTable {
 public:
  PowerTable() {
    for (auto& group : values_) group[0] = Extended::FromInteger(1);
    Fill(PowerGroup::kUnits, 0, 32);
    Fill(PowerGroup::kThirtyTwos, 1, 16);
    Fill(PowerGroup::kFiveTwelves, 1, 10);
  }

  const Extended& Get(PowerGroup group, int index) const { return values_[static_cast<int>(group)][index]; }

 private:
  void Fill(PowerGroup group, int first, int end) {
    for (int i = first; i < end; ++i) {
      values_[static_cast<int>(group)][i] = Extended::FromBits(PowerOfTenBits(group, i));
    }
  }

  Extended values_[3][32];
};

inline const PowerTable& Powers() {
  static const PowerTable table;
  return table;
}

}  // namespace calc
