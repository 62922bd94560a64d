// Searches (A, B) pairs for the formula table: a small set whose shown
// answers tell every alternative computation of each formula apart from the
// program's own (see model/formula.h). Candidates are seeded random pairs
// that make the operations cancel or round near a boundary; the x87
// hardware screens them fast, and the exact model confirms each pair it
// keeps. Prints the rows it picks greedily; the table in
// tests/calc/formula_model_test.cpp was made with it. x86 only.
//   find_formula_rows [CANDIDATES]   (default 2000000)

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "model/formula.h"

namespace {

struct Pair {
  double a, b;
};

long double Fast(const model::ExpressionNode& n, long double a, long double b) {
  if (n.op == 0) return n.leaf == 'A' ? a : n.leaf == 'B' ? b : n.leaf - '0';
  const long double x = Fast(*n.left, a, b), y = Fast(*n.right, a, b);
  return n.op == '+' ? x + y : n.op == '-' ? x - y : x * y;
}

double FastDouble(const model::ExpressionNode& n, double a, double b) {
  return static_cast<double>(Fast(n, a, b));
}

class Candidates {
 public:
  Pair Next() {
    double a = 0, b = 0;
    switch (random_() % 4) {
      case 0:  // short decimals
        a = Decimal();
        b = Near(a);
        break;
      case 1:  // full 53-bit significands
        a = std::ldexp(1.0 + static_cast<double>(random_() >> 12) * 0x1p-52, static_cast<int>(random_() % 40) - 20);
        b = Near(a);
        break;
      case 2:
        a = Decimal();
        b = Decimal();
        break;
      default:
        a = std::ldexp(1.0 + static_cast<double>(random_() >> 12) * 0x1p-52, static_cast<int>(random_() % 40) - 20);
        b = std::ldexp(1.0 + static_cast<double>(random_() >> 12) * 0x1p-52, static_cast<int>(random_() % 40) - 20);
        break;
    }
    if (random_() & 1) a = -a;
    if (random_() & 1) b = -b;
    return {a, b};
  }

 private:
  double Decimal() {
    const double digits = static_cast<double>(1 + random_() % 99999);
    return digits * std::pow(10.0, static_cast<int>(random_() % 11) - 8);
  }
  // Equal, or off by a relative 2^-k with a few random bits.
  double Near(double a) {
    if (random_() % 4 == 0) return a;
    const int k = 1 + static_cast<int>(random_() % 60);
    return a * (1 + std::ldexp(static_cast<double>(random_() % 16 + 1), -k - 4));
  }
  std::mt19937_64 random_{20261222};
};

}  // namespace

int main(int argc, char** argv) {
  const long count = argc > 1 ? std::atol(argv[1]) : 2000000;
  for (int kind = 1; kind <= 7; ++kind) {
    const std::string program = model::FormulaExpression(kind);
    const auto program_tree = model::ParseExpression(program);
    const std::vector<std::string> alternatives = model::AlternativeExpressions(kind);
    std::vector<std::unique_ptr<model::ExpressionNode>> trees;
    for (const std::string& e : alternatives) trees.push_back(model::ParseExpression(e));
    // Pairs the model confirms, with the alternatives each tells apart.
    std::map<std::size_t, std::set<std::size_t>> found;  // candidate index -> alternatives
    std::vector<Pair> kept;
    std::vector<int> hits(alternatives.size(), 0);
    Candidates candidates;
    for (long c = 0; c < count; ++c) {
      const Pair p = candidates.Next();
      const double expected = FastDouble(*program_tree, p.a, p.b);
      std::string expected_text;
      std::set<std::size_t> tells;
      for (std::size_t i = 0; i < trees.size(); ++i) {
        if (hits[i] >= 3) continue;  // enough pairs for this one
        const double got = FastDouble(*trees[i], p.a, p.b);
        if (std::memcmp(&got, &expected, sizeof got) == 0) continue;
        if (expected_text.empty()) expected_text = model::ShownAnswer(program, p.a, p.b);
        if (model::ShownAnswer(alternatives[i], p.a, p.b) != expected_text) tells.insert(i);
      }
      if (tells.empty()) continue;
      // Ask the model for every alternative on a kept pair.
      tells.clear();
      for (std::size_t i = 0; i < alternatives.size(); ++i) {
        if (model::ShownAnswer(alternatives[i], p.a, p.b) != model::ShownAnswer(program, p.a, p.b)) tells.insert(i);
      }
      for (std::size_t i : tells) ++hits[i];
      found[kept.size()] = tells;
      kept.push_back(p);
    }
    std::set<std::size_t> open;
    for (std::size_t i = 0; i < alternatives.size(); ++i) open.insert(i);
    std::printf("formula %d: %zu alternatives, %zu telling pairs found\n", kind, alternatives.size(), kept.size());
    while (!open.empty()) {
      std::size_t best = 0, best_count = 0;
      for (const auto& [c, tells] : found) {
        std::size_t n = 0;
        for (std::size_t i : tells) n += open.count(i);
        if (n > best_count) best = c, best_count = n;
      }
      if (best_count == 0) break;
      for (std::size_t i : found[best]) open.erase(i);
      std::printf("  {%d, %.17g, %.17g},  // tells %zu more apart\n", kind, kept[best].a, kept[best].b, best_count);
    }
    for (std::size_t i : open) std::printf("  never told apart: %s\n", alternatives[i].c_str());
  }
  return 0;
}
