#pragma once
// Written by tools/make_powers_of_ten.cpp, from the exact powers in GMP;
// the build checks that it still is. Each entry is 10^k rounded once to
// nearest extended (ties to even), as a 64-bit significand s and a binary
// exponent p with 10^k ~= s * 2^p: 10^0 .. 10^31, then 10^32, 10^64, ...
// 10^480, then 10^512, 10^1024, ... 10^4608.

#include <array>
#include <cstdint>

namespace calc {

struct PowerOfTenEntry {
  std::uint64_t significand;
  int exponent;
};

inline constexpr std::array<PowerOfTenEntry, 56> kPowerOfTenTable = {{
    {0x8000000000000000ULL, -63},  // 1e0
    {0xa000000000000000ULL, -60},  // 1e1
    {0xc800000000000000ULL, -57},  // 1e2
    {0xfa00000000000000ULL, -54},  // 1e3
    {0x9c40000000000000ULL, -50},  // 1e4
    {0xc350000000000000ULL, -47},  // 1e5
    {0xf424000000000000ULL, -44},  // 1e6
    {0x9896800000000000ULL, -40},  // 1e7
    {0xbebc200000000000ULL, -37},  // 1e8
    {0xee6b280000000000ULL, -34},  // 1e9
    {0x9502f90000000000ULL, -30},  // 1e10
    {0xba43b74000000000ULL, -27},  // 1e11
    {0xe8d4a51000000000ULL, -24},  // 1e12
    {0x9184e72a00000000ULL, -20},  // 1e13
    {0xb5e620f480000000ULL, -17},  // 1e14
    {0xe35fa931a0000000ULL, -14},  // 1e15
    {0x8e1bc9bf04000000ULL, -10},  // 1e16
    {0xb1a2bc2ec5000000ULL, -7},  // 1e17
    {0xde0b6b3a76400000ULL, -4},  // 1e18
    {0x8ac7230489e80000ULL, 0},  // 1e19
    {0xad78ebc5ac620000ULL, 3},  // 1e20
    {0xd8d726b7177a8000ULL, 6},  // 1e21
    {0x878678326eac9000ULL, 10},  // 1e22
    {0xa968163f0a57b400ULL, 13},  // 1e23
    {0xd3c21bcecceda100ULL, 16},  // 1e24
    {0x84595161401484a0ULL, 20},  // 1e25
    {0xa56fa5b99019a5c8ULL, 23},  // 1e26
    {0xcecb8f27f4200f3aULL, 26},  // 1e27
    {0x813f3978f8940984ULL, 30},  // 1e28
    {0xa18f07d736b90be5ULL, 33},  // 1e29
    {0xc9f2c9cd04674edfULL, 36},  // 1e30
    {0xfc6f7c4045812296ULL, 39},  // 1e31
    {0x9dc5ada82b70b59eULL, 43},  // 1e32
    {0xc2781f49ffcfa6d5ULL, 149},  // 1e64
    {0xefb3ab16c59b14a3ULL, 255},  // 1e96
    {0x93ba47c980e98ce0ULL, 362},  // 1e128
    {0xb616a12b7fe617aaULL, 468},  // 1e160
    {0xe070f78d3927556bULL, 574},  // 1e192
    {0x8a5296ffe33cc930ULL, 681},  // 1e224
    {0xaa7eebfb9df9de8eULL, 787},  // 1e256
    {0xd226fc195c6a2f8cULL, 893},  // 1e288
    {0x81842f29f2cce376ULL, 1000},  // 1e320
    {0x9fa42700db900ad2ULL, 1106},  // 1e352
    {0xc4c5e310aef8aa17ULL, 1212},  // 1e384
    {0xf28a9c07e9b09c59ULL, 1318},  // 1e416
    {0x957a4ae1ebf7f3d4ULL, 1425},  // 1e448
    {0xb83ed8dc0795a262ULL, 1531},  // 1e480
    {0xe319a0aea60e91c7ULL, 1637},  // 1e512
    {0xc976758681750c17ULL, 3338},  // 1e1024
    {0xb2b8353b3993a7e4ULL, 5039},  // 1e1536
    {0x9e8b3b5dc53d5de5ULL, 6740},  // 1e2048
    {0x8ca554c020a1f0a6ULL, 8441},  // 1e2560
    {0xf9895d25d88b5a8bULL, 10141},  // 1e3072
    {0xdd5dc8a2bf27f3f8ULL, 11842},  // 1e3584
    {0xc46052028a20979bULL, 13543},  // 1e4096
    {0xae3511626ed559f0ULL, 15244},  // 1e4608
}};

}  // namespace calc
