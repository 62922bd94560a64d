// The quick reader (calc/plain_number.h) against the digit by digit one,
// which TextToNumber uses while an observer watches: on generated texts,
// numbers and near-numbers alike, the same verdict and the same value to
// the bit, as an extended value and as the double of an operand. A
// mismatch prints the text.

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "calc/floating_point.h"
#include "calc/observer.h"
#include "calc/plain_number.h"
#include "calc/text_to_number.h"
#include "support/hex.h"
#include "support/number_texts.h"

#ifndef FORMULAS_PLAIN_TEXTS
#define FORMULAS_PLAIN_TEXTS 400000
#endif

namespace calc {
namespace {

using support::Hex;

// The other reader's result: attaching an observer sends TextToNumber
// through the reading digit by digit.
ParseResult DigitByDigit(std::string_view text, const DecimalSeparator& separator) {
  Observer quiet;
  ObserverScope watching(quiet);
  return TextToNumber(text, separator);
}

std::string Joined(std::initializer_list<std::string_view> pieces) {
  std::string text;
  for (const std::string_view piece : pieces) text.append(piece);
  return text;
}

std::string Shown(std::string_view text) {
  std::string shown;
  for (const char c : text) {
    if (c == '\t') {
      shown += "\\t";
    } else {
      shown += c;
    }
  }
  return '"' + shown + '"';
}

// Compares both ways of reading one text; false (and a failure naming the
// text) on any difference.
bool Agrees(const std::string& text, const DecimalSeparator& separator) {
  const ParseResult want = DigitByDigit(text, separator);
  const char s = separator.text()[0];
  Extended got;
  const bool read = ReadPlainNumber(text, s, got);
  std::string problem;
  if (read != (want.error == ParseError::kNone)) {
    problem = read ? "read, the other reader refuses it" : "refused, the other reader reads " + Hex(want.value.Bits());
  } else if (read && !(got.Bits() == want.value.Bits())) {
    problem = "read " + Hex(got.Bits()) + ", the other reader " + Hex(want.value.Bits());
  }
  if (problem.empty()) {
    double operand = -1;
    const OperandRead as_operand = ReadPlainOperand(text, s, operand);
    OperandRead expected = OperandRead::kNotANumber;
    DoubleResult rounded{};
    if (want.error == ParseError::kNone) {
      rounded = want.value.ToDouble();
      expected = rounded.overflow ? OperandRead::kOverflow : OperandRead::kRead;
    }
    if (as_operand != expected) {
      problem = "as an operand: verdict " + std::to_string(static_cast<int>(as_operand)) + ", expected " +
                std::to_string(static_cast<int>(expected));
    } else if (expected == OperandRead::kRead && Hex(operand) != Hex(rounded.value)) {
      problem = "as an operand: " + Hex(operand) + ", expected " + Hex(rounded.value);
    }
  }
  if (problem.empty()) return true;
  ADD_FAILURE() << Shown(text) << " with S '" << separator.text() << "': " << problem;
  return false;
}

class Texts {
 public:
  explicit Texts(std::uint64_t seed) : random_(seed) {}

  // A text of the number syntax's pieces, each now and then left out,
  // doubled or misplaced: digit runs of every length up to 30 around the
  // reach of the exact integer, the 8-digit steps and 2^53.
  std::string Shaped(char separator) {
    std::string t(Pick(6) == 0 ? Pick(3) + 1 : 0, ' ');
    if (Pick(3) == 0) t += Pick(2) ? '-' : '+';
    if (Pick(40) == 0) t += '-';
    t += Digits();
    if (Pick(3) != 0) {
      t += separator;
      t += Digits();
    }
    if (Pick(50) == 0) t += separator;
    if (Pick(2) == 0) {
      t += Pick(2) ? 'e' : 'E';
      if (Pick(2) == 0) t += Pick(3) ? '-' : '+';
      const int length = static_cast<int>(Pick(5));
      for (int i = 0; i < length; ++i) t += static_cast<char>('0' + Pick(10));
      if (Pick(4) == 0) t.append(std::to_string(Pick(40) + 480));
    }
    if (Pick(6) == 0) t.append(Pick(3) + 1, ' ');
    if (Pick(10) == 0) Mutate(t, separator);
    return t;
  }

  // A run of digits: empty, short, at 8, 16, 19, 20 and past, or one of
  // the integers where the reach of the integer and of a double end.
  std::string Digits() {
    static const std::vector<std::string> kEdges = {
        "18446744073709551615", "1844674407370955161",  "1844674407370955160", "18446744073709551609",
        "18446744073709551610", "9007199254740992",     "9007199254740993",    "9007199254740991",
        "900719925474099",      "12345678",             "1234567812345678",    "99999999999999999999",
        "00000000000000000000001", "100000000000000000000", "0"};
    const unsigned kind = static_cast<unsigned>(Pick(10));
    if (kind == 0) return "";
    if (kind == 1) return kEdges[Pick(kEdges.size())];
    std::size_t length = 1 + Pick(kind < 6 ? 4 : 30);
    if (Pick(8) == 0) length = 8 * (1 + Pick(3)) + Pick(3) - 1;
    std::string d(length, '0');
    for (char& c : d) c = static_cast<char>('0' + Pick(10));
    if (Pick(5) == 0) d.insert(0, Pick(12), '0');
    return d;
  }

