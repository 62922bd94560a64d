#pragma once
// Whether a file may be run or loaded as the program's own code: it, its
// directory and every directory above it are owned by root or by the user
// running the program, and none of them can be changed by anyone else
// (writable by group or others; a directory with the sticky bit, such as
// /tmp, lets others change only their own entries, so it is allowed above
// the file's own directory but not as it). The window checks its steps
// module with it, formulas-cli the twin it runs for --steps.
//   "/usr/lib/x86_64-linux-gnu/formulas/formulas-steps.so" -> ""
//   "/tmp/x/formulas-steps.so", /tmp/x of mode 1777
//       -> "/tmp/x is writable by others (mode 1777)"

#include <sys/stat.h>

#include <string>

namespace trust {

// Why FILE, a path with no link left in it (realpath's), whose own status
// is STATUS, may not be trusted; empty when it may.
std::string Refusal(const std::string& file, const struct stat& status);

}  // namespace trust
