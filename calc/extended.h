#pragma once
// `Extended`: the one extended-precision value type the calculations use.
// The build picks its backend by what `long double` is on the target: the
// hardware x87 format where it is that format, the MPFR emulation elsewhere.

#include "calc_config.h"

#if FORMULAS_BACKEND_X87
#include "extended_x87.h"
namespace calc {
using Extended = X87Extended;
}
#else
#include "extended_mpfr.h"
namespace calc {
using Extended = MpfrExtended;
}
#endif
