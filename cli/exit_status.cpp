/*
 * Turns failed writes, other I/O errors and exhausted memory into a standard error message and an
 * exit status.
 */
#include "exit_status.h"

#include <unistd.h>

#include <cstring>
#include <string>

#include "write_all.h"

namespace cli {

int InputOutputFailure(const char* what, int error) {
  const std::string line = std::string("formulas-cli: cannot ") + what + ": " + std::strerror(error) + "\n";
  // The result is ignored: if standard error fails too, the returned status still reports the
  // failure.
  WriteAll(STDERR_FILENO, line);
  return kExitInputOutput;
}

int OutOfMemory() {
  WriteAll(STDERR_FILENO, "formulas-cli: out of memory\n");
  return kExitOutOfMemory;
}

int WriteOut(std::string_view text) {
  const int error = WriteAll(STDOUT_FILENO, text);
  return error == 0 ? 0 : InputOutputFailure("write standard output", error);
}

}  // namespace cli
