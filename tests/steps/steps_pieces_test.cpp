// The steps' text in pieces (what formulas-cli --steps prints as it is
// made) against the whole text, on steps long enough for many pieces, and
// a writer that fails is not called again.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "calc/decimal_separator.h"
#include "calc/formulas.h"
#include "steps/record.h"
#include "steps/report_text.h"

namespace {

steps::Record LongRecord(const std::string& separator) {
  // 3,000 mantissa digits: some 2.7 MB of steps.
  const std::string a = "1" + separator + std::string(2999, '3');
  const std::string b = "-2" + separator + std::string(2999, '7');
  return steps::RecordSteps(calc::FormulaKind::CubeOfDifference, a, b,
                            *calc::DecimalSeparator::FromCharacter(separator));
}

TEST(StepsPieces, TogetherTheyAreTheWholeText) {
  for (const std::string separator : {".", ","}) {
    const steps::Record record = LongRecord(separator);
    const std::string whole = steps::StepsText(record);
    std::string joined;
    int pieces = 0;
    steps::WriteStepsText(record, [&](std::string_view piece) {
      joined += piece;
      ++pieces;
      return true;
    });
    EXPECT_GT(pieces, 10);
    ASSERT_EQ(joined.size(), whole.size());
    EXPECT_TRUE(joined == whole);
  }
}

TEST(StepsPieces, AWriterThatFailsIsNotCalledAgain) {
  const steps::Record record = LongRecord(".");
  int calls = 0;
  steps::WriteStepsText(record, [&](std::string_view) { return ++calls < 2; });
  EXPECT_EQ(calls, 2);
}

}  // namespace
