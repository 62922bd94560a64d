// The batch job done the plain way, as the yardstick of formulas-cli
// --batch: getline, strtold for A and B, the formula in long double,
// snprintf("%.15Lg") for the answer, a line "error: ..." for a field
// strtold does not read whole or a result out of the double range. Not the
// program's rules (those are in calc/), only the same amount of work.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

namespace {

long double Formula(int kind, long double a, long double b) {
  switch (kind) {
    case 1:
      return a * a + 2 * a * b + b * b;
    case 2:
      return a * a - 2 * a * b + b * b;
    case 3:
      return a * a * a + 3 * a * a * b + 3 * a * b * b + b * b * b;
    case 4:
      return a * a * a - 3 * a * a * b + 3 * a * b * b - b * b * b;
    case 5:
      return (a - b) * (a + b);
    case 6:
      return (a + b) * (a * a - a * b + b * b);
    default:
      return (a - b) * (a * a + a * b + b * b);
  }
}

bool Read(const std::string& field, long double& value) {
  char* end = nullptr;
  value = std::strtold(field.c_str(), &end);
  return !field.empty() && *end == '\0';
}

}  // namespace

int main() {
  std::ios::sync_with_stdio(false);
  std::string line;
  char out[64];
  while (std::getline(std::cin, line)) {
    const std::size_t first = line.find('\t'), second = line.find('\t', first + 1);
    if (first == std::string::npos || second == std::string::npos) {
      std::fputs("error: expected three fields\n", stdout);
      continue;
    }
    const int kind = std::atoi(line.substr(0, first).c_str());
    const std::string a_text = line.substr(first + 1, second - first - 1), b_text = line.substr(second + 1);
    long double a = 0, b = 0;
    if (!Read(a_text, a)) {
      std::printf("error: '%s' is not a valid floating point value.\n", a_text.c_str());
      continue;
    }
    if (!Read(b_text, b)) {
      std::printf("error: '%s' is not a valid floating point value.\n", b_text.c_str());
      continue;
    }
    const double answer = static_cast<double>(Formula(kind, a, b));
    if (std::isinf(answer)) {
      std::fputs("error: Floating point overflow.\n", stdout);
      continue;
    }
    std::snprintf(out, sizeof out, "%.15g\n", answer);
    std::fputs(out, stdout);
  }
}
