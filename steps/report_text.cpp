/*
 * Lays the record out as readable lines, in the order the command worked. Writer appends
 * everything to one buffer, and the stage where the command stopped decides how far it goes: a
 * failure ends the text early with its message. Without a sink the buffer becomes the returned
 * string; with one it is emptied into the sink between operations and once more at the end.
 * Numbers come from Views with a point and get the separator in use as they are appended. A Writer
 * serves one call of Write, which gives its buffer away.
 */
#include "steps/report_text.h"

#include <cstddef>
#include <optional>
#include <utility>
#include <string_view>
#include <vector>

#include "calc/echoed_text.h"
#include "calc/formulas.h"
#include "steps/exact.h"
#include "steps/plain_number.h"
#include "steps/view.h"

namespace steps {
namespace {

// Anything but the first three is shown as a minus, so a new operation needs its own case here.
std::string_view OperationSign(char operation) {
  switch (operation) {
    case '*':
      return " × ";
    case '/':
      return " / ";
    case '+':
      return " + ";
    default:
      return " − ";
  }
}

class Writer {
 public:
  using Sink = std::function<bool(std::string_view)>;

  // Writes the whole text into one string, or in pieces to `sink`.
  Writer(const Record& record, const Sink* sink)
      : record_(record), separator_(record.separator.text()), sink_(sink) {
    // Fullness is checked only before an operation, so the buffer can run past kPiece; the second
    // kPiece leaves room for that without growing.
    out_.reserve(sink ? 2 * kPiece : ExpectedSize());
  }

  std::string Write() {
    Line("Ход вычисления: " + std::string(calc::FormulaOf(record_.kind).caption) + ", " + calc::FormulaText(record_.kind));
    Line("Разделитель дробной части: «" + separator_ + "»");
    Operand("A", "ValueA", record_.a, record_.outcome.stage == calc::Stage::kReadA);
    if (record_.outcome.stage == calc::Stage::kReadA) return Failed();
    Operand("B", "ValueB", record_.b, record_.outcome.stage == calc::Stage::kReadB);
    if (record_.outcome.stage == calc::Stage::kReadB) return Failed();
    Evaluation();
    if (record_.outcome.stage == calc::Stage::kEvaluate) return Failed();
    Line("");
    Line("Ответ: " + record_.answer_text);
    return Finished();
  }

 private:
  static constexpr std::size_t kPiece = 64 * 1024;

  // The text, or what is left of it for the sink (then returned empty).
  std::string Finished() {
    if (sink_) {
      Flush();
      out_.clear();
    }
    return std::move(out_);
  }

  void FlushWhenFull() {
    if (sink_ && out_.size() >= kPiece) Flush();
  }

  void Flush() {
    // After one refusal the sink is left alone; the rest is still formatted but thrown away, which
    // keeps the buffer small.
    if (!sink_failed_ && !out_.empty()) sink_failed_ = !(*sink_)(out_);
    out_.clear();
  }

  // Room for the whole text at once: a long mantissa's steps run to
  // megabytes, and a string grown by doubling copies them over and over.
  std::size_t ExpectedSize() const {
    constexpr std::size_t kPerOperation = 400, kPerOperand = 1000;
    std::size_t operations = record_.operations.size();
    for (const OperandRecord* operand : {&record_.a, &record_.b}) {
      // Each digit step holds two operations, v*10 and + digit. An operand with 1000 digit steps
      // and one power counts 2001 operations, about 800 KB. A wrong estimate costs only copying or
      // memory.
      operations += 2 * operand->digits.size() + operand->powers.size();
    }
    return operations * kPerOperation + 2 * kPerOperand + 2 * (record_.a.text.size() + record_.b.text.size());
  }

  void Line(std::string_view text) {
    out_ += text;
    out_ += '\n';
  }

  // A decimal from the views, with the separator in use.
  void PutNumber(std::string_view decimal) {
    for (std::size_t at = 0;;) {
      // With a comma in use, "12.5" is appended as "12", then ",", then "5"; text without a point
      // goes in whole.
      const std::size_t point = decimal.find('.', at);
      out_.append(decimal, at, point == std::string_view::npos ? std::string_view::npos : point - at);
      if (point == std::string_view::npos) return;
      out_ += separator_;
      at = point + 1;
    }
  }

  // Borrows the end of out_ as working space and cuts it back, so the buffer is unchanged on
  // return. Nothing in between may flush, or mark would no longer fit.
  std::string Number(std::string_view decimal) {
    const std::size_t mark = out_.size();
    PutNumber(decimal);
    std::string text = out_.substr(mark);
    out_.resize(mark);
    return text;
  }

  void PutShown(const ValueView& value) {
    PutNumber(value.decimal);
    out_ += " (";
    out_ += value.hex;
    out_ += ')';
  }

  void PutUlps(double ulps) {
    PutNumber(SignedThreeDigits(ulps));
    out_ += " ед. последнего разряда";
  }

  // An operation: its operands, the result before and after rounding, and
  // the rounding error.
  void Operation(std::string_view prefix, const OperationRecord& record, std::string expression,
                 std::string_view indent) {
    // Flushing before anything of this operation is written keeps its lines together in one piece.
    FlushWhenFull();
    const OperationView view = views_.Operation(record, std::move(expression), ExactWanted::kWhenRounded);
    out_ += indent;
    out_ += prefix;
    out_ += view.expression;
    out_ += ": ";
    PutNumber(view.left->decimal);
    out_ += OperationSign(view.operation);
    PutNumber(view.right->decimal);
    out_ += '\n';
    out_ += indent;
    // Overflow is settled first: there is no finite result to print and no error to measure.
    if (view.overflow) {
      out_ += "    результат вне расширенного формата (больше 1";
      out_ += separator_;
      Line("19E4932)");
      return;
    }
    // The exact decimal was requested only for rounded operations, so this branch must return
    // before view.exact is used.
    if (!view.rounded) {
      out_ += "    = ";
      PutShown(*view.result);
      Line(", без округления");
      return;
    }
    // The "≈" marks a decimal that does not give the exact result in full.
    out_ += view.exact_is_whole ? "    точно: " : "    точно ≈ ";
    PutNumber(view.exact);
    out_ += '\n';
    out_ += indent;
    out_ += "    округлено: ";
    PutShown(*view.result);
    out_ += '\n';
    out_ += indent;
    out_ += "    ошибка округления: ";
    PutUlps(view.error_ulps);
    out_ += '\n';
  }

