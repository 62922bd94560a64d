// The portable MPFR backend against the x87 hardware, operation by
// operation (add, subtract, multiply, divide, widening from double and from
// a 64-bit integer, rounding to double with its overflow flag), on operands drawn to hit ties, range boundaries and subnormals.
// A mismatch prints both operands and both results in hex.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <random>
#include <string>

#include "calc/extended_mpfr.h"
#include "calc/extended_x87.h"
#include "support/hex.h"

namespace calc {
namespace {

using support::Hex;

// Biased exponents worth hitting: both ends of the extended range, the
// subnormals, both ends of the double range and around 1.
constexpr int kInterestingExponents[] = {
    0,     1,     2,     63,    64,    65,    16383 - 1075, 16383 - 1074, 16383 - 1073,
    16383 - 1023, 16383 - 1022, 16383 - 1021, 16383 - 64, 16383 - 1, 16383, 16383 + 1,
    16383 + 63, 16383 + 1022, 16383 + 1023, 16383 + 1024, 32765, 32766};

class Generator {
 public:
  explicit Generator(std::uint64_t seed) : random_(seed) {}

  // A finite extended value, or now and then an infinity.
  ExtendedBits Operand() {
    const unsigned pick = Next() % 16;
    if (pick == 0) return {1ull << 63, static_cast<std::uint16_t>(0x7FFF | Sign())};
    int biased = 0;
    if (pick < 6) {
      biased = kInterestingExponents[Next() % std::size(kInterestingExponents)] + Spread(3);
    } else if (pick < 11) {
      biased = 16383 + Spread(80);  // close to 1, where sums and differences tie
    } else {
      biased = static_cast<int>(Next() % 32767);
    }
    biased = std::clamp(biased, 0, 32766);
    std::uint64_t significand = Significand();
    if (biased == 0) {
      significand >>= 1 + Next() % 63;  // a subnormal: no integer bit
    } else {
      significand |= 1ull << 63;
    }
    return {significand, static_cast<std::uint16_t>(biased | Sign())};
  }

  double Double() {
    const unsigned pick = Next() % 4;
    std::uint64_t bits = Next();
    if (pick == 0) bits &= 0x800FFFFFFFFFFFFFull;  // subnormal or zero
    if (pick == 1) bits = (bits & 0x800FFFFFFFFFFFFFull) | (std::uint64_t(Next() % 3 + 0x7FD) << 52);
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return std::isfinite(d) ? d : 1.0;
  }

 private:
  std::uint64_t Next() { return random_(); }
  std::uint16_t Sign() { return (Next() & 1) ? 0x8000 : 0; }
  int Spread(int width) { return static_cast<int>(Next() % (2 * width + 1)) - width; }

  // Dense, sparse (ties are frequent) or runs of ones (carries).
  std::uint64_t Significand() {
    switch (Next() % 4) {
      case 0:
        return Next();
      case 1:
        return (1ull << (Next() % 64)) | (1ull << (Next() % 64)) | (1ull << (Next() % 64));
      case 2:
        return ~0ull << (Next() % 64);
      default:
        return Next() & (~0ull << (Next() % 64));
    }
  }

  std::mt19937_64 random_;
};

constexpr int kOperations = 1'400'000;
constexpr int kMaxReported = 20;

TEST(DifferentialBackends, AgreeBitForBit) {
  Generator generator(0x5EED'2026);
  int mismatches = 0;
  auto report = [&](const char* op, const std::string& operands, const std::string& x87,
                    const std::string& mpfr) {
    if (++mismatches <= kMaxReported) {
      ADD_FAILURE() << op << " " << operands << ": x87 " << x87 << ", mpfr " << mpfr;
    }
  };
  for (int i = 0; i < kOperations; ++i) {
    const ExtendedBits a = generator.Operand();
    const ExtendedBits b = generator.Operand();
    const X87Extended xa = X87Extended::FromBits(a), xb = X87Extended::FromBits(b);
    const MpfrExtended ma = MpfrExtended::FromBits(a), mb = MpfrExtended::FromBits(b);
    const std::string operands = Hex(a) + " " + Hex(b);
    ExtendedBits x87, mpfr;
    const char* op = "";
    switch (i % 7) {
      case 0:
        op = "add", x87 = (xa + xb).Bits(), mpfr = (ma + mb).Bits();
        break;
      case 1:
        op = "sub", x87 = (xa - xb).Bits(), mpfr = (ma - mb).Bits();
        break;
      case 2:
        op = "mul", x87 = (xa * xb).Bits(), mpfr = (ma * mb).Bits();
        break;
      case 3:
        if ((b.sign_exponent & 0x7FFF) == 0 && b.significand == 0) continue;
        op = "div", x87 = (xa / xb).Bits(), mpfr = (ma / mb).Bits();
        break;
      case 4: {
        const double d = generator.Double();
        op = "widen", x87 = X87Extended::FromDouble(d).Bits(), mpfr = MpfrExtended::FromDouble(d).Bits();
        if (!(x87 == mpfr)) report(op, Hex(d), Hex(x87), Hex(mpfr));
        continue;
      }
      case 5: {
        const std::uint64_t u = a.significand >> (b.significand % 64);
        op = "integer", x87 = X87Extended::FromInteger(u).Bits(), mpfr = MpfrExtended::FromInteger(u).Bits();
        if (!(x87 == mpfr)) report(op, std::to_string(u), Hex(x87), Hex(mpfr));
        continue;
      }
      default: {
        const DoubleResult rx = xa.ToDouble(), rm = ma.ToDouble();
        const bool same = std::memcmp(&rx.value, &rm.value, sizeof(double)) == 0 && rx.overflow == rm.overflow;
        if (!same) {
          report("to double", Hex(a), Hex(rx.value) + (rx.overflow ? " overflow" : ""),
                 Hex(rm.value) + (rm.overflow ? " overflow" : ""));
        }
        continue;
      }
    }
    if (!(x87 == mpfr)) report(op, operands, Hex(x87), Hex(mpfr));
  }
  EXPECT_EQ(mismatches, 0);
}

// The double range's edges with every rounding case, one by one.
TEST(DifferentialBackends, AgreeOnDoubleRoundingBoundaries) {
  int mismatches = 0;
  for (int biased : {16383 + 1023, 16383 + 1024, 16383 - 1022, 16383 - 1023, 16383 - 1074,
                     16383 - 1075, 16383 - 1076}) {
    for (std::uint64_t low = 0; low < 4096; ++low) {
      for (std::uint64_t high : {0x8000000000000000ull, 0xFFFFFFFFFFFFF000ull, 0xC000000000000000ull}) {
        const ExtendedBits a{high | low, static_cast<std::uint16_t>(biased)};
        const DoubleResult rx = X87Extended::FromBits(a).ToDouble();
        const DoubleResult rm = MpfrExtended::FromBits(a).ToDouble();
        if (std::memcmp(&rx.value, &rm.value, sizeof(double)) != 0 || rx.overflow != rm.overflow) {
          if (++mismatches <= kMaxReported) {
            ADD_FAILURE() << Hex(a) << ": x87 " << Hex(rx.value) << ", mpfr " << Hex(rm.value);
          }
        }
      }
    }
  }
  EXPECT_EQ(mismatches, 0);
}

}  // namespace
}  // namespace calc
