// Text to number against the exact model (tests/model), bit for bit on the
// extended value, over generated texts: every scale n = e - f at and around
// each multiple of 32 and 512 up to 5,120 in size, mantissas from one digit
// to the 4,933-digit edge of the range, with and without digits after the
// separator, for "." , "," and U+066B. A mismatch prints the text.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "calc/text_to_number.h"
#include "model/decimal.h"
#include "support/hex.h"

#ifndef FORMULAS_MODEL_TEXTS
#define FORMULAS_MODEL_TEXTS 1000000
#endif

namespace calc {
namespace {

struct Sample {
  std::string text;
  model::TextParts parts;
};

class TextGenerator {
 public:
  explicit TextGenerator(std::uint64_t seed) : random_(seed) {}

  // A text for scale n (digits after S counted against the exponent), with
  // a mantissa of `length` significant digits.
  Sample WithScale(long n, std::size_t length, std::string_view separator) {
    Sample s;
    std::string digits = RandomDigits(length);
    // Digits after S: none, some, all, or as many as a very negative scale
    // needs to keep the exponent within its 4,999.
    long fraction = 0;
    switch (Next() % 4) {
      case 0: break;
      case 1: fraction = static_cast<long>(Next() % (length + 1)); break;
      default: fraction = static_cast<long>(length); break;
    }
    if (n + fraction < -4999) fraction = -4999 - n;
    if (fraction > static_cast<long>(digits.size())) {
      digits.insert(0, static_cast<std::size_t>(fraction) - digits.size(), '0');  // 0.000ddd
    }
    const long exponent = n + fraction;
    Compose(s, digits, fraction, exponent, separator);
    return s;
  }

  // Anything: a mantissa of 1 to 80 digits (now and then up to 4,940), an
  // exponent of any size.
  Sample Random(std::string_view separator) {
    std::size_t length = 1 + Next() % 19;
    const unsigned pick = static_cast<unsigned>(Next() % 100);
    if (pick < 20) length = 17 + Next() % 9;
    if (pick >= 90) length = 26 + Next() % 55;
    if (pick >= 99) length = 100 + Next() % 4841;
    const long n = Next() % 2 ? static_cast<long>(Next() % 801) - 400 : static_cast<long>(Next() % 10241) - 5120;
    return WithScale(n, length, separator);
  }

  // Mantissas at the 4,933-digit edge: the largest extended value's digits,
  // one unit either side, with the separator and leading zeros anywhere.
  Sample AtTheEdge(const std::string& largest, std::string_view separator) {
    std::string digits = largest.substr(0, 4933 - Next() % 3);
    const unsigned change = static_cast<unsigned>(Next() % 3);
    std::size_t i = digits.size() - 1 - Next() % 4;
    if (change == 1 && digits[i] < '9') ++digits[i];
    if (change == 2 && digits[i] > '0') --digits[i];
    if (Next() % 2) digits.append(Next() % 3, static_cast<char>('0' + Next() % 10));
    const long fraction = Next() % 2 ? 0 : static_cast<long>(Next() % 8);
    digits.insert(0, Next() % 3, '0');
    Sample s;
    Compose(s, digits, fraction, fraction - static_cast<long>(Next() % 3), separator);
    return s;
  }

 private:
  std::uint64_t Next() { return random_(); }

  std::string RandomDigits(std::size_t length) {
    std::string d(length, '0');
    for (char& c : d) c = static_cast<char>('0' + Next() % 10);
    if (d[0] == '0') d[0] = static_cast<char>('1' + Next() % 9);
    if (Next() % 4 == 0) {  // runs of 9s and 0s: carries and ties
      for (std::size_t i = Next() % length; i < length; ++i) d[i] = Next() % 2 ? '9' : '0';
    }
    return d;
  }

  // The text and its parts: blanks, sign, digits with S before the last
  // `fraction` of them, the exponent in one of its spellings, blanks.
  void Compose(Sample& s, const std::string& digits, long fraction, long exponent, std::string_view separator) {
    s.parts.negative = Next() % 3 == 0;
    s.parts.digits = digits;
    s.parts.fraction_digits = fraction;
    s.parts.exponent_negative = exponent < 0;
    std::string e = std::to_string(exponent < 0 ? -exponent : exponent);
    if (exponent != 0 && Next() % 8 == 0) e.insert(0, 1 + Next() % 3, '0');
    const bool written = exponent != 0 || Next() % 2;
    s.parts.exponent_digits = written ? e : "";
    if (!written) s.parts.exponent_negative = false;
    s.text.assign(Next() % 8 == 0 ? 1 + Next() % 3 : 0, ' ');
    if (s.parts.negative) {
      s.text += '-';
    } else if (Next() % 5 == 0) {
      s.text += '+';
    }
    const std::size_t whole = digits.size() - static_cast<std::size_t>(fraction);
    s.text += digits.substr(0, whole);
    if (fraction > 0 || Next() % 4 == 0) {
      s.text += separator;
      s.text += digits.substr(whole);
    }
    if (written) {
      s.text += Next() % 2 ? 'e' : 'E';
      if (exponent < 0) {
        s.text += '-';
      } else if (Next() % 3 == 0) {
        s.text += '+';
      }
      s.text += e;
    }
    s.text.append(Next() % 8 == 0 ? 1 + Next() % 3 : 0, ' ');
  }

