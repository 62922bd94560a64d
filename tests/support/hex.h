#pragma once
// Values as a failing test prints them: every bit visible.
//   Hex(ExtendedBits{0xA000000000000000, 0x4002}) -> "4002:a000000000000000"
//   Hex(1.5) -> "0x1.8p+0"

#include <string>

#include "calc/extended_bits.h"

namespace support {

std::string Hex(calc::ExtendedBits bits);
std::string Hex(double value);

}  // namespace support