  std::uint64_t Pick(std::uint64_t n) { return random_() % n; }

 private:
  // One character put in, taken out or replaced, from those a text near
  // a number holds.
  void Mutate(std::string& t, char separator) {
    const std::string alphabet = std::string(" +-eE09x\t\v,.") + separator;
    const char c = alphabet[Pick(alphabet.size())];
    const std::size_t at = t.empty() ? 0 : Pick(t.size() + 1);
    switch (Pick(3)) {
      case 0:
        t.insert(at, 1, c);
        break;
      case 1:
        if (at < t.size()) t.erase(at, 1);
        break;
      default:
        if (at < t.size()) t[at] = c;
        break;
    }
  }

  std::mt19937_64 random_;
};

const DecimalSeparator kSeparators[] = {DecimalSeparator(), *DecimalSeparator::FromCharacter(",")};

TEST(PlainNumber, AgreesWithTheDigitByDigitReaderOnGeneratedTexts) {
  const FloatingPointScope environment;
  Texts texts(20261225);
  int failures = 0;
  for (int i = 0; i < FORMULAS_PLAIN_TEXTS && failures < 10; ++i) {
    const DecimalSeparator& separator = kSeparators[i % 2];
    if (!Agrees(texts.Shaped(separator.text()[0]), separator)) ++failures;
  }
}

// The batch's and the window's own kinds of texts, from the tests' list of
// edges and random decimals of up to 25 digits.
TEST(PlainNumber, AgreesOnTheTextsOfTheLineTests) {
  const FloatingPointScope environment;
  std::mt19937_64 random(1225);
  int failures = 0;
  for (int i = 0; i < FORMULAS_PLAIN_TEXTS / 4 && failures < 10; ++i) {
    if (!Agrees(support::NumberText(random), kSeparators[0])) ++failures;
  }
}

// Every scale the quick ways to a double cover and those just past them,
// on mantissas at and around 2^53 and the exact integer's reach.
TEST(PlainNumber, AgreesAtTheEdgesOfItsShortCuts) {
  const FloatingPointScope environment;
  const std::string mantissas[] = {"1",  "7",  "9007199254740992", "9007199254740993", "900719925474099",
                                   "90071992547409", "18446744073709551615", "1844674407370955161",
                                   "123456789", "0", "5"};
  for (const std::string& m : mantissas) {
    for (int n = -40; n <= 40; ++n) {
      for (const std::string_view sign : {"", "-"}) {
        const std::string exponent = Joined({"e", std::to_string(n)});
        EXPECT_TRUE(Agrees(Joined({sign, m, exponent}), kSeparators[0]));
        if (m.size() > 1) {
          const std::string_view digits = m;
          EXPECT_TRUE(Agrees(Joined({sign, digits.substr(0, 1), ".", digits.substr(1), exponent}), kSeparators[0]));
        }
      }
    }
  }
}

// Mantissas whose rounded steps reach or nearly reach the extended range's
// end (about 1.19e4932), scaled up, down, not at all and down to zero: an
// infinite mantissa is not a number whatever the scale.
TEST(PlainNumber, AgreesOnMantissasAtTheEndOfTheRange) {
  const FloatingPointScope environment;
  for (const std::size_t length : {4931, 4932, 4933, 4934, 4940}) {
    for (const std::string_view first : {"1", "9"}) {
      const std::string digits = Joined({first, std::string(length - 1, '9')});
      for (const std::string_view exponent : {"", "e1", "e-1", "e-40", "e-600", "e-4999", "e4999"}) {
        EXPECT_TRUE(Agrees(Joined({digits, exponent}), kSeparators[0])) << length << exponent;
        EXPECT_TRUE(Agrees(Joined({"-0.", digits, exponent}), kSeparators[0])) << length << exponent;
      }
    }
  }
}

// A run of digits of every length from 0 to 24, in the integer part, after
// the separator or past the exact integer's reach, ended by each byte at
// the edges of the digits' codes ('/' and ':'), a NUL, bytes from 0xFA up
// (which carry when 6 is added to them) and the number's own characters,
// with more digits after it or not.
TEST(PlainNumber, AgreesAtTheEndsOfItsDigitRuns) {
  const FloatingPointScope environment;
  std::mt19937_64 random(2425);
  const std::string enders[] = {"", "/", ":", std::string(1, '\0'), "\xFA", "\xFF", "\xF9", "e", "e7",
                                " ", ".", ",", "\t", "0\xFA"};
  for (const std::string_view before : {"", "7", "12345678901234567890", "0.", "123.", "1234567890123456789."}) {
    for (std::size_t length = 0; length <= 24; ++length) {
      for (int style = 0; style < 3; ++style) {
        std::string run(length, style == 0 ? '9' : '0');
        if (style == 1 && length > 0) run[0] = '1';
        if (style == 2) {
          for (char& c : run) c = static_cast<char>('0' + random() % 10);
        }
        for (const std::string& ender : enders) {
          for (const std::string_view after : {"", "5", "123456789"}) {
            EXPECT_TRUE(Agrees(Joined({before, run, ender, after}), kSeparators[0]));
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace calc