  std::mt19937_64 random_;
};

using support::Hex;

std::string Shorten(const std::string& text) {
  if (text.size() <= 120) return '"' + text + '"';
  return '"' + text.substr(0, 60) + "..." + text.substr(text.size() - 50) + "\" (" + std::to_string(text.size()) +
         " characters)";
}

// Compares one sample; returns false (and reports) on a mismatch.
bool Check(const Sample& s, const DecimalSeparator& separator) {
  const ParseResult got = TextToNumber(s.text, separator);
  const model::TextValue want = model::ReadNumber(s.parts);
  std::string problem;
  switch (want.outcome) {
    case model::TextOutcome::kValue:
      if (got.error != ParseError::kNone) {
        problem = "rejected, model reads " + Hex(model::ToExtendedBits(want.value));
      } else if (!(got.value.Bits() == model::ToExtendedBits(want.value))) {
        problem = "read " + Hex(got.value.Bits()) + ", model " + Hex(model::ToExtendedBits(want.value));
      }
      break;
    case model::TextOutcome::kLeftOverDigit:
      if (got.error != ParseError::kUnexpectedCharacter) problem = "not rejected for its left-over exponent digit";
      break;
    case model::TextOutcome::kOutOfRange:
      if (got.error != ParseError::kOutOfRange) problem = "not rejected as out of range";
      break;
  }
  if (problem.empty()) return true;
  ADD_FAILURE() << Shorten(s.text) << " with S \"" << separator.text() << "\": " << problem;
  return false;
}

const DecimalSeparator kSeparators[] = {DecimalSeparator(), *DecimalSeparator::FromCharacter(","),
                                        *DecimalSeparator::FromCharacter("\u066B")};

// Every |n| at and around each multiple of 32 and 512 up to 5,120, both signs.
TEST(TextToNumberModel, AgreesAtEveryScaleBoundary) {
  TextGenerator generator(0x7E57'0001);
  int mismatches = 0, checked = 0;
  for (long multiple = 0; multiple <= 5120 && mismatches < 10; multiple += 32) {
    for (long delta = -2; delta <= 2; ++delta) {
      for (const long sign : {1L, -1L}) {
        for (std::size_t length : {1, 2, 5, 17, 19, 20, 21, 25, 40}) {
          const DecimalSeparator& separator = kSeparators[static_cast<std::size_t>(checked) % 3];
          const Sample s = generator.WithScale(sign * (multiple + delta), length, separator.text());
          mismatches += !Check(s, separator);
          ++checked;
        }
      }
    }
  }
  EXPECT_EQ(mismatches, 0) << "of " << checked;
}

TEST(TextToNumberModel, AgreesAtTheEdgeOfTheRange) {
  const model::Binary largest = model::Round(model::kExtended, false, (mpz_class(1) << 64) - 1, 1, 16384 - 64);
  mpz_class num;
  long exp2 = 0;
  model::Exact(largest, num, exp2);
  const std::string digits = mpz_class(num << static_cast<mp_bitcnt_t>(exp2)).get_str();
  ASSERT_EQ(digits.size(), 4933u);
  TextGenerator generator(0x7E57'0002);
  int mismatches = 0;
  for (int i = 0; i < 600 && mismatches < 10; ++i) {
    const DecimalSeparator& separator = kSeparators[static_cast<std::size_t>(i) % 3];
    mismatches += !Check(generator.AtTheEdge(digits, separator.text()), separator);
  }
  EXPECT_EQ(mismatches, 0);
}

// Mantissas whose runs of digits, before and after S, have every length
// from 0 to 24, of all 9s (the integer just below each 10^k where the
// quick reader stops taking up to eight digits at once), of 1 and 0s (at
// each 10^k) or random; exponents around 0 and the double's edges.
TEST(TextToNumberModel, AgreesAtTheEdgesOfTheDigitRuns) {
  TextGenerator generator(0x7E57'0004);
  std::mt19937_64 random(0x7E57'0005);
  int mismatches = 0, checked = 0;
  for (std::size_t whole = 0; whole <= 24 && mismatches < 10; ++whole) {
    for (std::size_t fraction = 0; fraction <= 24; ++fraction) {
      if (whole + fraction == 0) continue;
      for (int style = 0; style < 3; ++style) {
        std::string digits(whole + fraction, style == 0 ? '9' : '0');
        if (style == 1) digits[0] = '1';
        if (style == 2) {
          for (char& c : digits) c = static_cast<char>('0' + random() % 10);
        }
        for (const long exponent : {0L, 3L, -2L, 300L, -330L}) {
          Sample s;
          s.parts.digits = digits;
          s.parts.fraction_digits = static_cast<long>(fraction);
          s.parts.exponent_negative = exponent < 0;
          s.parts.exponent_digits = exponent == 0 ? "" : std::to_string(exponent < 0 ? -exponent : exponent);
          s.text = digits.substr(0, whole);
          if (fraction > 0) s.text.append(".").append(digits.substr(whole));
          if (exponent != 0) s.text.append(exponent < 0 ? "e-" : "e").append(s.parts.exponent_digits);
          mismatches += !Check(s, kSeparators[0]);
          ++checked;
        }
      }
    }
  }
  EXPECT_EQ(mismatches, 0) << "of " << checked;
}

// In four slices of their own seeds, so that they run side by side.
constexpr int kSlices = 4;

class TextToNumberModelSlice : public testing::TestWithParam<int> {};

TEST_P(TextToNumberModelSlice, AgreesOnGeneratedTexts) {
  TextGenerator generator(0x7E57'0003 + static_cast<std::uint64_t>(GetParam()));
  int mismatches = 0;
  for (long i = 0; i < FORMULAS_MODEL_TEXTS / kSlices && mismatches < 10; ++i) {
    const DecimalSeparator& separator = kSeparators[static_cast<std::size_t>(i) % 3];
    mismatches += !Check(generator.Random(separator.text()), separator);
  }
  EXPECT_EQ(mismatches, 0);
}

INSTANTIATE_TEST_SUITE_P(Generated, TextToNumberModelSlice, testing::Range(0, kSlices));

}  // namespace
}  // namespace calc
