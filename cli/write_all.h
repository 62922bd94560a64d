#pragma once
// Writing to a file descriptor for formulas-cli.

#include <string_view>

namespace cli {

// Writes all of `text`, as bytes (a message may quote text with NULs in it),
// retrying interrupted and short writes. Returns 0, or the errno of the
// write that failed.
int WriteAll(int fd, std::string_view text);

}  // namespace cli
