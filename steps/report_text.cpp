#include "steps/report_text.h"

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "calc/echoed_text.h"
#include "calc/formulas.h"
#include "steps/exact.h"
#include "steps/plain_number.h"
#include "steps/view.h"

namespace steps {
namespace {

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
  explicit Writer(const Record& record) : record_(record), separator_(record.separator.text()) {}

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
    return out_;
  }

 private:
  void Line(const std::string& text) {
    out_ += text;
    out_ += '\n';
  }

  // A decimal from the views, with the separator in use.
  std::string Number(const std::string& decimal) const {
    std::string text;
    for (const char c : decimal) {
      if (c == '.') {
        text += separator_;
      } else {
        text += c;
      }
    }
    return text;
  }

  std::string Shown(const ValueView& value) const { return Number(value.decimal) + " (" + value.hex + ")"; }

  std::string Ulps(double ulps) const {
    return Number(SignedThreeDigits(ulps)) + " ед. последнего разряда";
  }

  // An operation: its operands, the result before and after rounding, and
  // the rounding error.
  void Operation(const std::string& prefix, const OperationView& view, const std::string& indent) {
    Line(indent + prefix + view.expression + ": " + Number(view.left.decimal) + std::string(OperationSign(view.operation)) +
         Number(view.right.decimal));
    if (view.overflow) {
      Line(indent + "    результат вне расширенного формата (больше 1" + separator_ + "19E4932)");
      return;
    }
    const std::string before = (view.exact_is_whole ? "точно: " : "точно ≈ ") + Number(view.exact);
    if (!view.rounded) {
      Line(indent + "    = " + Shown(view.result) + ", без округления");
      return;
    }
    Line(indent + "    " + before);
    Line(indent + "    округлено: " + Shown(view.result));
    Line(indent + "    ошибка округления: " + Ulps(view.error_ulps));
  }

  void Stored(const std::string& name, const RoundingRecord& rounding) {
    const RoundingView view = ViewRounding(rounding);
    if (view.overflow) {
      Line("  " + name + ": округление до double даёт больше наибольшего double");
      return;
    }
    Line("  " + name + " (double) = " + Number(view.stored.decimal));
    Line("    = " + view.stored.hex + ", ошибка округления до double: " +
         (view.error_ulps == 0 ? std::string("нет") : Ulps(view.error_ulps)));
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
      Line("  следующая цифра " + std::to_string(digit.digit) + ": v·10 + " + std::to_string(digit.digit));
      Operation("", ViewOperation(digit.times_ten, "v·10"), "    ");
      if (digit.times_ten.result.IsInfinite()) break;
      Operation("", ViewOperation(digit.plus_digit, "+ " + std::to_string(digit.digit)), "    ");
    }
    if (operand.scaled_to_zero) Line("  масштаб 10^-5120 или меньше: значение 0");
    for (const PowerRecord& power : operand.powers) {
      const std::string factor = "10^" + std::to_string(power.exponent);
      const ValueView rounded_power = ViewExtended(power.power);
      Line("  " + std::string(power.divide ? "деление на " : "умножение на ") + factor + ", " + factor +
           " в расширенном формате = " + Number(rounded_power.decimal));
      Operation("", ViewOperation(power.operation, power.divide ? "v / " + factor : "v × " + factor), "    ");
    }
    if (operand.outcome && *operand.outcome == calc::ParseError::kNone) {
      Line("  значение (расширенное): " + Shown(ViewExtended(operand.value)));
    }
    if (operand.stored) Stored(variable, *operand.stored);
    if (failed && operand.outcome && *operand.outcome != calc::ParseError::kNone) {
      Line("  текст не прочитан: " + Reason(*operand.outcome));
    }
  }

  // "1 цифра", "2 цифры", "5 цифр", "21 цифра", "12 цифр".
  static std::string Digits(int count) {
    const int last = count % 10, last_two = count % 100;
    const char* word = "цифр";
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
    for (std::size_t i = 0; i < record_.operations.size(); ++i) {
      const std::string expression = calc::StepText(record_.kind, static_cast<int>(i));
      Operation(std::to_string(i + 1) + ". ", ViewOperation(record_.operations[i], expression), "  ");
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
    return out_;
  }

  const Record& record_;
  std::string separator_;
  std::string out_;
};

}  // namespace

std::string StepsText(const Record& record) { return Writer(record).Write(); }

}  // namespace steps
