// The steps of a calculation: the exact helpers against their documented
// examples, reviewed golden outputs, and, for a large generated batch, the
// steps' answer or failure against what --batch gives, with every recorded
// operation checked against the formula's program.

#include <gtest/gtest.h>

#include <cctype>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "batch.h"
#include "calc/echoed_text.h"
#include "calc/extended.h"
#include "calc/formulas.h"
#include "steps/exact.h"
#include "support/golden_case.h"
#include "support/number_texts.h"
#include "steps/record.h"
#include "steps/report_json.h"
#include "steps/report_text.h"

namespace {

using calc::DecimalSeparator;
using calc::FormulaKind;

calc::ExtendedBits ExtendedOf(double value) {
  // The extended value of a double through the calculation's own type.
  return calc::Extended::FromDouble(value).Bits();
}

TEST(StepsExact, DocumentedExamples) {
  using steps::Decimal;
  using steps::Exact;
  EXPECT_EQ(Decimal(Exact::OfDouble(0.1), 0), "0.1000000000000000055511151231257827021181583404541015625");
  EXPECT_EQ(Decimal(Exact::OfDouble(0.1), 20), "0.10000000000000000555…");
  EXPECT_EQ(Decimal(Exact::OfDouble(2.5), 0), "2.5");
  EXPECT_EQ(Decimal(Exact::OfDouble(1e22), 0), "1E22");
  EXPECT_EQ(Decimal(Exact::OfDouble(-0.25), 0), "-0.25");
  EXPECT_EQ(Decimal(Exact::OfDouble(0), 0), "0");
  EXPECT_EQ(steps::ExtendedHex(ExtendedOf(1.0)), "0x8p-3");
  EXPECT_EQ(steps::ExtendedHex(ExtendedOf(-10.0)), "-0xap+0");
  EXPECT_EQ(steps::DoubleHex(1.3), "0x1.4cccccccccccdp+0");
  bool whole = false;
  EXPECT_EQ(steps::QuotientDecimal(ExtendedOf(13), ExtendedOf(10), 40, &whole), "1.3");
  EXPECT_TRUE(whole);
  EXPECT_EQ(steps::QuotientDecimal(ExtendedOf(1), ExtendedOf(3), 5, &whole), "0.33333…");
  EXPECT_FALSE(whole);
  EXPECT_EQ(steps::QuotientDecimal(ExtendedOf(-3), ExtendedOf(8), 40, &whole), "-0.375");
  EXPECT_TRUE(whole);
}

// Rounding errors against exact fractions worked out by hand: the
// extended 1/10 is 0xCCCCCCCCCCCCCCCD * 2^-67, 0.2 of its unit above 1/10;
// the double 0.1 is 0.39990234375 of the double's unit above that.
TEST(StepsExact, RoundingErrorsInUnitsOfTheLastPlace) {
  bool exact = true;
  const calc::ExtendedBits tenth = (calc::Extended::FromInteger(1) / calc::Extended::FromInteger(10)).Bits();
  const steps::Exact quotient = steps::Exact::OfOperation(calc::Operation::kDivide, ExtendedOf(1), ExtendedOf(10), &exact);
  EXPECT_FALSE(exact);
  EXPECT_NEAR(steps::UlpsOff(quotient, tenth), 0.2, 1e-12);
  EXPECT_DOUBLE_EQ(steps::DoubleUlpsOff(tenth, 0.1), 0.39990234375);
  const steps::Exact product = steps::Exact::OfOperation(calc::Operation::kMultiply, ExtendedOf(3), ExtendedOf(7), &exact);
  EXPECT_TRUE(exact);
  EXPECT_EQ(steps::UlpsOff(product, ExtendedOf(21)), 0);
  // An exact sum of values far apart needs thousands of bits.
  const steps::Exact sum = steps::Exact::OfOperation(calc::Operation::kAdd, ExtendedOf(1e300), ExtendedOf(1e-300), &exact);
  EXPECT_TRUE(exact);
  EXPECT_EQ(steps::UlpsOff(sum, ExtendedOf(1e300)), -std::ldexp(1e-300, 0) / std::ldexp(1.0, 933));
}

std::string Golden(const std::string& name) {
  return test_support::GoldenText(FORMULAS_SOURCE_DIR "/tests/steps/golden/", name);
}

using test_support::GoldenCase;

class StepsGolden : public ::testing::TestWithParam<GoldenCase> {};

// Reviewed by eye; an intended change of the text is made in both places.
TEST_P(StepsGolden, ReadsAsReviewed) {
  const GoldenCase& c = GetParam();
  const steps::Record record = steps::RecordSteps(c.kind, c.a, c.b, *DecimalSeparator::FromCharacter(c.separator));
  EXPECT_EQ(steps::StepsText(record), Golden(c.file)) << "formulas-cli --separator '" << c.separator << "' --steps "
                                                      << static_cast<int>(c.kind) << " '" << c.a << "' '" << c.b << "'";
}

INSTANTIATE_TEST_SUITE_P(
    Examples, StepsGolden,
    ::testing::Values(
        // 1.3 is read as 13 / 10, rounded; its cube of a difference is not 0.
        GoldenCase{"cube-of-difference-1.3-1.3.txt", FormulaKind::CubeOfDifference, "1.3", "1.3", "."},
        // 1e126: two rounded scalings, then a tie to even when stored.
        GoldenCase{"square-of-sum-1e126-0-comma.txt", FormulaKind::SquareOfSum, "1e126", "0", ","},
        // The largest double as the field shows it overflows when typed back.
        GoldenCase{"square-of-sum-1.79769313486232E308-0.txt", FormulaKind::SquareOfSum, "1.79769313486232E308", "0",
                   "."},
        GoldenCase{"difference-of-cubes-3-2.txt", FormulaKind::DifferenceOfCubes, "3", "2", "."},
        GoldenCase{"sum-of-cubes-x-2.txt", FormulaKind::SumOfCubes, "x", "2", "."},
        GoldenCase{"cube-of-sum-long-mantissa.txt", FormulaKind::CubeOfSum, "12345678901234567890123", "-1.5E-3",
                   "."}),
    test_support::GoldenTestName);

// The value an operand of the program stands for in a recorded calculation.
calc::ExtendedBits OperandValue(const calc::Operand& operand, const steps::Record& record) {
  switch (operand.kind) {
    case calc::Operand::Kind::kA:
      return ExtendedOf(record.a.stored->result);
    case calc::Operand::Kind::kB:
      return ExtendedOf(record.b.stored->result);
    case calc::Operand::Kind::kTwo:
      return ExtendedOf(2);
    case calc::Operand::Kind::kThree:
      return ExtendedOf(3);
    case calc::Operand::Kind::kStep:
      break;
  }
  return record.operations.at(static_cast<std::size_t>(operand.step)).result;
}

// Each recorded operation is the program's step, on the values the program
// names, and the last one is what was rounded into the answer.
void ExpectFollowsTheProgram(const steps::Record& record, const std::string& line) {
  const calc::FormulaProgram program = calc::FormulaOf(record.kind).program;
  ASSERT_EQ(record.operations.size(), program.size()) << line;
  for (std::size_t i = 0; i < program.size(); ++i) {
    const steps::OperationRecord& made = record.operations[i];
    EXPECT_EQ(made.operation, program[i].operation) << line << " step " << i + 1;
    EXPECT_EQ(made.left, OperandValue(program[i].left, record)) << line << " step " << i + 1;
    EXPECT_EQ(made.right, OperandValue(program[i].right, record)) << line << " step " << i + 1;
  }
  ASSERT_TRUE(record.answer.has_value()) << line;
  EXPECT_EQ(record.answer->value, record.operations.back().result) << line;
}

// For every line of a generated batch, the steps end as --batch does: the
// same answer text, or the same failure.
TEST(StepsAgainstBatch, EveryLineEndsAsTheBatchAnswers) {
  std::mt19937_64 random(20261222);
  const DecimalSeparator separator = *DecimalSeparator::FromCharacter(".");
  constexpr int kLines = 100000;
  for (int n = 0; n < kLines; ++n) {
    const auto kind = static_cast<FormulaKind>(1 + random() % calc::kFormulaCount);
    const std::string a = support::NumberText(random), b = support::NumberText(random);
    const std::string line = std::to_string(static_cast<int>(kind)) + "\t" + a + "\t" + b;
    const steps::Record record = steps::RecordSteps(kind, a, b, separator);
    const std::string from_steps =
        record.outcome.answered() ? record.answer_text : "error: " + calc::EchoedMessage(record.failure);
    ASSERT_EQ(from_steps, cli::BatchLine(line, separator)) << "line " << n + 1 << ": " << line;
    if (record.outcome.answered() || record.outcome.stage == calc::Stage::kEvaluate) {
      ExpectFollowsTheProgram(record, line);
    }
    if (n % 1000 == 0) {  // the writers take every kind of record, and end with its outcome
      const std::string text = steps::StepsText(record);
      // The batch's line, "error: " and all, is the outcome the text ends with.
      const std::string last = record.outcome.answered()
                                   ? "\n\nОтвет: " + from_steps + "\n"
                                   : "\n\nСбой: " + from_steps.substr(std::string_view("error: ").size()) + "\n";
      EXPECT_TRUE(text.size() > last.size() && text.compare(text.size() - last.size(), last.size(), last) == 0)
          << line << "\n" << text;
      EXPECT_EQ(steps::StepsJson(record).back(), '\n');
    }
  }
}

TEST(StepsJson, StringsStayValid) {
  EXPECT_EQ(steps::JsonString("a\"b\n"), "\"a\\\"b\\n\"");
  EXPECT_EQ(steps::JsonString("\x01\x7f"), "\"\\u0001\\u007f\"");
  EXPECT_EQ(steps::JsonString("Ответ"), "\"Ответ\"");
  EXPECT_EQ(steps::JsonString("\xff" "1\xc3"), "\"\\ufffd1\\ufffd\"");
  EXPECT_EQ(steps::JsonString("\xed\xa0\x80"), "\"\\ufffd\\ufffd\\ufffd\"");  // a surrogate
}

}  // namespace

