#pragma once
// A program started with any of its standard descriptors closed would hand
// that number to the next file it opens (the window's X connection, a log)
// and then write its messages into it. Both programs call this first, so
// that 0, 1 and 2 are always taken:
//   formulas-cli 7 3 2 >&-   ->  the answer goes to /dev/null, exit status 0

namespace calc {

// Opens /dev/null on each of 0, 1 and 2 that is closed (for reading on 0,
// for writing on 1 and 2). Best effort: a descriptor /dev/null cannot be
// opened on stays closed.
void OpenMissingStandardDescriptors() noexcept;

}  // namespace calc
