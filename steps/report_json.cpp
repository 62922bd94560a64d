/*
 * Builds one JSON document by joining strings. StepsJson walks a finished record from the formula
 * down to the failure, and small helpers turn each recorded step into an object. A single Views is
 * handed down through them and supplies the decimals, hexadecimal forms and rounding errors for
 * the raw bits. Free text such as an operand or a message passes through JsonString, while fixed
 * names are quoted as they stand. Much of what the calculation did not reach is written as null,
 * so the keys stay in place after a failure.
 */
#include "steps/report_json.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "calc/formulas.h"
#include "calc/utf8.h"
#include "steps/exact.h"
#include "steps/plain_number.h"
#include "steps/view.h"

namespace steps {
namespace {

std::string Number(double value) {
  // JSON has no NaN, so an error without a value becomes null; other values go in as bare numbers,
  // without quotes.
  if (std::isnan(value)) return "null";
  return SeventeenDigits(value);
}

std::string Bool(bool value) { return value ? "true" : "false"; }

std::string Value(const ValueView& view) {
  return "{\"decimal\": " + JsonString(view.decimal) + ", \"hex\": " + JsonString(view.hex) + "}";
}

std::string Operation(Views& views, const OperationRecord& record, std::string expression) {
  // The exact result is asked for every time, since the "exact" key is written even when nothing
  // was rounded.
  const OperationView view = views.Operation(record, std::move(expression), ExactWanted::kAlways);
  return "{\"expression\": " + JsonString(view.expression) + ", \"operator\": " + JsonString(std::string(1, view.operation)) +
         ", \"left\": " + Value(*view.left) + ", \"right\": " + Value(*view.right) + ", \"exact\": " + JsonString(view.exact) +
         ", \"exact_is_whole\": " + Bool(view.exact_is_whole) + ", \"rounded\": " + Value(*view.result) +
         ", \"error_ulps\": " + Number(view.error_ulps) + ", \"overflow\": " + Bool(view.overflow) + "}";
}

// The closing brace must stay the last character: StepsJson pops it to add "text" to the answer's
// object.
std::string Rounding(Views& views, const RoundingRecord& record) {
  const RoundingView view = views.Rounding(record);
  return "{\"extended\": " + Value(*view.extended) + ", \"double\": " + Value(view.stored) +
         ", \"error_ulps\": " + Number(view.error_ulps) + ", \"overflow\": " + Bool(view.overflow) + "}";
}

std::string_view Outcome(calc::ParseError outcome) {
  switch (outcome) {
    case calc::ParseError::kNone:
      return "value";
    case calc::ParseError::kNoMantissa:
      return "no-mantissa";
    case calc::ParseError::kUnexpectedCharacter:
      return "unexpected-character";
    case calc::ParseError::kOutOfRange:
      return "out-of-range";
  }
  return {};
}

std::string Operand(Views& views, const char* name, const OperandRecord& operand) {
  std::string json = "{\"name\": \"" + std::string(name) + "\", \"text\": " + JsonString(operand.text);
  json += ", \"exact_digits\": ";
  // A 64-bit value can exceed 2^53, above which many JSON readers lose digits, so it is written as
  // a string; the count is a plain number.
  json += operand.exact_digits ? "{\"value\": \"" + std::to_string(*operand.exact_digits) +
                                     "\", \"count\": " + std::to_string(operand.exact_digit_count) + "}"
                               : std::string("null");
  json += ", \"digit_steps\": [";
  for (std::size_t i = 0; i < operand.digits.size(); ++i) {
    const DigitRecord& digit = operand.digits[i];
    if (i) json += ", ";
    json += "{\"digit\": " + std::to_string(digit.digit) + ", \"times_ten\": " +
            Operation(views, digit.times_ten, "v*10") + ", \"plus_digit\": ";
    // Once v*10 is infinite the addition has nothing to show, so its key stays with null.
    json += digit.times_ten.result.IsInfinite() ? std::string("null")
                                               : Operation(views, digit.plus_digit, "v + " + std::to_string(digit.digit));
    json += "}";
  }
  json += "], \"scaled_to_zero\": " + Bool(operand.scaled_to_zero) + ", \"power_steps\": [";
  for (std::size_t i = 0; i < operand.powers.size(); ++i) {
    const PowerRecord& power = operand.powers[i];
    if (i) json += ", ";
    const std::string factor = "10^" + std::to_string(power.exponent);
    json += "{\"exponent\": " + std::to_string(power.exponent) + ", \"divide\": " + Bool(power.divide) +
            ", \"power\": " + Value(*views.Extended(power.power)) + ", \"operation\": " +
            Operation(views, power.operation, power.divide ? "v/" + factor : "v*" + factor) + "}";
  }
  json += "], \"outcome\": ";
  json += operand.outcome ? JsonString(std::string(Outcome(*operand.outcome))) : std::string("null");
  json += ", \"extended\": ";
  // Comparing an empty optional with a value gives false, so an unfinished reading and a failed
  // one both give null here.
  json += operand.outcome == calc::ParseError::kNone ? Value(*views.Extended(operand.value)) : std::string("null");
  json += ", \"stored\": ";
  json += operand.stored ? Rounding(views, *operand.stored) : std::string("null");
  return json + "}";
}

std::string_view Stage(calc::Stage at) {
  switch (at) {
    case calc::Stage::kReadA:
      return "read-a";
    case calc::Stage::kReadB:
      return "read-b";
    case calc::Stage::kEvaluate:
      return "evaluate";
    case calc::Stage::kShowAnswer:
      break;
  }
  return {};
}

}  // namespace

std::string JsonString(const std::string& text) {
  std::string json = "\"";
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '"' || c == '\\') {
      json += '\\';
      json += static_cast<char>(c);
    } else if (c == '\n') {
      json += "\\n";
    } else if (c == '\t') {
      json += "\\t";
    } else if (c < 0x20 || c == 0x7F) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      json += escaped;
    } else if (c < 0x80) {
      json += static_cast<char>(c);
    } else if (char32_t code = 0;
               const std::size_t length = calc::Utf8SequenceLength(std::string_view(text).substr(i), code)) {
      // A non-zero length means a valid sequence: its bytes are copied unchanged and i moves past
      // them, so the ++i below must be skipped.
      json.append(text, i, length);
      i += length;
      continue;
    } else {
      // Only one byte is replaced, so two stray bytes in a row give two U+FFFD, and a valid
      // sequence after them is still found.
      json += "\\ufffd";
    }
    ++i;
  }
  return json + "\"";
}

