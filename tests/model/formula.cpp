#include "model/formula.h"

#include <algorithm>
#include <cstddef>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <utility>

#include "model/decimal.h"

namespace model {
namespace {

// ---- Parsing and evaluation ------------------------------------------------

using Node = ExpressionNode;

class Parser {
 public:
  explicit Parser(const std::string& text) : text_(text) {}

  std::unique_ptr<Node> Parse() {
    auto node = Binary();
    if (pos_ != text_.size()) Fail();
    return node;
  }

 private:
  [[noreturn]] void Fail() const { throw std::invalid_argument("bad expression: " + text_); }

  std::unique_ptr<Node> Binary() {
    auto left = Operand();
    if (pos_ == text_.size() || text_[pos_] == ')') return left;
    auto node = std::make_unique<Node>();
    node->op = text_[pos_++];
    if (node->op != '+' && node->op != '-' && node->op != '*') Fail();
    node->left = std::move(left);
    node->right = Operand();
    return node;
  }

  std::unique_ptr<Node> Operand() {
    if (pos_ == text_.size()) Fail();
    const char c = text_[pos_++];
    if (c == '(') {
      auto node = Binary();
      if (pos_ == text_.size() || text_[pos_++] != ')') Fail();
      return node;
    }
    if (c != 'A' && c != 'B' && c != '2' && c != '3') Fail();
    auto node = std::make_unique<Node>();
    node->leaf = c;
    return node;
  }