// The writers as the window calls them, after its toolkit set every
// category from the environment (setlocale(LC_ALL, "")): a process numeric
// locale with "," or U+066B changes no step, hexadecimal forms included.
TEST(StepsLocale, WritersIgnoreTheProcessNumericLocale) {
  setenv("LOCPATH", FORMULAS_TEST_LOCALE_DIR, 1);
  const DecimalSeparator comma = *DecimalSeparator::FromCharacter(",");
  const struct {
    FormulaKind kind;
    const char* a;
    const char* b;
  } cases[] = {{FormulaKind::CubeOfDifference, "1,3", "1,3"},
               {FormulaKind::CubeOfSum, "12345678901234567890123", "-1,5E-3"},
               {FormulaKind::SquareOfSum, "1e126", "0"}};
  for (const char* locale : {"de_DE.UTF-8", "ps_AF.UTF-8"}) {
    for (const auto& c : cases) {
      const steps::Record record = steps::RecordSteps(c.kind, c.a, c.b, comma);
      ASSERT_NE(std::setlocale(LC_ALL, "C"), nullptr);
      const std::string text = steps::StepsText(record), json = steps::StepsJson(record);
      ASSERT_NE(std::setlocale(LC_ALL, locale), nullptr) << locale;
      EXPECT_EQ(steps::StepsText(record), text) << locale << " " << c.a;
      EXPECT_EQ(steps::StepsJson(record), json) << locale << " " << c.a;
      std::setlocale(LC_ALL, "C");
    }
  }
}

