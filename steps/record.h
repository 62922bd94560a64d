#pragma once
// The steps of one calculation as the calculation made them: what the
// observer was told, in order, grouped by the command's stages. Plain data;
// report_text.h and report_json.h write it out.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "calc/command.h"
#include "calc/decimal_separator.h"
#include "calc/extended_bits.h"
#include "calc/formulas.h"
#include "calc/observer.h"

namespace calc {
class Failure;
}  // namespace calc

namespace steps {

struct OperationRecord {
  calc::Operation operation;
  calc::ExtendedBits left;
  calc::ExtendedBits right;
  calc::ExtendedBits result;
};

// One further mantissa digit: v*10, then + digit.
struct DigitRecord {
  unsigned digit;
  OperationRecord times_ten;
  OperationRecord plus_digit;
};

struct PowerRecord {
  int exponent;  // the power applied is 10^exponent (divided by when `divide`)
  calc::ExtendedBits power;
  bool divide;
  OperationRecord operation;
};

struct RoundingRecord {
  calc::ExtendedBits value;
  double result;
  bool overflow;
};

// Reading A or B: text to number, then the rounding into ValueA or ValueB.
struct OperandRecord {
  std::string text;
  std::optional<std::uint64_t> exact_digits;  // the leading digits, gathered exactly
  int exact_digit_count = 0;
  std::vector<DigitRecord> digits;
  std::vector<PowerRecord> powers;
  bool scaled_to_zero = false;
  std::optional<calc::ParseError> outcome;  // absent when reading did not end
  calc::ExtendedBits value;                  // the extended value, sign applied
  std::optional<RoundingRecord> stored;
};

struct Record {
  calc::FormulaKind kind;
  calc::DecimalSeparator separator;
  OperandRecord a;
  OperandRecord b;
  std::vector<OperationRecord> operations;  // the formula's, in its program's order
  std::optional<RoundingRecord> answer;
  std::string answer_text;  // as the answer field shows it
  std::string sentence;
  calc::Outcome outcome;  // where the command stopped
  std::string failure;  // the message as the error box shows it
};

// Records into `record` what the calculation it watches tells it; attached
// with calc::ObserverScope around one run of the calculation command, on a
// record started by StartRecord.
class Recorder : public calc::Observer {
 public:
  explicit Recorder(Record& record) : record_(record) {}

  void OnStage(calc::Stage stage) override { stage_ = stage; }
  void OnExactDigits(std::uint64_t integer, int digits) override;
  void OnDigit(unsigned digit) override;
  void OnPowerOfTen(int exponent, calc::ExtendedBits power, bool divide) override;
  void OnScaledToZero() override;
  void OnTextRead(calc::ParseError outcome, calc::ExtendedBits value) override;
  void OnOperation(calc::Operation operation, calc::ExtendedBits left, calc::ExtendedBits right,
                   calc::ExtendedBits result) override;
  void OnToDouble(calc::ExtendedBits value, double result, bool overflow) override;

 private:
  enum class Pending { kNone, kTimesTen, kPlusDigit, kPower };
  OperandRecord* Operand();

  Record& record_;
  std::optional<calc::Stage> stage_;
  Pending pending_ = Pending::kNone;
};

// A record of a command about to run on these texts.
Record StartRecord(calc::FormulaKind kind, const std::string& a, const std::string& b,
                   const calc::DecimalSeparator& separator);

// A command watched into `record` failed: where it stopped, and the
// message as the error box shows it.
void RecordFailure(Record& record, const calc::Failure& failure);

// Runs the calculation command on the two texts with a recorder attached.
//   RecordSteps(DifferenceOfCubes, "3", "2", ".") -> answer_text "19", 6 operations
Record RecordSteps(calc::FormulaKind kind, const std::string& a, const std::string& b,
                   const calc::DecimalSeparator& separator);

}  // namespace steps
