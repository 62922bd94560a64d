/*
 * Forks and execs a command, then reaps it with wait4, whose usage record covers that child rather
 * than the sum of earlier ones.
 */
#include "child_run.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace bench {
namespace {

double Milliseconds(const timeval& t) {
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
}

}  // namespace

ChildSample RunChild(char* const* argv, const char* who, const char* input) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    const int in = open(input ? input : "/dev/null", O_RDONLY);
    const int out = open("/dev/null", O_WRONLY);
    if (in < 0 || out < 0) _exit(126);
    dup2(in, STDIN_FILENO);
    dup2(out, STDOUT_FILENO);
    execv(argv[0], argv);
    // Reached only if execv fails; _exit leaves stdio buffers copied from the parent unflushed, so
    // pending output isn't written twice.
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  // The status printed is the raw wait word: a failed execv shows as 32512 (127 * 256), a failed
  // fork as 0.
  if (pid < 0 || wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "%s: %s failed (status %d)\n", who, argv[0], status);
    std::exit(1);
  }
  const auto end = std::chrono::steady_clock::now();
  return {std::chrono::duration<double, std::milli>(end - start).count(),
          Milliseconds(usage.ru_utime) + Milliseconds(usage.ru_stime), usage.ru_minflt + usage.ru_majflt};
}

}  // namespace bench
