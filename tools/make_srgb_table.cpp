// Writes ui/srgb.h: the sRGB channel values 0-255 as linear light, as WCAG 2
// defines it for relative luminance: s = v / 255, then s / 12.92 when
// s <= 0.03928, else ((s + 0.055) / 1.055)^2.4; each the exact value
// rounded once to the nearest double, by MPFR from exact fractions. The
// build compares the committed header with this program's output.
//   make_srgb_table > ui/srgb.h

#include <mpfr.h>

#include <charconv>
#include <cstdio>
#include <string>

namespace {

// Far beyond the 53 bits kept: the one rounding to double is then the
// exact value's.
constexpr mpfr_prec_t kWorkingBits = 320;

double LinearLight(unsigned long v) {
  mpfr_t x;
  mpfr_init2(x, kWorkingBits);
  // s <= 0.03928 exactly when 100000 v <= 3928 * 255.
  if (100000 * v <= 3928 * 255) {
    mpfr_set_prec(x, 53);  // v / 255 / 12.92 = 100 v / 329460, rounded once
    mpfr_set_ui(x, 100 * v, MPFR_RNDN);
    mpfr_div_ui(x, x, 255 * 1292, MPFR_RNDN);
  } else {
    // (v / 255 + 0.055) / 1.055 = (1000 v + 14025) / 269025, then ^(12/5).
    mpfr_set_ui(x, 1000 * v + 14025, MPFR_RNDN);
    mpfr_div_ui(x, x, 269025, MPFR_RNDN);
    mpfr_pow_ui(x, x, 12, MPFR_RNDN);
    mpfr_rootn_ui(x, x, 5, MPFR_RNDN);
  }
  const double d = mpfr_get_d(x, MPFR_RNDN);
  mpfr_clear(x);
  return d;
}

// The shortest text that reads back as d, always with a point: "0.0", "1.0".
std::string Shortest(double d) {
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, d).ptr;
  std::string text(buffer, end);
  if (text.find_first_of(".e") == std::string::npos) text += ".0";
  return text;
}

}  // namespace

int main() {
  std::printf(
      "#pragma once\n"
      "// Written by tools/make_srgb_table.cpp; the build checks that it still is.\n"
      "// sRGB channel values (0-255) as linear light, as WCAG 2 defines it for\n"
      "// relative luminance: v / 255 = s, then s / 12.92 when s <= 0.03928, else\n"
      "// ((s + 0.055) / 1.055)^2.4, each the exact value rounded once to double\n"
      "// (MPFR). A table, so that the window's colours are worked out at\n"
      "// start-up without pow, whose code and tables would be paged in for it\n"
      "// alone.\n"
      "//   kLinearChannel[0] -> 0    kLinearChannel[255] -> 1\n"
      "\n"
      "#include <array>\n"
      "\n"
      "inline constexpr std::array<double, 256> kLinearChannel = {\n");
  for (unsigned long v = 0; v < 256; v += 4) {
    std::printf("   ");
    for (unsigned long i = v; i < v + 4; ++i) std::printf(" %s,", Shortest(LinearLight(i)).c_str());
    std::printf("\n");
  }
  std::printf("};\n");
  return std::ferror(stdout) || std::fflush(stdout) != 0 ? 1 : 0;
}
