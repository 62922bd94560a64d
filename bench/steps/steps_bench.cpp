// formulas-cli --steps on long mantissas against the plain answer of the
// same calculation, pair by pair, each a fresh process writing to
// /dev/null: for each mantissa length, A = 1.333... with that many digits
// and `formulas-cli --separator . [--steps] 4 A A` (cube of a difference).
// Prints the medians of the CPU time the child used (user and system) and
// of the wall time from fork to exit, and the median of the pair ratios.
//   steps_bench RUNS FORMULAS_CLI DIGITS...

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "child_run.h"

namespace {

using Sample = bench::ChildSample;

// Runs ARGUMENTS with output to /dev/null; exits the benchmark unless it
// exits with status 0.
Sample Run(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  return bench::RunChild(argv.data(), "steps_bench");
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

void Measure(int runs, const std::string& program, int digits) {
  const std::string a = "1." + std::string(static_cast<std::size_t>(digits - 1), '3');
  const std::vector<std::string> steps{program, "--separator", ".", "--steps", "4", a, a};
  const std::vector<std::string> plain{program, "--separator", ".", "4", a, a};
  Run(steps);  // the file cache warm for both
  Run(plain);
  std::vector<double> steps_cpu, plain_cpu, steps_wall, plain_wall, cpu_ratio;
  for (int i = 0; i < runs; ++i) {
    const bool steps_first = i % 2 == 0;
    const Sample first = Run(steps_first ? steps : plain);
    const Sample second = Run(steps_first ? plain : steps);
    const Sample& s = steps_first ? first : second;
    const Sample& p = steps_first ? second : first;
    steps_cpu.push_back(s.cpu_ms);
    plain_cpu.push_back(p.cpu_ms);
    steps_wall.push_back(s.wall_ms);
    plain_wall.push_back(p.wall_ms);
    // A pair whose plain side took less than the kernel counts says nothing.
    if (p.cpu_ms > 0) cpu_ratio.push_back(s.cpu_ms / p.cpu_ms);
  }
  std::printf("  %5d digits: --steps %7.2f ms CPU %7.2f ms wall; plain %5.2f ms CPU %5.2f ms wall;", digits,
              Median(steps_cpu), Median(steps_wall), Median(plain_cpu), Median(plain_wall));
  std::printf(" ratio of medians %.1fx CPU, %.1fx wall", Median(steps_cpu) / Median(plain_cpu),
              Median(steps_wall) / Median(plain_wall));
  if (!cpu_ratio.empty()) std::printf("; median pair ratio %.1fx CPU", Median(cpu_ratio));
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fputs("usage: steps_bench RUNS FORMULAS_CLI DIGITS...\n", stderr);
    return 2;
  }
  const int runs = std::atoi(argv[1]);
  std::printf("formulas-cli --steps 4 A A against formulas-cli 4 A A, A = 1.333..., medians of %d pairs:\n", runs);
  for (int i = 3; i < argc; ++i) Measure(runs, argv[2], std::atoi(argv[i]));
  return 0;
}
