// The steps' text where a calculation goes wrong or reads unusual numbers:
// the reason for each failure, a failure of A and one of B, the Russian
// plural of digit counts, and the decimal separator in every number shown.
// The Russian words are the design's; the counts and where a failure stops
// are worked out by hand for each case.

#include <gtest/gtest.h>

#include <cctype>
#include <sstream>
#include <string>
#include <vector>

#include "steps/record.h"
#include "steps/report_text.h"

namespace {

using calc::DecimalSeparator;
using calc::FormulaKind;

std::string Steps(FormulaKind kind, const std::string& a, const std::string& b, const char* separator = ".") {
  return steps::StepsText(steps::RecordSteps(kind, a, b, *DecimalSeparator::FromCharacter(separator)));
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

bool Has(const std::string& text, const std::string& piece) { return text.find(piece) != std::string::npos; }

bool IsHexDigit(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// The line with each hexadecimal form ("0xa.666p-3") taken out.
std::string WithoutHex(const std::string& line) {
  std::string out;
  for (std::size_t i = 0; i < line.size();) {
    if (line.compare(i, 2, "0x") == 0) {
      std::size_t j = i + 2;
      while (j < line.size() && (IsHexDigit(line[j]) || line[j] == '.')) ++j;
      if (j < line.size() && line[j] == 'p') {
        ++j;
        if (j < line.size() && (line[j] == '+' || line[j] == '-')) ++j;
        while (j < line.size() && IsDigit(line[j])) ++j;
        out += "HEX";
        i = j;
        continue;
      }
    }
    out += line[i++];
  }
  return out;
}

// Whether a "." stands between two digits.
bool HasPointNumber(const std::string& text) {
  for (std::size_t i = 1; i + 1 < text.size(); ++i) {
    if (text[i] == '.' && IsDigit(text[i - 1]) && IsDigit(text[i + 1])) return true;
  }
  return false;
}

const char kNoMantissa[] = "  текст не прочитан: нет ни цифры, ни разделителя мантиссы";
const char kUnexpected[] = "  текст не прочитан: недопустимый или лишний символ";
const char kOutOfRange[] = "  текст не прочитан: значение вышло за пределы расширенного формата";

// Each reason, for A and for B. A failure of A ends the text after A's
// block: B is not read; one of B ends it after B's, with A read and stored;
// neither reaches the formula.
TEST(StepsFailures, EachReasonForAAndForB) {
  const struct {
    std::string text;
    const char* reason;
  } cases[] = {
      {"x", kNoMantissa},         {"", kNoMantissa},         {"-", kNoMantissa},
      {"1x", kUnexpected},        {"1.5.", kUnexpected},     {"1e5000", kUnexpected},  // reading stops at 500
      {"1e4999", kOutOfRange},    {"1e4933", kOutOfRange},
  };
  for (const auto& c : cases) {
    const std::string message = "Сбой: '" + c.text + "' is not a valid floating point value.";
    const std::string a_failed = Steps(FormulaKind::SumOfCubes, c.text, "2");
    const std::vector<std::string> a_lines = Lines(a_failed);
    ASSERT_GE(a_lines.size(), 3u) << a_failed;
    EXPECT_EQ(a_lines.end()[-3], c.reason) << "A = '" << c.text << "'\n" << a_failed;
    EXPECT_EQ(a_lines.end()[-2], "");
    EXPECT_EQ(a_lines.back(), message);
    EXPECT_TRUE(Has(a_failed, "\nA: текст «" + c.text + "»\n")) << a_failed;
    EXPECT_FALSE(Has(a_failed, "\nB: ")) << a_failed;
    EXPECT_FALSE(Has(a_failed, "Вычисление по формуле")) << a_failed;

    const std::string b_failed = Steps(FormulaKind::SumOfCubes, "3", c.text);
    const std::vector<std::string> b_lines = Lines(b_failed);
    ASSERT_GE(b_lines.size(), 3u) << b_failed;
    EXPECT_EQ(b_lines.end()[-3], c.reason) << "B = '" << c.text << "'\n" << b_failed;
    EXPECT_EQ(b_lines.back(), message);
    EXPECT_TRUE(Has(b_failed, "\n  ValueA (double) = 3\n")) << b_failed;
    EXPECT_TRUE(Has(b_failed, "\nB: текст «" + c.text + "»\n")) << b_failed;
    EXPECT_FALSE(Has(b_failed, "ValueB")) << b_failed;
    EXPECT_FALSE(Has(b_failed, "Вычисление по формуле")) << b_failed;
  }
}

// A double that does not fit, in A, in B, and as the result: the failure
// names the overflow, and the step at which it happened is the last shown.
TEST(StepsFailures, OverflowOfAOfBAndOfTheResult) {
  const std::string of_a = Steps(FormulaKind::SquareOfSum, "1e400", "2");
  EXPECT_TRUE(Has(of_a, "\n  ValueA: округление до double даёт больше наибольшего double\n\nСбой: Floating point "
                        "overflow.\n")) << of_a;
  EXPECT_FALSE(Has(of_a, "\nB: ")) << of_a;
  const std::string of_b = Steps(FormulaKind::SquareOfSum, "2", "1e400");
  EXPECT_TRUE(Has(of_b, "\n  ValueB: округление до double даёт больше наибольшего double\n\nСбой: Floating point "
                        "overflow.\n")) << of_b;
  EXPECT_TRUE(Has(of_b, "\n  ValueA (double) = 2\n")) << of_b;
  const std::string of_answer = Steps(FormulaKind::CubeOfSum, "1e200", "1e200");
  EXPECT_TRUE(Has(of_answer, "\n  13. ")) << "all thirteen operations of the cube of a sum\n" << of_answer;
  EXPECT_TRUE(Has(of_answer, "\n  Answer: округление до double даёт больше наибольшего double\n\nСбой: Floating "
                             "point overflow.\n")) << of_answer;
  EXPECT_FALSE(Has(of_answer, "Ответ:")) << of_answer;
}

// "1 цифра", "2 цифры", "5 цифр": the count of the mantissa's digits
// gathered exactly, leading zeros included, so any count can be made.
TEST(StepsText, DigitCountsInRussianPlural) {
  const struct {
    int count;
    const char* word;
  } cases[] = {
      {1, "цифра"},   {2, "цифры"},   {3, "цифры"},   {4, "цифры"},   {5, "цифр"},    {9, "цифр"},
      {10, "цифр"},   {11, "цифр"},   {12, "цифр"},   {13, "цифр"},   {14, "цифр"},   {15, "цифр"},
      {20, "цифр"},   {21, "цифра"},  {22, "цифры"},  {24, "цифры"},  {25, "цифр"},   {100, "цифр"},
      {101, "цифра"}, {102, "цифры"}, {111, "цифр"},  {112, "цифр"},  {114, "цифр"},  {121, "цифра"},
      {122, "цифры"}, {1000, "цифр"}, {1001, "цифра"}, {1012, "цифр"}, {1022, "цифры"},
  };
  for (const auto& c : cases) {
    const std::string text = std::string(static_cast<std::size_t>(c.count - 1), '0') + "7";
    const std::string steps = Steps(FormulaKind::SquareOfSum, text, "0");
    const std::string line = "  цифры мантиссы: 7, собраны точно (" + std::to_string(c.count) + " " + c.word + ")\n";
    EXPECT_TRUE(Has(steps, line)) << c.count << " digits: expected\n" << line << "in\n" << steps.substr(0, 400);
  }
}

// Every number the text shows uses the separator in use, failure lines
// included; only the hexadecimal forms keep their point. Texts whose
// steps go through every kind of line: exact and rounded operations,
// digits read one by one, powers of ten, a tie, an overflow of the
// extended range while reading, and overflows on storing.
TEST(StepsText, EveryNumberUsesTheSeparatorInUse) {
  const struct {
    FormulaKind kind;
    const char* a;
    const char* b;
  } cases[] = {
      {FormulaKind::CubeOfDifference, "1S3", "1S3"},
      {FormulaKind::SquareOfSum, "1e126", "0S1"},
      {FormulaKind::CubeOfSum, "123456789012345678901234S5", "-2S5e-7"},
      {FormulaKind::SquareOfSum, "1e4999", "1"},
      {FormulaKind::SquareOfSum, "1S5", "1e4999"},
      {FormulaKind::CubeOfSum, "1e200", "1S5e200"},
      {FormulaKind::DifferenceOfCubes, "1S79769313486232E308", "0"},
  };
  for (const char* separator : {",", "\u066B", "\U0001F600"}) {
    for (const auto& c : cases) {
      const auto with = [&](std::string text) {
        for (std::size_t at; (at = text.find('S')) != text.npos;) text.replace(at, 1, separator);
        return text;
      };
      const std::string steps = Steps(c.kind, with(c.a), with(c.b), separator);
      EXPECT_TRUE(Has(steps, std::string("Разделитель дробной части: «") + separator + "»\n"));
      for (const std::string& line : Lines(steps)) {
        EXPECT_FALSE(HasPointNumber(WithoutHex(line)))
            << "separator '" << separator << "', " << with(c.a) << " and " << with(c.b) << ": " << line;
      }
      // The rounding errors, as those of 1.3 and 1e126 are: "-0,4", "+0,5".
      if (c.a == std::string("1S3")) {
        EXPECT_TRUE(Has(steps, "ошибка округления: -0" + std::string(separator) + "4 ед. последнего разряда"))
            << steps;
      }
    }
    // The bound an operation overflows past, in a failure's line.
    const std::string overflow = Steps(FormulaKind::SquareOfSum, "1e4999", "1", separator);
    EXPECT_TRUE(Has(overflow, "результат вне расширенного формата (больше 1" + std::string(separator) + "19E4932)"))
        << overflow;
  }
}

}  // namespace
