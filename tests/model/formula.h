#pragma once
// The formulas as expressions the exact model evaluates: any grouping of
// the operations can be written down, evaluated with every operation
// rounded to extended, and shown as the answer field would show it.
//
// Expressions are texts over A, B, the digits 2 and 3, +, -, * and
// parentheses, one pair per operation: "((A*A)+((2*A)*B))+(B*B)".

#include <memory>
#include <string>
#include <vector>

#include "model/binary.h"

namespace model {

// An expression as a tree: an operation ('+', '-', '*') on two operands, or a
// leaf ('A', 'B', '2', '3').
struct ExpressionNode {
  char op = 0;
  char leaf = 0;
  std::unique_ptr<ExpressionNode> left, right;
};
std::unique_ptr<ExpressionNode> ParseExpression(const std::string& expression);

// The expression as evaluated: every operation rounded to extended, the
// result rounded once to double (infinite when it overflows).
Binary EvaluateExpression(const std::string& expression, double a, double b);
// The same before the rounding to double: the extended value.
Binary EvaluateExtended(const std::string& expression, double a, double b);

// What the answer field shows, or "!" for the overflow failure.
std::string ShownAnswer(const std::string& expression, double a, double b);

// The program's own evaluation order of formula `kind` (1 to 7).
std::string FormulaExpression(int kind);

// Every other way to compute formula `kind` that differs from it in one
// thing: another grouping or order of its sum, another grouping of one of
// its products (so another placement of its constant), or its left-hand
// side. Expressions that are the same computation are left out: those that
// only swap operands, rewrite x - (y - z) as (x - y) + z's mirror (rounding
// to nearest is symmetric), or move a constant whose products are exact
// (2 anywhere, 3 times A or B): every such pair gives the same value.
std::vector<std::string> AlternativeExpressions(int kind);

}  // namespace model