std::string StepsJson(const Record& record) {
  std::string json = "{\"formula\": {\"number\": " + std::to_string(static_cast<int>(record.kind)) +
                     ", \"name\": \"" + std::string(calc::FormulaName(record.kind)) +
                     "\", \"expression\": " + JsonString(calc::FormulaText(record.kind)) + "}";
  json += ", \"separator\": " + JsonString(std::string(record.separator.text()));
  Views views;
  json += ", \"operands\": [" + Operand(views, "A", record.a);
  // When the command stopped at A there is nothing to tell of B, so "operands" holds one object.
  if (record.outcome.stage != calc::Stage::kReadA) json += ", " + Operand(views, "B", record.b);
  json += "], \"operations\": [";
  for (std::size_t i = 0; i < record.operations.size(); ++i) {
    if (i) json += ", ";
    std::string step = Operation(views, record.operations[i], calc::StepText(record.kind, static_cast<int>(i)));
    // Operation returns a whole object; dropping its first brace lets "step" go in front. For i =
    // 0 the entry starts {"step": 1, "expression": while StepText is given 0.
    json += "{\"step\": " + std::to_string(i + 1) + ", " + step.substr(1);
  }
  json += "], \"answer\": ";
  // The rounding may be on record although the command failed; it is then still written, with null
  // for "text".
  if (record.answer) {
    std::string rounding = Rounding(views, *record.answer);
    rounding.pop_back();
    json += rounding + ", \"text\": " +
            (record.outcome.answered() ? JsonString(record.answer_text) : std::string("null")) + "}";
  } else {
    json += "null";
  }
  json += ", \"sentence\": ";
  json += record.outcome.answered() ? JsonString(record.sentence) : std::string("null");
  json += ", \"failure\": ";
  json += record.outcome.answered()
              ? std::string("null")
              : "{\"stage\": \"" + std::string(Stage(record.outcome.stage)) + "\", \"message\": " + JsonString(record.failure) + "}";
  return json + "}\n";
}

}  // namespace steps
