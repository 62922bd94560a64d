#pragma once
// FORMULAS_INITIAL_EXEC: the thread-local variables of the core (the
// observer, the operands and the answer) are reached as one load at a fixed
// offset from the thread pointer, with no call to find them (the default
// for position-independent code). The core is linked into the programs and
// into the window's steps module, which is loaded later; the module's few
// such bytes fit the static TLS that glibc keeps spare for that.

#if defined(__GNUC__)
#define FORMULAS_INITIAL_EXEC __attribute__((tls_model("initial-exec")))
#else
#define FORMULAS_INITIAL_EXEC
#endif
