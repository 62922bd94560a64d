#pragma once
// A value's first significant decimal digits, correctly rounded, as
// mpfr_get_str gives them but quicker for the many values of the steps:
// the power of ten that scales a value is kept from one call to the next
// and moved by a few factors of ten, where mpfr_get_str works out a
// power of ten afresh for every value.
//   RoundedDigits(0.1, 20, e) -> "10000000000000000555", e = 0 (0.1000... * 10^0)
//   RoundedDigits(-2.5E300, 3, e) -> "250", e = 301

#include <cstdint>  // before mpfr.h, for its intmax_t functions
#include <mpfr.h>

#include <string>

namespace steps {

// The COUNT digits of |x| (finite, not zero) rounded to nearest, ties to
// even, with EXPONENT such that |x| ~= 0.d1...dCOUNT * 10^EXPONENT; a
// carry gives "100...0" one exponent up. The same digits and exponent as
// mpfr_get_str(nullptr, &exponent, 10, COUNT, |x|, MPFR_RNDN).
std::string RoundedDigits(mpfr_srcptr x, int count, long& exponent);

}  // namespace steps
