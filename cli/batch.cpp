#include "batch.h"

#include <string>

#include "calc/command.h"
#include "calc/echoed_text.h"
#include "calc/failure.h"
#include "calc/number_to_text.h"
#include "formula_names.h"
#include "precise_text.h"

namespace cli {
namespace {

constexpr std::string_view kFieldsMessage = "error: expected three fields KIND<TAB>A<TAB>B";

// "error: '<text>' is not a valid floating point value.", as the error box
// says it.
void AppendInvalid(std::string_view text, std::string& out) {
  out += "error: '";
  calc::AppendEchoedText(text, out);
  out += "' is not a valid floating point value.";
}

// The position of the line's first tab, or npos. The first field, a
// formula's number or name, is short: a plain loop finds its end sooner
// than a call to memchr would.
std::size_t ShortFieldEnd(std::string_view line) {
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '\t') return i;
  }
  return line.npos;
}

}  // namespace

void AppendBatchLine(std::string_view line, const calc::DecimalSeparator& separator, std::string& out,
                     AnswerStyle style) {
  const std::size_t first = ShortFieldEnd(line);
  const std::size_t second = first == line.npos ? line.npos : line.find('\t', first + 1);
  const std::string_view b = second == line.npos ? std::string_view() : line.substr(second + 1);
  // A line of more than three fields has a tab in B. B read as a number
  // has none (the number syntax has no tab, nor can the separator be one),
  // so the search is left for the lines that B did not answer.
  const auto malformed = [&] { return second == line.npos || b.find('\t') != b.npos; };
  calc::FormulaKind kind{};
  if (!FindFormula(line.substr(0, first), kind)) {
    if (malformed()) {
      out += kFieldsMessage;
      return;
    }
    static const std::string unknown = "error: KIND must be " + FormulaNumbers() + " or a formula's name";
    out += unknown;
    return;
  }
  if (second == line.npos) {
    out += kFieldsMessage;
    return;
  }
  const std::string_view a = line.substr(first + 1, second - first - 1);
  char answer[calc::kNumberTextCapacity];
  char* end = answer;
  const calc::Outcome outcome = calc::AnswerText(kind, a, b, separator, answer, &end);
  const bool b_read = outcome.answered() || outcome.stage == calc::Stage::kEvaluate;
  if (!b_read && malformed()) {
    out += kFieldsMessage;
    return;
  }
  if (outcome.answered()) {
    if (style.sentence) out.append(calc::FormulaOf(kind).sentence).append(" ");
    if (style.precise) {
      AppendPreciseText(calc::Answer, separator, out);
    } else {
      out.append(answer, end);
    }
  } else if (outcome.overflow) {
    out += "error: ";
    out += calc::kOverflowMessage;
    out += '.';
  } else {
    AppendInvalid(outcome.stage == calc::Stage::kReadA ? a : b, out);
  }
}

std::string BatchLine(std::string_view line, const calc::DecimalSeparator& separator, AnswerStyle style) {
  std::string out;
  AppendBatchLine(line, separator, out, style);
  return out;
}

std::string OverlongLine() {
  return "error: line longer than " + std::to_string(kLineLimit) + " bytes, skipped";
}

}  // namespace cli
