# Picks the extended arithmetic backend by what `long double` is on the
# target, not by the architecture's name: the x87 80-bit format (64-bit
# significand, exponents to 16384, subnormals) runs on the hardware, anything
# else (binary128, plain double) goes through MPFR.
include(CheckCXXSourceCompiles)
check_cxx_source_compiles([=[
#include <limits>
using L = std::numeric_limits<long double>;
static_assert(L::digits == 64 && L::max_exponent == 16384 && L::min_exponent == -16381 &&
              L::has_denorm == std::denorm_present && L::radix == 2);
int main() { return 0; }
]=] FORMULAS_LONG_DOUBLE_IS_X87)

# MPFR and GMP are needed by every build: the steps of a calculation take
# their exact values from them, and the portable backend rounds with MPFR.
find_path(MPFR_INCLUDE_DIR mpfr.h)
find_library(MPFR_LIBRARY mpfr)
find_library(GMP_LIBRARY gmp)
if(NOT (MPFR_INCLUDE_DIR AND MPFR_LIBRARY AND GMP_LIBRARY))
  message(FATAL_ERROR "formulas needs GNU MPFR and GMP (Debian: libmpfr-dev)")
endif()

if(FORMULAS_BACKEND STREQUAL "auto")
  if(FORMULAS_LONG_DOUBLE_IS_X87)
    set(FORMULAS_SELECTED_BACKEND x87)
  else()
    set(FORMULAS_SELECTED_BACKEND portable)
  endif()
else()
  set(FORMULAS_SELECTED_BACKEND ${FORMULAS_BACKEND})
endif()

if(FORMULAS_SELECTED_BACKEND STREQUAL "x87")
  if(NOT FORMULAS_LONG_DOUBLE_IS_X87)
    message(FATAL_ERROR "FORMULAS_BACKEND=x87, but long double is not the x87 80-bit format here")
  endif()
  set(FORMULAS_BACKEND_X87 1)
  message(STATUS "formulas: extended arithmetic backend: x87 (long double is the x87 80-bit format)")
elseif(FORMULAS_SELECTED_BACKEND STREQUAL "portable")
  set(FORMULAS_BACKEND_X87 0)
  message(STATUS "formulas: extended arithmetic backend: portable (GNU MPFR at 64-bit precision)")
else()
  message(FATAL_ERROR "FORMULAS_BACKEND must be auto, x87 or portable")
endif()