// Decimal cuts a value to MAX digits exactly when it has more significant
// digits than that: counted here from the value's own integer and power of
// two by GMP, against Decimal on values of every size, from a double's
// digits to sums of extended values thousands of binary places apart.
namespace {

std::size_t SignificantDigits(const steps::Exact& value) {
  mpz_t z, five;
  mpz_inits(z, five, nullptr);
  const long k = static_cast<long>(mpfr_get_z_2exp(z, value.get()));
  mpz_abs(z, z);
  if (k >= 0) {
    mpz_mul_2exp(z, z, static_cast<mp_bitcnt_t>(k));
  } else {
    mpz_ui_pow_ui(five, 5, static_cast<unsigned long>(-k));
    mpz_mul(z, z, five);
  }
  std::string digits(mpz_sizeinbase(z, 10) + 2, '\0');
  mpz_get_str(digits.data(), 10, z);
  digits.resize(digits.find('\0'));
  mpz_clears(z, five, nullptr);
  return digits.find_last_not_of('0') + 1;
}

calc::ExtendedBits Bits(std::uint64_t significand, int unbiased_exponent) {
  return {significand | (std::uint64_t{1} << 63),
          static_cast<std::uint16_t>(unbiased_exponent + calc::ExtendedBits::kBias)};
}

}  // namespace

TEST(StepsExact, DecimalCutsExactlyWhenTheDigitsAreMore) {
  std::vector<steps::Exact> values;
  for (const double d : {0.1, 2.5, 1e22, 1e23, 5e-324, 1.7976931348623157e308, 0x1p-1000, 0x1p1000, 3.0, 1.3})
    values.push_back(steps::Exact::OfDouble(d));
  std::uint64_t state = 88172645463325252u;  // xorshift64, a fixed sequence
  const auto next = [&] {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
  };
  for (int i = 0; i < 400; ++i) {
    const auto significand = (i % 3 == 0) ? (next() >> 60) : next();  // few or many bits
    const int exponent = static_cast<int>(next() % 32000) - 16000;
    values.push_back(steps::Exact::OfExtended(Bits(significand, exponent)));
    bool exact = false;
    const calc::Operation operation = i % 2 ? calc::Operation::kAdd : calc::Operation::kMultiply;
    const int other = static_cast<int>(next() % 200);  // 3, 5 or a power of two near 1
    values.push_back(steps::Exact::OfOperation(operation, Bits(significand, exponent),
                                               Bits(next() >> 62 << 62, other % 4), &exact));
  }
  for (const steps::Exact& value : values) {
    const std::size_t digits = SignificantDigits(value);
    for (const int max : {1, 2, 17, 20, 21, 22, 39, 40, 41, 60}) {
      const bool cut = steps::Decimal(value, max).find("…") != std::string::npos;
      ASSERT_EQ(cut, digits > static_cast<std::size_t>(max))
          << "a value of " << digits << " significant digits, cut to " << max << ": " << steps::Decimal(value, 60);
    }
  }
}
