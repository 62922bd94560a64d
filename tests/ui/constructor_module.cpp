// A shared object that shows whether it was ever loaded, for
// steps_module_test: its constructor creates the file named by
// FORMULAS_TEST_LOADED_MARK.
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>

__attribute__((constructor)) static void MarkLoaded() {
  if (const char* mark = std::getenv("FORMULAS_TEST_LOADED_MARK")) {
    const int descriptor = open(mark, O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (descriptor >= 0) close(descriptor);
  }
}