  const std::string& text_;
  std::size_t pos_ = 0;
};

model::Binary Evaluate(const Node& node, const model::Binary& a, const model::Binary& b) {
  if (node.op == 0) {
    switch (node.leaf) {
      case 'A':
        return a;
      case 'B':
        return b;
      default:
        return FromInteger(kExtended, node.leaf - '0');
    }
  }
  const model::Binary x = Evaluate(*node.left, a, b);
  const model::Binary y = Evaluate(*node.right, a, b);
  switch (node.op) {
    case '+':
      return Add(kExtended, x, y);
    case '-':
      return Subtract(kExtended, x, y);
    default:
      return Multiply(kExtended, x, y);
  }
}

// ---- Enumerating groupings -------------------------------------------------
// Expressions are built fully parenthesised; the operands of + and * are put
// in a fixed order, so that two texts are equal exactly when the
// computations are the same up to swapping operands.

std::string Join(const std::string& x, char op, const std::string& y) {
  if (op == '-') return "(" + x + "-" + y + ")";
  return x <= y ? "(" + x + op + y + ")" : "(" + y + op + x + ")";
}

// Every product of `atoms` (in any grouping and order).
std::set<std::string> Products(const std::vector<std::string>& atoms) {
  if (atoms.size() == 1) return {atoms[0]};
  std::set<std::string> result;
  const unsigned n = static_cast<unsigned>(atoms.size());
  for (unsigned mask = 1; mask + 1 < (1u << n); ++mask) {
    std::vector<std::string> left, right;
    for (unsigned i = 0; i < n; ++i) ((mask >> i) & 1 ? left : right).push_back(atoms[i]);
    for (const std::string& l : Products(left)) {
      for (const std::string& r : Products(right)) result.insert(Join(l, '*', r));
    }
  }
  return result;
}

struct Term {
  bool negative;
  std::string expression;
};

// Every way to compute the signed sum of `terms` with binary + and -, in any
// grouping and order, without a unary minus.
std::set<std::string> Sums(const std::vector<Term>& terms) {
  if (terms.size() == 1) {
    if (terms[0].negative) return {};
    return {terms[0].expression};
  }
  std::set<std::string> result;
  const unsigned n = static_cast<unsigned>(terms.size());
  for (unsigned mask = 1; mask + 1 < (1u << n); ++mask) {
    std::vector<Term> left, right, right_flipped;
    for (unsigned i = 0; i < n; ++i) {
      if ((mask >> i) & 1) {
        left.push_back(terms[i]);
      } else {
        right.push_back(terms[i]);
        right_flipped.push_back({!terms[i].negative, terms[i].expression});
      }
    }
    const std::set<std::string> ls = Sums(left);
    for (const std::string& r : Sums(right)) {
      for (const std::string& l : ls) result.insert(Join(l, '+', r));
    }
    for (const std::string& r : Sums(right_flipped)) {
      for (const std::string& l : ls) result.insert(Join(l, '-', r));
    }
  }
  return result;
}

// Formula `kind` as the program computes it: terms summed left to right,
// and each term's product as given, or for formulas 5 to 7 two factors.
struct Shape {
  std::vector<Term> terms;                   // the sum (formulas 1 to 4, and the second factor of 6, 7)
  std::vector<std::vector<std::string>> atoms;  // each term's factors, in the program's order
  std::string first_factor;                  // formulas 5 to 7: the factor before the sum
  std::string left_hand_side;
};

// ((c*x)*y)*z...: the constant first, then the other factors one at a time.
std::string LeftProduct(const std::vector<std::string>& atoms) {
  std::string e = atoms[0];
  for (std::size_t i = 1; i < atoms.size(); ++i) e = Join(e, '*', atoms[i]);
  return e;
}

std::string LeftSum(const std::vector<Term>& terms) {
  std::string e = terms[0].expression;
  for (std::size_t i = 1; i < terms.size(); ++i) e = Join(e, terms[i].negative ? '-' : '+', terms[i].expression);
  return e;
}

Shape ShapeOf(int kind) {
  using Atoms = std::vector<std::vector<std::string>>;
  Shape s;
  const auto sum = [&s](const Atoms& atoms, std::vector<bool> negative) {
    s.atoms = atoms;
    for (std::size_t i = 0; i < atoms.size(); ++i) s.terms.push_back({negative[i], LeftProduct(atoms[i])});
  };
  switch (kind) {
    case 1:
      sum({{"A", "A"}, {"2", "A", "B"}, {"B", "B"}}, {false, false, false});
      s.left_hand_side = Join("(A+B)", '*', "(A+B)");
      break;
    case 2:
      sum({{"A", "A"}, {"2", "A", "B"}, {"B", "B"}}, {false, true, false});
      s.left_hand_side = Join("(A-B)", '*', "(A-B)");
      break;
    case 3:
      sum({{"A", "A", "A"}, {"3", "A", "A", "B"}, {"3", "A", "B", "B"}, {"B", "B", "B"}}, {false, false, false, false});
      s.left_hand_side = Join(Join("(A+B)", '*', "(A+B)"), '*', "(A+B)");
      break;
    case 4:
      sum({{"A", "A", "A"}, {"3", "A", "A", "B"}, {"3", "A", "B", "B"}, {"B", "B", "B"}}, {false, true, false, true});
      s.left_hand_side = Join(Join("(A-B)", '*', "(A-B)"), '*', "(A-B)");
      break;
    case 5:
      s.first_factor = "(A-B)";
      s.terms = {{false, "A"}, {false, "B"}};  // the second factor, A + B
      s.left_hand_side = Join("(A*A)", '-', "(B*B)");
      break;
    case 6:
      s.first_factor = Join("A", '+', "B");
      sum({{"A", "A"}, {"A", "B"}, {"B", "B"}}, {false, true, false});
      s.left_hand_side = Join(Join("(A*A)", '*', "A"), '+', Join("(B*B)", '*', "B"));
      break;
    case 7:
      s.first_factor = "(A-B)";
      sum({{"A", "A"}, {"A", "B"}, {"B", "B"}}, {false, false, false});
      s.left_hand_side = Join(Join("(A*A)", '*', "A"), '-', Join("(B*B)", '*', "B"));
      break;
    default:
      throw std::invalid_argument("no formula " + std::to_string(kind));
  }
  return s;
}

// The computation an expression stands for, as a key: two expressions with
// the same key give the same value for every A and B. Two identities are
// folded in. Rounding to nearest is symmetric, so x - y is exactly -(y - x),
// and a sum node's value depends only on how its terms are grouped, not on
// their signs or order. And 3*A, 3*B (55 bits) and 2*anything are exact in
// extended, so a product of such exact factors depends only on the factors.
bool IsExact(const Node& n) {
  if (n.op == 0) return true;
  if (n.op != '*') return false;
  const bool constant_left = n.left->op == 0 && (n.left->leaf == '2' || n.left->leaf == '3');
  const bool constant_right = n.right->op == 0 && (n.right->leaf == '2' || n.right->leaf == '3');
  return (constant_left && n.right->op == 0) || (constant_right && n.left->op == 0);
}

void Leaves(const Node& n, std::string& out) {
  if (n.op == 0) {
    out += n.leaf;
    return;
  }
  Leaves(*n.left, out);
  Leaves(*n.right, out);
}

std::string Key(const Node& n) {
  if (n.op == 0) return std::string(1, n.leaf);
  if (n.op == '*' && IsExact(*n.left) && IsExact(*n.right)) {
    std::string leaves;
    Leaves(n, leaves);
    std::sort(leaves.begin(), leaves.end());
    return "P{" + leaves + "}";
  }
  std::string l = Key(*n.left), r = Key(*n.right);
  if (r < l) std::swap(l, r);
  return std::string(n.op == '*' ? "P[" : "S[") + l + "," + r + "]";
}

std::string Assemble(const Shape& s, const std::string& sum) {
  return s.first_factor.empty() ? sum : Join(s.first_factor, '*', sum);
}

}  // namespace

std::unique_ptr<ExpressionNode> ParseExpression(const std::string& expression) { return Parser(expression).Parse(); }

Binary EvaluateExtended(const std::string& expression, double a, double b) {
  const std::unique_ptr<Node> tree = Parser(expression).Parse();
  return Evaluate(*tree, Convert(kExtended, FromDouble(a)), Convert(kExtended, FromDouble(b)));
}

Binary EvaluateExpression(const std::string& expression, double a, double b) {
  return Convert(kDouble, EvaluateExtended(expression, a, b));
}

std::string ShownAnswer(const std::string& expression, double a, double b) {
  const Binary result = EvaluateExpression(expression, a, b);
  if (result.infinite) return "!";
  return ShownText(ToDouble(result), ".");
}

std::string FormulaExpression(int kind) {
  const Shape s = ShapeOf(kind);
  return Assemble(s, LeftSum(s.terms));
}

std::vector<std::string> AlternativeExpressions(int kind) {
  const Shape s = ShapeOf(kind);
  const std::string program = FormulaExpression(kind);
  std::set<std::string> result = {s.left_hand_side};
  for (const std::string& sum : Sums(s.terms)) result.insert(Assemble(s, sum));
  for (std::size_t i = 0; i < s.atoms.size(); ++i) {
    if (std::find(s.atoms[i].begin(), s.atoms[i].end(), "2") != s.atoms[i].end()) continue;
    for (const std::string& product : Products(s.atoms[i])) {
      std::vector<Term> terms = s.terms;
      terms[i].expression = product;
      result.insert(Assemble(s, LeftSum(terms)));
    }
  }
  // One expression for each computation, and none for the program's own.
  std::map<std::string, std::string> by_key;
  for (const std::string& e : result) by_key.emplace(Key(*Parser(e).Parse()), e);
  by_key.erase(Key(*Parser(program).Parse()));
  std::vector<std::string> alternatives;
  for (const auto& [key, e] : by_key) alternatives.push_back(e);
  return alternatives;
}

}  // namespace model
