#include "observer.h"

namespace calc {

constinit thread_local Observer* current_observer = nullptr;

}  // namespace calc