  void Stored(const std::string& name, const RoundingRecord& rounding) {
    const RoundingView view = views_.Rounding(rounding);
    if (view.overflow) {
      Line("  " + name + ": округление до double даёт больше наибольшего double");
      return;
    }
    out_ += "  " + name + " (double) = ";
    PutNumber(view.stored.decimal);
    out_ += "\n    = " + view.stored.hex + ", ошибка округления до double: ";
    if (view.error_ulps == 0) {
      out_ += "нет";
    } else {
      PutUlps(view.error_ulps);
    }
    out_ += '\n';
  }

  void Operand(const std::string& name, const std::string& variable, const OperandRecord& operand,
               bool failed) {
    Line("");
    Line(name + ": текст «" + calc::EchoedText(operand.text) + "»");
    if (operand.exact_digits) {
      Line("  цифры мантиссы: " + std::to_string(*operand.exact_digits) + ", собраны точно (" +
           Digits(operand.exact_digit_count) + ")");
    }
    for (const DigitRecord& digit : operand.digits) {
      const std::string shown = std::to_string(digit.digit);
      out_ += "  следующая цифра ";
      out_ += shown;
      out_ += ": v·10 + ";
      Line(shown);
      Operation("", digit.times_ten, "v·10", "    ");
      // After an infinite v*10 neither its addition nor later digits are shown.
      if (digit.times_ten.result.IsInfinite()) break;
      Operation("", digit.plus_digit, "+ " + shown, "    ");
    }
    if (operand.scaled_to_zero) Line("  масштаб 10^-5120 или меньше: значение 0");
    for (const PowerRecord& power : operand.powers) {
      const std::string factor = "10^" + std::to_string(power.exponent);
      const SharedValueView rounded_power = views_.Extended(power.power);
      // Number has restored the end of out_ before Line appends, since arguments are evaluated
      // before the call.
      Line("  " + std::string(power.divide ? "деление на " : "умножение на ") + factor + ", " + factor +
           " в расширенном формате = " + Number(rounded_power->decimal));
      Operation("", power.operation, power.divide ? "v / " + factor : "v × " + factor, "    ");
    }
    if (operand.outcome && *operand.outcome == calc::ParseError::kNone) {
      out_ += "  значение (расширенное): ";
      PutShown(*views_.Extended(operand.value));
      out_ += '\n';
    }
    if (operand.stored) Stored(variable, *operand.stored);
    // The reason is given only for the operand where the command stopped. If its text was read,
    // the outcome is kNone and no such line appears, even though the command stopped there.
    if (failed && operand.outcome && *operand.outcome != calc::ParseError::kNone) {
      Line("  текст не прочитан: " + Reason(*operand.outcome));
    }
  }

  // "1 цифра", "2 цифры", "5 цифр", "21 цифра", "12 цифр".
  static std::string Digits(int count) {
    const int last = count % 10, last_two = count % 100;
    const char* word = "цифр";
    // Numbers ending in 11 to 14 go against their last digit: 21 takes "цифра" but 11 takes
    // "цифр", and 112 takes "цифр" although it ends in 2.
    if (last == 1 && last_two != 11) {
      word = "цифра";
    } else if (last >= 2 && last <= 4 && (last_two < 12 || last_two > 14)) {
      word = "цифры";
    }
    return std::to_string(count) + " " + word;
  }

  static std::string Reason(calc::ParseError outcome) {
    switch (outcome) {
      case calc::ParseError::kNoMantissa:
        return "нет ни цифры, ни разделителя мантиссы";
      case calc::ParseError::kUnexpectedCharacter:
        return "недопустимый или лишний символ";
      case calc::ParseError::kOutOfRange:
        return "значение вышло за пределы расширенного формата";
      case calc::ParseError::kNone:
        break;
    }
    return {};
  }

  void Evaluation() {
    Line("");
    Line("Вычисление по формуле, каждое действие округляется до 64 двоичных разрядов:");
    // The position in the list picks the expression from StepText, so the record must keep the
    // program's order; the printed number is one higher.
    for (std::size_t i = 0; i < record_.operations.size(); ++i) {
      Operation(std::to_string(i + 1) + ". ", record_.operations[i], calc::StepText(record_.kind, static_cast<int>(i)),
                "  ");
    }
    if (record_.answer) {
      Line("");
      Line("Округление результата до double:");
      Stored("Answer", *record_.answer);
    }
  }

  std::string Failed() {
    Line("");
    Line("Сбой: " + calc::EchoedMessage(record_.failure));
    return Finished();
  }

  // Held by reference, as the sink is by pointer, so both must outlive the Writer.
  const Record& record_;
  std::string separator_;
  const Sink* sink_;
  bool sink_failed_ = false;
  Views views_;
  std::string out_;
};

}  // namespace

std::string StepsText(const Record& record) { return Writer(record, nullptr).Write(); }

void WriteStepsText(const Record& record, const std::function<bool(std::string_view)>& write) {
  // With a sink Write returns an empty string, so its result is dropped.
  Writer(record, &write).Write();
}

}  // namespace steps
