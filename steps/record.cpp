/*
 * Builds a Record of one calculation from callbacks made while it runs. Recorder files what is
 * reported under the operand being read or under the formula, by stage_, and pending_ ties an
 * operation to the digit or power announced before it. RecordSteps runs the command under
 * observation and then adds the answer or the failure, while RecordFailure works out the outcome
 * from the record itself when only a Failure is at hand.
 */
#include "steps/record.h"

#include "calc/command.h"
#include "calc/failure.h"

namespace steps {
void Recorder::OnExactDigits(std::uint64_t integer, int digits) {
  if (OperandRecord* operand = Operand()) {
    operand->exact_digits = integer;
    operand->exact_digit_count = digits;
  }
}

void Recorder::OnDigit(unsigned digit) {
  if (OperandRecord* operand = Operand()) {
    // At most a step per character: room for them all at the first, so
    // that a long mantissa's steps are not copied as they grow.
    if (operand->digits.empty()) operand->digits.reserve(operand->text.size());
    // The two empty operations are filled by the next two OnOperation calls, so the entry must be
    // in place before they come.
    operand->digits.push_back({digit, {}, {}});
    pending_ = Pending::kTimesTen;
  }
}

void Recorder::OnPowerOfTen(int exponent, calc::ExtendedBits power, bool divide) {
  if (OperandRecord* operand = Operand()) {
    operand->powers.push_back({exponent, power, divide, {}});
    pending_ = Pending::kPower;
  }
}

void Recorder::OnScaledToZero() {
  if (OperandRecord* operand = Operand()) operand->scaled_to_zero = true;
}

void Recorder::OnTextRead(calc::ParseError outcome, calc::ExtendedBits value) {
  if (OperandRecord* operand = Operand()) {
    operand->outcome = outcome;
    operand->value = value;
  }
}

// An operation belongs to an operand's reading (a digit's step or a
// power's) or to the formula.
void Recorder::OnOperation(calc::Operation operation, calc::ExtendedBits left, calc::ExtendedBits right,
                           calc::ExtendedBits result) {
  const OperationRecord made{operation, left, right, result};
  OperandRecord* operand = Operand();
  if (!operand) {
    if (stage_ == calc::Stage::kEvaluate) record_.operations.push_back(made);
    return;
  }
  // The field is chosen by order of arrival, not by the operation's kind: after OnDigit(3) the
  // first operation goes to times_ten, the second to plus_digit, and a third is dropped until
  // another digit or power is reported.
  switch (pending_) {
    case Pending::kTimesTen:
      operand->digits.back().times_ten = made;
      pending_ = Pending::kPlusDigit;
      break;
    case Pending::kPlusDigit:
      operand->digits.back().plus_digit = made;
      pending_ = Pending::kNone;
      break;
    case Pending::kPower:
      operand->powers.back().operation = made;
      pending_ = Pending::kNone;
      break;
    case Pending::kNone:
      break;
  }
}

void Recorder::OnToDouble(calc::ExtendedBits value, double result, bool overflow) {
  const RoundingRecord rounding{value, result, overflow};
  if (OperandRecord* operand = Operand()) {
    operand->stored = rounding;
  } else if (stage_ == calc::Stage::kEvaluate) {
    record_.answer = rounding;
  }
}

// Null outside the two reading stages, which is how the callbacks tell an operand's work from the
// formula's.
OperandRecord* Recorder::Operand() {
  if (stage_ == calc::Stage::kReadA) return &record_.a;
  if (stage_ == calc::Stage::kReadB) return &record_.b;
  return nullptr;
}

Record StartRecord(calc::FormulaKind kind, const std::string& a, const std::string& b,
                   const calc::DecimalSeparator& separator) {
  Record record{kind, separator, {}, {}, {}, {}, {}, {}, {}, {}};
  record.a.text = a;
  record.b.text = b;
  return record;
}

namespace {

// Where a command that failed with this record stopped: at the first
// operand that was not stored, or at the formula.
calc::Outcome WhereItStopped(const Record& record) {
  for (const auto& [stage, operand] : {std::pair{calc::Stage::kReadA, &record.a}, {calc::Stage::kReadB, &record.b}}) {
    // stored is set even when the conversion overflowed, so the second value tells an operand that
    // never reached the conversion (false) from one that overflowed in it (true).
    if (!operand->stored || operand->stored->overflow) return {stage, operand->stored.has_value()};
  }
  return {calc::Stage::kEvaluate, true};
}

}  // namespace

void RecordFailure(Record& record, const calc::Failure& failure) {
  record.outcome = WhereItStopped(record);
  record.failure = calc::BoxText(failure.message());
}

Record RecordSteps(calc::FormulaKind kind, const std::string& a, const std::string& b,
                   const calc::DecimalSeparator& separator) {
  Record record = StartRecord(kind, a, b, separator);
  Recorder recorder(record);
  char answer[calc::kNumberTextCapacity];
  char* end = answer;
  {
    // The inner block ends the observation once RunText returns, before the record is completed
    // below.
    const calc::ObserverScope watching(recorder);
    record.outcome = calc::RunText(kind, a, b, separator, answer, &end);
  }
  if (record.outcome.answered()) {
    // The text is bounded by end, so no terminating NUL is relied on.
    record.answer_text.assign(answer, end);
    record.sentence = calc::Sentence(kind);
  } else {
    record.failure = calc::BoxText(calc::FailureMessage(record.outcome, a, b));
  }
  return record;
}

}  // namespace steps
