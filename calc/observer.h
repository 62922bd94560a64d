#pragma once
// Watching a calculation: an observer attached to the thread is told of each
// step as the calculation makes it, by the very code that makes it, so what
// it records cannot drift from the answer. The arithmetic reports every
// rounded operation and the rounding to double; text to number reports how
// it reads; the command reports which of its stages it is in. With no
// observer attached, each report is one test of a thread-local pointer.
//
//   StepRecorder recorder;                 // an Observer
//   { ObserverScope watching(recorder); calc::Run(kind, window, separator); }

#include <cstdint>

#include "extended_bits.h"
#include "initial_exec.h"
#include "parse_error.h"

namespace calc {

enum class Operation : char { kAdd = '+', kSubtract = '-', kMultiply = '*', kDivide = '/' };

// The command's stages, in their order.
// Reading an operand ends with its rounding to double (the store into
// ValueA or ValueB); evaluating ends with the rounding of the answer.
enum class Stage { kReadA, kReadB, kEvaluate, kShowAnswer };

class Observer {
 public:
  virtual ~Observer() = default;

  virtual void OnStage(Stage) {}
  // Text to number: the mantissa's first digits, gathered exactly as an
  // integer (`digits` of them, leading zeros included).
  virtual void OnExactDigits(std::uint64_t, int /*digits*/) {}
  // A further mantissa digit, which the next two operations (v*10, then
  // + digit) accumulate, each rounded.
  virtual void OnDigit(unsigned) {}
  // The next operation scales by 10^exponent, `power` being that power
  // rounded once to extended; a division when `divide`.
  virtual void OnPowerOfTen(int /*exponent*/, ExtendedBits /*power*/, bool /*divide*/) {}
  // A scale of 10^-5120 or below: the value becomes 0 without an operation.
  virtual void OnScaledToZero() {}
  // The end of text to number: the value, sign applied (kNone), or the
  // reason it is not a number.
  virtual void OnTextRead(ParseError, ExtendedBits) {}
  // One rounded extended operation.
  virtual void OnOperation(Operation, ExtendedBits, ExtendedBits, ExtendedBits /*result*/) {}
  // The rounding of an extended value to double.
  virtual void OnToDouble(ExtendedBits, double /*result*/, bool /*overflow*/) {}
};

// The observer of this thread's calculations, or null.
extern constinit thread_local Observer* current_observer FORMULAS_INITIAL_EXEC;

// Attaches an observer for its lifetime; the one before comes back after.
class ObserverScope {
 public:
  explicit ObserverScope(Observer& observer) : previous_(current_observer) { current_observer = &observer; }
  ~ObserverScope() { current_observer = previous_; }
  ObserverScope(const ObserverScope&) = delete;
  ObserverScope& operator=(const ObserverScope&) = delete;

 private:
  Observer* previous_;
};

inline void ReportStage(Stage stage) {
  if (current_observer) [[unlikely]] current_observer->OnStage(stage);
}

}  // namespace calc
