// Writes calc/powers_of_ten_table.h: each power of ten that text to number
// scales by, rounded once to the extended format (64-bit significand, to
// nearest, ties to even), from the exact integer power in GMP. The build
// compares the committed header with this program's output.
//   make_powers_of_ten > calc/powers_of_ten_table.h

#include <gmp.h>

#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

struct Power {
  std::uint64_t significand;
  long exponent;  // 10^k ~= significand * 2^exponent
};

// 10^k to 64 significant bits: q = floor(10^k / 2^shift), then up when the
// rest is over half of 2^shift, or exactly half and q odd.
Power Rounded(unsigned long k) {
  mpz_t n, q, rest, half;
  mpz_inits(n, q, rest, half, nullptr);
  mpz_ui_pow_ui(n, 10, k);
  const long bits = static_cast<long>(mpz_sizeinbase(n, 2));
  long shift = bits - 64;
  if (shift <= 0) {
    mpz_mul_2exp(q, n, static_cast<mp_bitcnt_t>(-shift));
  } else {
    mpz_fdiv_q_2exp(q, n, static_cast<mp_bitcnt_t>(shift));
    mpz_fdiv_r_2exp(rest, n, static_cast<mp_bitcnt_t>(shift));
    mpz_setbit(half, static_cast<mp_bitcnt_t>(shift - 1));
    const int against_half = mpz_cmp(rest, half);
    if (against_half > 0 || (against_half == 0 && mpz_odd_p(q))) mpz_add_ui(q, q, 1);
    if (mpz_sizeinbase(q, 2) > 64) {  // rounded up to 2^64
      mpz_fdiv_q_2exp(q, q, 1);
      ++shift;
    }
  }
  std::uint64_t significand = 0;
  mpz_export(&significand, nullptr, -1, sizeof significand, 0, 0, q);
  mpz_clears(n, q, rest, half, nullptr);
  return {significand, shift};
}

}  // namespace

int main() {
  std::vector<unsigned long> powers;
  for (unsigned long k = 0; k < 32; ++k) powers.push_back(k);
  for (unsigned long i = 1; i < 16; ++i) powers.push_back(32 * i);
  for (unsigned long i = 1; i < 10; ++i) powers.push_back(512 * i);
  std::printf(
      "#pragma once\n"
      "// Written by tools/make_powers_of_ten.cpp, from the exact powers in GMP;\n"
      "// the build checks that it still is. Each entry is 10^k rounded once to\n"
      "// nearest extended (ties to even), as a 64-bit significand s and a binary\n"
      "// exponent p with 10^k ~= s * 2^p: 10^0 .. 10^31, then 10^32, 10^64, ...\n"
      "// 10^480, then 10^512, 10^1024, ... 10^4608.\n"
      "\n"
      "#include <array>\n"
      "#include <cstdint>\n"
      "\n"
      "namespace calc {\n"
      "\n"
      "struct PowerOfTenEntry {\n"
      "  std::uint64_t significand;\n"
      "  int exponent;\n"
      "};\n"
      "\n"
      "inline constexpr std::array<PowerOfTenEntry, %zu> kPowerOfTenTable = {{\n",
      powers.size());
  for (const unsigned long k : powers) {
    const Power p = Rounded(k);
    std::printf("    {0x%016llxULL, %ld},  // 1e%lu\n", static_cast<unsigned long long>(p.significand), p.exponent, k);
  }
  std::printf("}};\n\n}  // namespace calc\n");
  return std::ferror(stdout) || std::fflush(stdout) != 0 ? 1 : 0;
}
