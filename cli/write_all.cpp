/*
 * Loops over write(2), dropping the bytes taken from the view's front; zero progress ends as EIO,
 * not endless retry.
 */
#include "write_all.h"

#include <unistd.h>

#include <cerrno>
#include <cstddef>

namespace cli {

int WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n < 0 ? errno : EIO;
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

}  // namespace cli
