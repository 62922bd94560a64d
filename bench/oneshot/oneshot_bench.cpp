// One answer from a fresh process, pair by pair: formulas-cli against bc -l
// doing the same job. For each run: wall time from fork to exit, the CPU
// time the child used (user and system) and its page faults; printed as
// medians and as the median of the pair ratios.
//   oneshot_bench RUNS BC_INPUT FORMULAS_CLI ARGUMENTS...
// bc -l reads BC_INPUT (the same calculation as a bc expression) on its
// standard input; both write to /dev/null.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "child_run.h"

namespace {

using Sample = bench::ChildSample;

Sample Run(char* const* argv, const char* input) { return bench::RunChild(argv, "oneshot_bench", input); }

template <class T>
T Median(std::vector<T> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

struct Series {
  std::vector<double> wall, cpu;
  std::vector<long> faults;
  void Add(const Sample& s) {
    wall.push_back(s.wall_ms);
    cpu.push_back(s.cpu_ms);
    faults.push_back(s.faults);
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fputs("usage: oneshot_bench RUNS BC_INPUT FORMULAS_CLI ARGUMENTS...\n", stderr);
    return 2;
  }
  const int runs = std::atoi(argv[1]);
  const char* bc_input = argv[2];
  char* bc[] = {const_cast<char*>("/usr/bin/bc"), const_cast<char*>("-l"), const_cast<char*>("-q"), nullptr};
  char* const* ours = argv + 3;
  Run(ours, nullptr);  // the file cache warm for both
  Run(bc, bc_input);
  Series a, b;
  std::vector<double> wall_ratio, cpu_ratio;
  for (int i = 0; i < runs; ++i) {
    Sample x, y;
    if (i % 2 == 0) {
      x = Run(ours, nullptr);
      y = Run(bc, bc_input);
    } else {
      y = Run(bc, bc_input);
      x = Run(ours, nullptr);
    }
    a.Add(x);
    b.Add(y);
    wall_ratio.push_back(x.wall_ms / y.wall_ms);
    // The kernel counts CPU time in ticks for short processes; a pair with
    // a zero side says nothing about the ratio.
    if (x.cpu_ms > 0 && y.cpu_ms > 0) cpu_ratio.push_back(x.cpu_ms / y.cpu_ms);
  }
  std::printf("one answer from a fresh process, median of %d pairs:\n", runs);
  std::printf("  %-28s %6.2f ms wall  %6.2f ms CPU  %4ld page faults\n", "formulas-cli", Median(a.wall),
              Median(a.cpu), Median(a.faults));
  std::printf("  %-28s %6.2f ms wall  %6.2f ms CPU  %4ld page faults\n", "bc -l", Median(b.wall), Median(b.cpu),
              Median(b.faults));
  std::printf("  ratio (median of pair ratios): wall %.3fx", Median(wall_ratio));
  if (!cpu_ratio.empty()) std::printf(", CPU %.3fx (%zu pairs with CPU on both sides)", Median(cpu_ratio), cpu_ratio.size());
  std::printf("\n");
  return 0;
}
