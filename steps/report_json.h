#pragma once
// The steps of a calculation as one JSON object, for teaching tools and
// notebooks: fixed English keys, values as exact decimal strings with "."
// (a JSON number would round them) beside their hexadecimal form, errors in
// units in the last place as numbers (null where a value overflowed).
//
//   {"formula": {"number": 7, "name": "difference-of-cubes", "expression": "(A - B)*(((A*A) + (A*B)) + (B*B))"},
//    "separator": ".", "operands": [{"name": "A", "text": "3", ...}, ...],
//    "operations": [{"step": 1, "expression": "A - B", "operator": "-", ...}, ...],
//    "answer": {..., "text": "19"}, "sentence": "Разность кубов равна", "failure": null}

#include <string>

#include "steps/record.h"

namespace steps {

std::string StepsJson(const Record& record);

// A JSON string literal of the text, quotes included. Bytes that are not
// UTF-8 become U+FFFD, so that the document stays valid.
//   JsonString("a\"b\n") -> "\"a\\\"b\\n\""
std::string JsonString(const std::string& text);

}  // namespace steps
