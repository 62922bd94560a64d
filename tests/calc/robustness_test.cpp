// Hostile texts: random bytes, near-valid mutations, and texts as long as an
// input field holds. Each is read or rejected, and a rejection quotes it whole.

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "calc/command.h"
#include "calc/failure.h"
#include "calc/text_to_number.h"
#include "calc/text_window.h"

namespace calc {
namespace {

constexpr std::size_t kFieldLimit = 32767;

// Runs the command on `text`; checks that a rejection quotes it exactly.
void CheckReadOrRejected(const std::string& text, const DecimalSeparator& separator) {
  const ParseResult parsed = TextToNumber(text, separator);
  TextWindow window(text, "0");
  try {
    calc::Run(FormulaKind::DifferenceOfSquares, window, separator);
    EXPECT_EQ(parsed.error, ParseError::kNone);
  } catch (const Failure& failure) {
    if (parsed.error != ParseError::kNone) {
      ASSERT_EQ(failure.message(), InvalidNumberMessage(text)) << "text of " << text.size();
    } else {
      ASSERT_EQ(failure.message(), kOverflowMessage);
    }
  }
}

TEST(Robustness, RandomBytes) {
  std::mt19937 random(1);
  const DecimalSeparator arabic = *DecimalSeparator::FromCharacter("\u066B");
  for (int i = 0; i < 200000; ++i) {
    std::string text(random() % 24, '\0');
    for (char& c : text) c = static_cast<char>(random());
    CheckReadOrRejected(text, i % 2 ? arabic : DecimalSeparator());
  }
}

TEST(Robustness, NearValidTexts) {
  static const char kAlphabet[] = " +-0123456789.,eE\t";
  std::mt19937 random(2);
  const DecimalSeparator comma = *DecimalSeparator::FromCharacter(",");
  int accepted = 0;
  for (int i = 0; i < 300000; ++i) {
    std::string text(random() % 16, ' ');
    for (char& c : text) c = kAlphabet[random() % (sizeof kAlphabet - 1)];
    CheckReadOrRejected(text, i % 2 ? comma : DecimalSeparator());
    accepted += TextToNumber(text, DecimalSeparator()).error == ParseError::kNone;
  }
  EXPECT_GT(accepted, 1000);  // the generator does reach valid texts
}

TEST(Robustness, FieldSizedTexts) {
  const std::size_t n = kFieldLimit;
  // Prefix + n copies of c + suffix, written out to keep GCC 12's -Wrestrict quiet.
  auto text = [](const char* prefix, std::size_t count, char c, const char* suffix) {
    std::string s(prefix);
    s.append(count, c);
    s += suffix;
    return s;
  };
  const struct {
    std::string text;
    const char* answer;  // A squared as shown; "" when rejected or overflowing
  } cases[] = {
      {text("", n, '9', ""), ""},
      {text("", n - 1, '0', "1"), "1"},
      {text(".", n - 2, '0', "1"), "0"},
      {text("", n - 1, ' ', "1"), "1"},
      {text("1", n - 1, ' ', ""), "1"},
      {text("1e", n - 2, '0', ""), "1"},
      {text("1e", n - 3, '0', "5"), "10000000000"},
      {text("1e", n - 2, '9', ""), ""},
      {std::string(n, '.'), ""},
      {std::string(n, ' '), ""},
      {std::string(n / 2, '1') + "x" + std::string(n / 2, '1'), ""},
      {std::string(n, 'x'), ""},
      {std::string(4932, '1') + "e-4000" + std::string(n - 4938, ' '), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 40));
    CheckReadOrRejected(c.text, DecimalSeparator());
    TextWindow window(c.text, "0");
    try {
      calc::Run(FormulaKind::DifferenceOfSquares, window, DecimalSeparator());
    } catch (const Failure&) {
    }
    EXPECT_EQ(window.answer(), c.answer);
  }
}

}  // namespace
}  // namespace calc
