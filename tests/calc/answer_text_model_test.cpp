// calc::AnswerText (the batch's command) on a B that is not a number, where
// it makes A's value only when A might overflow: the outcome must still be
// the first failure in the command's order, as the exact model (tests/model)
// reads A. A's texts sweep the edges of that shortcut and of the double's
// range: mantissas of 1 to 25 digits and of 270 to 300 (tails of about 280
// digits past the exact integer), the separator anywhere, and magnitudes
// 10^250 to 10^320 in steps of one, DBL_MAX's digits and their neighbours
// among them. A mismatch prints the texts.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "calc/command.h"
#include "model/decimal.h"

namespace calc {
namespace {

struct Text {
  std::string text;
  model::TextParts parts;
};

// digits with S before the last `fraction` of them, and exponent e.
Text Compose(const std::string& digits, long fraction, long exponent, bool negative) {
  Text t;
  t.parts.negative = negative;
  t.parts.digits = digits;
  t.parts.fraction_digits = fraction;
  t.parts.exponent_negative = exponent < 0;
  t.parts.exponent_digits = std::to_string(exponent < 0 ? -exponent : exponent);
  const std::size_t whole = digits.size() - static_cast<std::size_t>(fraction);
  if (negative) t.text += '-';
  t.text.append(digits, 0, whole);
  if (fraction > 0) {
    t.text += '.';
    t.text.append(digits, whole);
  }
  t.text += exponent < 0 ? "e-" : "e";
  t.text += t.parts.exponent_digits;
  return t;
}

// The outcome the command must give for A and a B that is not a number.
Outcome Expected(const model::TextParts& a) {
  const model::TextValue value = model::ReadNumber(a);
  if (value.outcome != model::TextOutcome::kValue) return {Stage::kReadA, false};
  if (model::Convert(model::kDouble, value.value).infinite) return {Stage::kReadA, true};
  return {Stage::kReadB, false};
}

std::vector<std::string> Mantissas(std::mt19937_64& random) {
  std::vector<std::string> m = {"17976931348623157", "17976931348623158", "179769313486231570814527423731704357",
                                "179769313486231580793728971405303415", "99999999999999999999999", "1"};
  for (std::size_t length = 1; length <= 25; ++length) m.push_back(std::string(length, '9'));
  for (std::size_t length : {18, 19, 20, 21, 22, 25, 270, 279, 280, 281, 282, 290, 300}) {
    std::string d(length, '0');
    for (char& c : d) c = static_cast<char>('0' + random() % 10);
    d[0] = static_cast<char>('1' + random() % 9);
    m.push_back(d);
    m.push_back(std::string("1844674407370955161").append(d));  // the exact integer full at once
  }
  return m;
}

TEST(AnswerText, ABeforeABadBAsTheModelReadsA) {
  std::mt19937_64 random(2412);
  const DecimalSeparator point;
  int checked = 0;
  for (const std::string& digits : Mantissas(random)) {
    const long length = static_cast<long>(digits.size());
    for (const long fraction : {0L, length / 2, length - 1}) {
      for (long magnitude = 250; magnitude <= 320; ++magnitude) {
        // The value is about 10^(magnitude - 1): exponent = magnitude - whole digits.
        const long exponent = magnitude - (length - fraction);
        if (exponent < -4999 || exponent > 4999) continue;
        const Text a = Compose(digits, fraction, exponent, random() % 2 == 0);
        const Outcome want = Expected(a.parts);
        for (const char* b : {"x", "", "1,5", "1e5000"}) {
          char out[kNumberTextCapacity];
          char* end = out;
          const Outcome got = AnswerText(FormulaKind::SquareOfSum, a.text, b, point, out, &end);
          ASSERT_EQ(got, want) << "A " << a.text << ", B '" << b << "': stage " << static_cast<int>(got.stage)
                               << " overflow " << got.overflow;
          ++checked;
        }
      }
    }
  }
  EXPECT_GT(checked, 10000);
}

// With a B that is a number, the outcome and the answer text are RunText's.
TEST(AnswerText, AsRunTextWhenBIsANumber) {
  const DecimalSeparator point;
  for (const char* a : {"3", "1e154", "1e155", "1.7976931348623157e308", "1e309", "x", "-2.5e-7", "0"}) {
    for (const char* b : {"2", "1e154", "-1e155", "0.1"}) {
      char want_text[kNumberTextCapacity], got_text[kNumberTextCapacity];
      char* want_end = want_text;
      char* got_end = got_text;
      const Outcome want = RunText(FormulaKind::CubeOfSum, a, b, point, want_text, &want_end);
      const Outcome got = AnswerText(FormulaKind::CubeOfSum, a, b, point, got_text, &got_end);
      ASSERT_EQ(got, want) << a << ", " << b;
      if (want.answered()) {
        EXPECT_EQ(std::string(got_text, got_end), std::string(want_text, want_end)) << a << ", " << b;
      }
    }
  }
}

}  // namespace
}  // namespace calc
