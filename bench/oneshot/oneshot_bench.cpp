// One answer from a fresh process, pair by pair: formulas-cli against bc -l
// doing the same job. For each run: wall time from fork to exit, the CPU
// time the child used (user and system) and its page faults; printed as
// medians and as the median of the pair ratios.
//   oneshot_bench RUNS BC_INPUT FORMULAS_CLI ARGUMENTS...
// bc -l reads BC_INPUT (the same calculation as a bc expression) on its
// standard input; both write to /dev/null.

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct Sample {
  double wall_ms;
  double cpu_ms;
  long faults;
};

double Milliseconds(const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; }

// Runs ARGV with standard input from INPUT (or /dev/null) and output to
// /dev/null; exits the benchmark if it fails.
Sample Run(char* const* argv, const char* input) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    const int in = open(input ? input : "/dev/null", O_RDONLY);
    const int out = open("/dev/null", O_WRONLY);
    if (in < 0 || out < 0) _exit(126);
    dup2(in, STDIN_FILENO);
    dup2(out, STDOUT_FILENO);
    execv(argv[0], argv);
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  const auto end = std::chrono::steady_clock::now();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "oneshot_bench: %s failed (status %d)\n", argv[0], status);
    std::exit(1);
  }
  return {std::chrono::duration<double, std::milli>(end - start).count(),
          Milliseconds(usage.ru_utime) + Milliseconds(usage.ru_stime), usage.ru_minflt + usage.ru_majflt};
}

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
