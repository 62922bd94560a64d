#pragma once
// The floating-point environment the extended arithmetic relies on. On the
// x87 backend every operation is one hardware instruction, rounded as the
// FPU's control word says: it must say 64-bit precision and rounding to
// nearest, whatever the process was started with (a library or a parent
// may have set 53-bit precision). The portable backend rounds by its own
// arguments and needs nothing.

#include "calc_config.h"
#include "initial_exec.h"

#if FORMULAS_BACKEND_X87
#include <fpu_control.h>
#endif

namespace calc {

#if FORMULAS_BACKEND_X87

// `cw` with 64-bit precision and rounding to nearest; exception masks and
// the rest are kept (overflow is found from the results, never trapped).
constexpr fpu_control_t WithExtendedPrecision(fpu_control_t cw) {
  // _FPU_EXTENDED and _FPU_RC_ZERO are all the bits of their two fields.
  return static_cast<fpu_control_t>((cw & ~(_FPU_EXTENDED | _FPU_RC_ZERO)) | _FPU_EXTENDED | _FPU_RC_NEAREST);
}

// Sets WithExtendedPrecision for its lifetime, and puts the caller's
// control word back afterwards. Every entry point of the calculation holds
// one; a caller that makes many calculations in a row (a batch of lines)
// holds one around them all, and the scopes inside it then find the word
// set and cost one test of a thread-local flag:
//
//   const calc::FloatingPointScope scope;   // set once
//   for (...) calc::RunText(...);           // each RunText's own scope does nothing
//
// While it is held, code that may change the word (a call out to a window)
// is followed by Renew().
class FloatingPointScope {
 public:
  FloatingPointScope() : outermost_(!held_) {
    if (!outermost_) return;
    held_ = true;
    _FPU_GETCW(saved_);
    const fpu_control_t wanted = WithExtendedPrecision(saved_);
    if (wanted != saved_) _FPU_SETCW(wanted);
  }
  ~FloatingPointScope() {
    if (!outermost_) return;
    held_ = false;
    fpu_control_t now;
    _FPU_GETCW(now);
    if (now != saved_) _FPU_SETCW(saved_);
  }
  FloatingPointScope(const FloatingPointScope&) = delete;
  FloatingPointScope& operator=(const FloatingPointScope&) = delete;

  // Sets the word again, whatever was done to it since.
  void Renew() const {
    fpu_control_t now;
    _FPU_GETCW(now);
    const fpu_control_t wanted = WithExtendedPrecision(now);
    if (wanted != now) _FPU_SETCW(wanted);
  }

 private:
  static inline constinit thread_local bool held_ FORMULAS_INITIAL_EXEC = false;
  bool outermost_;
  fpu_control_t saved_ = 0;
};

// The process-wide setting at start-up.
inline void PrepareFloatingPoint() {
  fpu_control_t cw;
  _FPU_GETCW(cw);
  cw = WithExtendedPrecision(cw);
  _FPU_SETCW(cw);
}

#else

// Nothing to set; a scope all the same, so the callers read alike. Its
// constructor and destructor are written out so that a scope object does
// not count as an unused variable.
class FloatingPointScope {
 public:
  FloatingPointScope() {}
  ~FloatingPointScope() {}
  FloatingPointScope(const FloatingPointScope&) = delete;
  FloatingPointScope& operator=(const FloatingPointScope&) = delete;
  void Renew() const {}
};
inline void PrepareFloatingPoint() {}

#endif

}  // namespace calc
