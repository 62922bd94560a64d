#include "steps/record.h"

#include "calc/command.h"
#include "calc/failure.h"
#include "calc/text_window.h"

namespace steps {
void Recorder::OnExactDigits(std::uint64_t integer, int digits) {
  if (OperandRecord* operand = Operand()) {
    operand->exact_digits = integer;
    operand->exact_digit_count = digits;
  }
}

void Recorder::OnDigit(unsigned digit) {
  if (OperandRecord* operand = Operand()) {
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

void Recorder::OnTextRead(calc::TextOutcome outcome, calc::ExtendedBits value) {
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

OperandRecord* Recorder::Operand() {
  if (stage_ == calc::Stage::kReadA) return &record_.a;
  if (stage_ == calc::Stage::kReadB) return &record_.b;
  return nullptr;
}

Record StartRecord(calc::FormulaKind kind, const std::string& a, const std::string& b,
                   const calc::DecimalSeparator& separator) {
  Record record{kind, separator, {}, {}, {}, {}, {}, {}, FailedAt::kNothing, {}};
  record.a.text = a;
  record.b.text = b;
  return record;
}

namespace {

// Where a command that failed with this record stopped.
FailedAt WhereItFailed(const Record& record) {
  if (!record.a.stored || record.a.stored->overflow) return FailedAt::kReadA;
  if (!record.b.stored || record.b.stored->overflow) return FailedAt::kReadB;
  return FailedAt::kEvaluate;
}

}  // namespace

void RecordFailure(Record& record, const calc::Failure& failure) {
  record.failed_at = WhereItFailed(record);
  record.failure = calc::BoxText(failure.message());
}

Record RecordSteps(calc::FormulaKind kind, const std::string& a, const std::string& b,
                   const calc::DecimalSeparator& separator) {
  Record record = StartRecord(kind, a, b, separator);
  calc::TextWindow window(a, b);
  Recorder recorder(record);
  try {
    const calc::ObserverScope watching(recorder);
    calc::Run(kind, window, separator);
    record.answer_text = window.answer();
    record.sentence = window.sentence();
  } catch (const calc::Failure& failure) {
    RecordFailure(record, failure);
  }
  return record;
}

}  // namespace steps
