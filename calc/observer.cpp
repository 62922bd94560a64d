/*
 * Holds the per-thread pointer that ObserverScope sets and restores.
 */
#include "observer.h"

namespace calc {

// Constant initialization spares reads a first-use check.
constinit thread_local Observer* current_observer FORMULAS_INITIAL_EXEC = nullptr;

}  // namespace calc
