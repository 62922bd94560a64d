// One fresh process of a benchmark, timed: its wall time from fork to exit,
// the CPU time it used (user and system) and its page faults.
//
//   const bench::ChildSample s = bench::RunChild(argv, "oneshot_bench");
//   s.cpu_ms  // 1.05

#pragma once

namespace bench {

struct ChildSample {
  double wall_ms;
  double cpu_ms;
  long faults;
};

// Runs ARGV (null-terminated; ARGV[0] a path) with standard input from
// INPUT, or /dev/null when INPUT is null, and standard output to /dev/null.
// A child that does not exit with status 0 ends the benchmark with a
// message naming WHO.
ChildSample RunChild(char* const* argv, const char* who, const char* input = nullptr);

}  // namespace bench
