#pragma once
// Out of memory, the window cannot go on: whatever was part way through
// when an allocation failed (Qt's own code among it, which is built
// without unwinding) may have been left half done, and showing a box needs
// memory of its own. It says so in one line on standard error, written
// without allocating, and ends at once with status 4:
//   formulas: out of memory

inline constexpr int kExitOutOfMemory = 4;

[[noreturn]] void ExitOutOfMemory() noexcept;

// Makes an allocation failure that nothing catches end the same way
// (through std::terminate); any other uncaught exception still aborts.
void ExitOutOfMemoryWhenUncaught();
