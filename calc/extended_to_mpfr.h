#pragma once
// An extended value as an MPFR number, exactly, for the portable backend and
// for whatever else computes with extended values in MPFR (the steps' exact
// values). `x` needs at least 64 bits of precision, and an exponent range
// that holds the value (the extended range does).
//   ExtendedToMpfr({0x8000000000000000, 0x3FFF}, x) -> x = 1

#include <cstdint>
// <cstdint> before <mpfr.h> declares mpfr_set_uj and mpfr_get_uj.
#include <mpfr.h>

#include "extended_bits.h"

namespace calc {

void ExtendedToMpfr(ExtendedBits bits, mpfr_ptr x);

}  // namespace calc
