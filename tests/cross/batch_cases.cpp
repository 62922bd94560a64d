// Writes the case file for comparing formulas-cli --batch across machines:
// the examples and edge cases of the calculation tests under every formula,
// then random lines from a fixed seed. The output is the same on every
// platform (mt19937_64 and the formatting below are fully defined).
//   batch_cases [RANDOM_LINES]   (default 100000)

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace {

// Texts from the calculation tests: valid, invalid, and out of range.
const char* const kEdgeTexts[] = {
    "3", "2", "1.5", "2.5", "0.1", "0.2", "-2", "0", "0.01", "1e200", "1.3", "-1.3", "1e150",
    "1e-200", "1.6e-162", "123456789", "987654321", " 12 ", "+7", "5e", "5E+", "5e-", ".", "-.",
    ".E5", "E5", "", "   ", "-", "+-1", "1 000", "1x", "0x10", "1.5.", "1e5e5", "1e+-5", "1,5",
    "0,5", "1e400", "1.79769313486232E308", "1.7976931348623157e308", "1e5000", "1e4999", "1e-400",
    "4.9406564584124654e-324", "2.4703282292062328e-324", "2.4703282292062327e-324", "1e-4999",
    "1e4932", "1e4933", "0.1e4933", "1e0000000000000000005", "18446744073709551617", "inf", "nan",
    "-0", "1.3407807929942596e154", "1.3407807929942598e154", "5.6438030941222897e102",
    "1.2345678901234567", "9007199254740993", "0.30000000000000004", "1e15", "1e-5", "0.0001",
    "999999999999999.5", "1234567890123445", "1\xD9\xAB" "5", "\xD9\xAB" "5",
};

// Builds a well-formed number with 1 to 25 digits, then perhaps a point with 0 to 24 more, so
// "12." can occur. The exponent runs from -350 to 349, past both ends of the range of double.
std::string RandomDecimal(std::mt19937_64& random) {
  static const char kChars[] = "0123456789";
  std::string s;
  if (random() % 4 == 0) s += (random() % 2) ? '-' : '+';
  const int digits = 1 + static_cast<int>(random() % 25);
  for (int i = 0; i < digits; ++i) s += kChars[random() % 10];
  if (random() % 2) {
    s += '.';
    const int fraction = static_cast<int>(random() % 25);
    for (int i = 0; i < fraction; ++i) s += kChars[random() % 10];
  }
  if (random() % 2) {
    s += (random() % 2) ? 'e' : 'E';
    s += std::to_string(static_cast<int>(random() % 700) - 350);
  }
  return s;
}

// Random bits spread the values over the whole exponent range, subnormals included, and 17
// significant digits are enough to identify a double exactly.
std::string RandomDoubleText(std::mt19937_64& random) {
  const std::uint64_t bits = random();
  double d;
  static_assert(sizeof d == sizeof bits);
  __builtin_memcpy(&d, &bits, sizeof d);
  // Infinity minus itself is not-a-number, which differs from 0, so the second test catches
  // infinities.
  if (d != d || d - d != 0) d = 1.0;  // not-a-number or infinite
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.17g", d);
  return buffer;
}

// Gives 0 to 11 characters from those that numbers are made of, so most results are almost
// numbers. The subtracted 1 leaves out the terminating null.
std::string RandomNearValid(std::mt19937_64& random) {
  static const char kChars[] = " +-0123456789.,eE";
  std::string s(random() % 12, ' ');
  for (char& c : s) c = kChars[random() % (sizeof kChars - 1)];
  return s;
}

std::string RandomText(std::mt19937_64& random) {
  switch (random() % 4) {
    case 0:
      return RandomDecimal(random);
    case 1:
      return RandomDoubleText(random);
    case 2:
      return RandomNearValid(random);
    default:
      return kEdgeTexts[random() % (sizeof kEdgeTexts / sizeof *kEdgeTexts)];
  }
}

// The fields are separated by tabs and not escaped, so the texts must contain no tab or newline.
void Line(int kind, const std::string& a, const std::string& b) {
  std::printf("%d\t%s\t%s\n", kind, a.c_str(), b.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  // An argument that does not start with a number gives 0, which leaves just the fixed cases.
  const long random_lines = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 100000;
  for (const char* a : kEdgeTexts) {
    // With seven second operands and seven kinds, this writes 49 lines for an edge text; the loop
    // after it adds 7 with that text as the second operand.
    for (const char* b : {"0", "1.3", "-1.3", "1e200", "1e150", "2", "x"}) {
      for (int kind = 1; kind <= 7; ++kind) Line(kind, a, b);
    }
  }
  for (const char* b : kEdgeTexts) {
    for (int kind = 1; kind <= 7; ++kind) Line(kind, "3", b);
  }
  std::mt19937_64 random(20261222);
  for (long i = 0; i < random_lines; ++i) {
    const int kind = 1 + static_cast<int>(random() % 7);
    // The draws are separate statements because the order in which function arguments are
    // evaluated is unspecified; drawing inside the call to Line could swap the texts between
    // compilers.
    const std::string a = RandomText(random);
    const std::string b = RandomText(random);
    Line(kind, a, b);
  }
  return 0;
}
