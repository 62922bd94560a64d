#include "steps/record.h"

#include "calc/command.h"
#include "calc/failure.h"
#include "calc/text_window.h"

namespace steps {
namespace {

// Files each report where the command is: an operand's reading, or the
// formula's operations.
class Recorder : public calc::Observer {
 public:
  explicit Recorder(Record& record) : record_(record) {}

  void OnStage(calc::Stage stage) override { stage_ = stage; }

  void OnExactDigits(std::uint64_t integer, int digits) override {
    if (OperandRecord* operand = Operand()) {
      operand->exact_digits = integer;
      operand->exact_digit_count = digits;
    }
  }

  void OnDigit(unsigned digit) override {
    if (OperandRecord* operand = Operand()) {
      operand->digits.push_back({digit, {}, {}});
      pending_ = Pending::kTimesTen;
    }
  }

  void OnPowerOfTen(int exponent, calc::ExtendedBits power, bool divide) override {
    if (OperandRecord* operand = Operand()) {
      operand->powers.push_back({exponent, power, divide, {}});
      pending_ = Pending::kPower;
    }
  }

  void OnScaledToZero() override {
    if (OperandRecord* operand = Operand()) operand->scaled_to_zero = true;
  }

  void OnTextRead(calc::TextOutcome outcome, calc::ExtendedBits value) override {
    if (OperandRecord* operand = Operand()) {
      operand->outcome = outcome;
      operand->value = value;
    }
  }

  void OnOperation(calc::Operation operation, calc::ExtendedBits left, calc::ExtendedBits right,
                   calc::ExtendedBits result) override {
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

  void OnToDouble(calc::ExtendedBits value, double result, bool overflow) override {
    const RoundingRecord rounding{value, result, overflow};
    if (OperandRecord* operand = Operand()) {
      operand->stored = rounding;
    } else if (stage_ == calc::Stage::kEvaluate) {
      record_.answer = rounding;
    }
  }

 private:
  enum class Pending { kNone, kTimesTen, kPlusDigit, kPower };

  OperandRecord* Operand() {
    if (stage_ == calc::Stage::kReadA) return &record_.a;
    if (stage_ == calc::Stage::kReadB) return &record_.b;
    return nullptr;
  }

  Record& record_;
  std::optional<calc::Stage> stage_;
  Pending pending_ = Pending::kNone;
};

FailedAt StageFailed(const Record& record) {
  if (!record.a.stored || record.a.stored->overflow) return FailedAt::kReadA;
  if (!record.b.stored || record.b.stored->overflow) return FailedAt::kReadB;
  return FailedAt::kEvaluate;
}

}  // namespace

Record RecordSteps(calc::FormulaKind kind, const std::string& a, const std::string& b,
                   const calc::DecimalSeparator& separator) {
  Record record{kind, separator, {}, {}, {}, {}, {}, {}, FailedAt::kNothing, {}};
  record.a.text = a;
  record.b.text = b;
  calc::TextWindow window(a, b);
  Recorder recorder(record);
  try {
    const calc::ObserverScope watching(recorder);
    calc::Run(kind, window, separator);
    record.answer_text = window.answer();
    record.sentence = window.sentence();
  } catch (const calc::Failure& failure) {
    record.failed_at = StageFailed(record);
    record.failure = calc::BoxText(failure.message());
  }
  return record;
}

}  // namespace steps
