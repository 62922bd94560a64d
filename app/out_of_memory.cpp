/*
 * Ends the process with one fixed line when memory runs out, on direct request or from the
 * terminate handler, which rethrows the pending exception to learn its type.
 */
#include "app/out_of_memory.h"

#include <unistd.h>

#include <cstdlib>
#include <exception>
#include <new>

void ExitOutOfMemory() noexcept {
  static constexpr char kLine[] = "formulas: out of memory\n";
  // The "- 1" leaves out the terminating null.
  [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, kLine, sizeof kLine - 1);
  _exit(kExitOutOfMemory);
}

namespace {

[[noreturn]] void OnTerminate() {
  if (const std::exception_ptr current = std::current_exception()) {
    try {
      std::rethrow_exception(current);
    } catch (const std::bad_alloc&) {
      ExitOutOfMemory();
    } catch (...) {
    }
  }
  std::abort();
}

}  // namespace

void ExitOutOfMemoryWhenUncaught() { std::set_terminate(OnTerminate); }
