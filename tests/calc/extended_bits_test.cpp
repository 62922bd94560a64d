// The 80-bit layout's accessors, on a table derived by hand from the
// format, and on an x87 machine against the hardware's own reading of the
// same bytes.

#include "calc/extended_bits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace calc {
namespace {

// The classes exclude one another, so a row's kind settles what all four predicates must return; a
// normal value is the one for which each of them is false.
enum class Class { kZero, kSubnormal, kNormal, kInfinite, kNaN };

struct BitsRow {
  const char* name;
  ExtendedBits bits;
  bool negative;
  int biased_exponent;
  // The power of two that the significand's lowest bit stands for, so the magnitude is significand
  // * 2^unit_exponent. It is the biased exponent - 16383 - 63: for MinusTen 16386 - 16446 = -60,
  // and 0xA000000000000000 * 2^-60 is 10.
  int unit_exponent;  // finite values only
  Class kind;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BitsRow; a failure then shows the row's name.
void PrintTo(const BitsRow& row, std::ostream* os) { *os << row.name; }

class ExtendedBitsTest : public testing::TestWithParam<BitsRow> {};

TEST_P(ExtendedBitsTest, ReadsTheLayout) {
  const BitsRow& row = GetParam();
  const ExtendedBits& bits = row.bits;
  EXPECT_EQ(bits.negative(), row.negative);
  EXPECT_EQ(bits.biased_exponent(), row.biased_exponent);
  // Infinities and NaNs carry a 0 in the table that means nothing, so it is not compared.
  if (row.kind != Class::kInfinite && row.kind != Class::kNaN) {
    EXPECT_EQ(bits.unit_exponent(), row.unit_exponent);
  }
  EXPECT_EQ(bits.IsZero(), row.kind == Class::kZero);
  EXPECT_EQ(bits.IsSubnormal(), row.kind == Class::kSubnormal);
  EXPECT_EQ(bits.IsInfinite(), row.kind == Class::kInfinite);
  EXPECT_EQ(bits.IsNaN(), row.kind == Class::kNaN);
  // Negation must flip the sign bit and nothing else, for zeros and NaNs as well, so doing it
  // twice restores the same bits.
  const ExtendedBits negated = bits.Negated();
  EXPECT_EQ(negated.negative(), !row.negative);
  EXPECT_EQ(negated.significand, bits.significand);
  EXPECT_EQ(negated.biased_exponent(), bits.biased_exponent());
  EXPECT_EQ(negated.Negated(), bits);
}

// The 64 digits rule out a long double that is a plain double (53) or a quadruple (113).
constexpr bool kLongDoubleIsX87 =
    std::numeric_limits<long double>::digits == 64 && std::numeric_limits<long double>::max_exponent == 16384;

// Where long double is the x87 format, the hardware reads the same bytes as
// the same value.
TEST_P(ExtendedBitsTest, ReadsAsTheHardwareDoes) {
  if constexpr (!kLongDoubleIsX87) GTEST_SKIP() << "long double is not the x87 format here";
  const BitsRow& row = GetParam();
  long double v = 0;
  // The value fills ten bytes, lowest first: eight of significand, then two of sign and exponent.
  // The copies go field by field, so the struct's own padding doesn't matter.
  std::memcpy(&v, &row.bits.significand, 8);
  std::memcpy(reinterpret_cast<char*>(&v) + 8, &row.bits.sign_exponent, 2);
  EXPECT_EQ(std::signbit(v), row.negative);
  const int expected_class = row.kind == Class::kZero        ? FP_ZERO
                             : row.kind == Class::kSubnormal ? FP_SUBNORMAL
                             : row.kind == Class::kNormal    ? FP_NORMAL
                             : row.kind == Class::kInfinite  ? FP_INFINITE
                                                             : FP_NAN;
  EXPECT_EQ(std::fpclassify(v), expected_class);
  if (row.kind != Class::kInfinite && row.kind != Class::kNaN) {
    // Exact, since a 64-bit significand fits a long double whole and ldexp only shifts the
    // exponent. The sign was checked above, so magnitudes are enough here.
    const long double magnitude =
        std::ldexp(static_cast<long double>(row.bits.significand), row.bits.unit_exponent());
    EXPECT_EQ(std::fabs(v), magnitude);
  }
}

// The integer bit, which this format stores explicitly: set in normal values, clear in zeros and
// subnormals.
constexpr std::uint64_t kTop = std::uint64_t{1} << 63;

// Biased exponents 0 and 1 share the unit exponent -16445, so the largest subnormal lies just one
// unit below the smallest normal.
INSTANTIATE_TEST_SUITE_P(Table, ExtendedBitsTest, testing::Values(
    BitsRow{"One", {kTop, 0x3FFF}, false, 16383, -63, Class::kNormal},
    BitsRow{"MinusTen", {0xA000000000000000u, 0xC002}, true, 16386, -60, Class::kNormal},
    BitsRow{"Zero", {0, 0}, false, 0, -16445, Class::kZero},
    BitsRow{"MinusZero", {0, 0x8000}, true, 0, -16445, Class::kZero},
    BitsRow{"SmallestSubnormal", {1, 0}, false, 0, -16445, Class::kSubnormal},
    BitsRow{"LargestSubnormal", {kTop - 1, 0x8000}, true, 0, -16445, Class::kSubnormal},
    BitsRow{"SmallestNormal", {kTop, 1}, false, 1, -16445, Class::kNormal},
    BitsRow{"Largest", {~std::uint64_t{0}, 0x7FFE}, false, 32766, 16320, Class::kNormal},
    BitsRow{"Infinity", {kTop, 0x7FFF}, false, 32767, 0, Class::kInfinite},
    BitsRow{"MinusInfinity", {kTop, 0xFFFF}, true, 32767, 0, Class::kInfinite},
    BitsRow{"Indefinite", {0xC000000000000000u, 0xFFFF}, true, 32767, 0, Class::kNaN},
    BitsRow{"QuietNaN", {kTop | 1, 0x7FFF}, false, 32767, 0, Class::kNaN}));

TEST(ExtendedBits, MakesTheSpecialValues) {
  EXPECT_EQ(ExtendedBits::Infinity(false), (ExtendedBits{kTop, 0x7FFF}));
  EXPECT_EQ(ExtendedBits::Infinity(true), (ExtendedBits{kTop, 0xFFFF}));
  EXPECT_EQ(ExtendedBits::Indefinite(), (ExtendedBits{0xC000000000000000u, 0xFFFF}));
  EXPECT_EQ(ExtendedBits::Subnormal(5, true), (ExtendedBits{5, 0x8000}));
  // PackNormal takes the unit exponent, not the biased one: -63 + 16446 = 16383, which is 0x3FFF.
  EXPECT_EQ(PackNormal(kTop, -63), (ExtendedBits{kTop, 0x3FFF}));
  EXPECT_EQ(PackNormal(0xA000000000000000u, -60, true), (ExtendedBits{0xA000000000000000u, 0xC002}));
}

}  // namespace
}  // namespace calc
