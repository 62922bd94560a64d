#pragma once
// The learner's view as one JSON object, for other front ends (the browser
// edition draws its view from it): the lines as shown, each with its kind,
// and the values of the groups, the answer and the check as the answer
// field writes them.
//
//   {"formula": {"number": 1, "name": "square-of-sum", "title": "Квадрат суммы",
//                "identity": "(A + B)² = A² + 2AB + B²"},
//    "separator": ",", "lines": [{"kind": "identity", "text": "Квадрат суммы:  (A + B)² = ..."}, ...],
//    "groups": [{"label": "A²", "value": "2,25"}, ...], "answer": "12,25",
//    "check": {"value": "12,25", "equal": true}, "failure": null}

#include <string>

#include "steps/solution.h"

namespace steps {

std::string SolutionJson(const Solution& solution, const calc::DecimalSeparator& separator);

}  // namespace steps
