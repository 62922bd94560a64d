/*
 * Writes a finished Solution as JSON text by plain concatenation, with a helper for each list and
 * for the check. Strings go through Quoted, which leaves the quote marks to JsonString, while
 * punctuation, numbers and booleans are appended as they are. Nothing is calculated here: the
 * values arrive as text, and an absent answer, check or failure becomes null.
 */
#include "steps/solution_json.h"

#include <optional>
#include <string_view>
#include <vector>

#include "calc/formulas.h"
#include "steps/report_json.h"

namespace steps {
namespace {

std::string_view KindName(SolutionLineKind kind) {
  switch (kind) {
    case SolutionLineKind::kIdentity:
      return "identity";
    case SolutionLineKind::kInputs:
      return "inputs";
    case SolutionLineKind::kGroup:
      return "group";
    case SolutionLineKind::kSum:
      return "sum";
    case SolutionLineKind::kCheck:
      return "check";
    case SolutionLineKind::kExplanation:
      return "explanation";
    case SolutionLineKind::kFailure:
      break;
  }
  // kFailure leaves the switch by break, so this return serves it; with no default case, a
  // compiler can warn when an enumerator is added.
  return "failure";
}

std::string Quoted(std::string_view text) { return JsonString(std::string(text)); }

std::string OrNull(const std::string& text) { return text.empty() ? "null" : Quoted(text); }

std::string Lines(const Solution& solution) {
  std::string json = "[";
  for (const SolutionLine& line : solution.lines) {
    // Before the first element there is only the opening bracket, so commas start with the second
    // and an empty list gives "[]".
    if (json.size() > 1) json += ", ";
    json += "{\"kind\": " + Quoted(KindName(line.kind)) + ", \"text\": " + Quoted(line.text) + "}";
  }
  return json + "]";
}

std::string Groups(const Solution& solution) {
  std::string json = "[";
  for (const SolutionGroup& group : solution.groups) {
    if (json.size() > 1) json += ", ";
    json += "{\"label\": " + Quoted(group.label) + ", \"value\": " + Quoted(group.value) + "}";
  }
  return json + "]";
}

std::string Check(const Solution& solution) {
  // sides_equal is false by default too, so without this test a calculation that never reached the
  // check would read as unequal sides.
  if (!solution.check) return "null";
  return "{\"value\": " + Quoted(*solution.check) + ", \"equal\": " + (solution.sides_equal ? "true" : "false") +
         "}";
}

}  // namespace

std::string SolutionJson(const Solution& solution, const calc::DecimalSeparator& separator) {
  std::string json = "{\"formula\": {\"number\": " + std::to_string(static_cast<int>(solution.kind)) +
                     ", \"name\": " + Quoted(calc::FormulaName(solution.kind)) + ", \"title\": " +
                     Quoted(solution.title) + ", \"identity\": " + Quoted(solution.identity) + "},\n";
  json += " \"separator\": " + Quoted(separator.text()) + ",\n";
  json += " \"lines\": " + Lines(solution) + ",\n";
  json += " \"groups\": " + Groups(solution) + ",\n";
  json += " \"answer\": " + OrNull(solution.answer) + ", \"check\": " + Check(solution) +
          ", \"failure\": " + OrNull(solution.failure) + "}\n";
  return json;
}

}  // namespace steps
