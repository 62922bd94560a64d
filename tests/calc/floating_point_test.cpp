// The calculation gives the design's answers (64-bit significands, rounding
// to nearest) whatever the x87 control word the caller left: 53-bit precision and rounding up here, as a library or a
// parent process might set it. The caller's word is put back afterwards.

#include "calc/floating_point.h"

#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "calc/command.h"
#include "calc/number_to_text.h"
#include "calc/text_to_number.h"
#include "calc/text_window.h"

namespace calc {
namespace {

#if FORMULAS_BACKEND_X87

class ForeignControlWord : public testing::Test {
 protected:
  void SetUp() override {
    _FPU_GETCW(original_);
    foreign_ = static_cast<fpu_control_t>((original_ & ~(_FPU_EXTENDED | _FPU_RC_ZERO)) | _FPU_DOUBLE | _FPU_RC_UP);
    _FPU_SETCW(foreign_);
  }
  void TearDown() override { _FPU_SETCW(original_); }

  fpu_control_t Now() {
    fpu_control_t cw;
    _FPU_GETCW(cw);
    return cw;
  }

  fpu_control_t original_ = 0;
  fpu_control_t foreign_ = 0;
};

TEST_F(ForeignControlWord, TextIsReadAtSixtyFourBitsToNearest) {
  // 1/10 to nearest at 64 bits; at 53 bits or rounded up it would differ.
  EXPECT_EQ(TextToNumber("0.1", DecimalSeparator()).value.Bits(), (ExtendedBits{0xCCCCCCCCCCCCCCCDu, 0x3FFB}));
  EXPECT_EQ(Now(), foreign_);
}

TEST_F(ForeignControlWord, CommandsShowTheDesignsAnswers) {
  const struct {
    FormulaKind kind;
    const char* a;
    const char* b;
    const char* answer;
  } cases[] = {
      {FormulaKind::CubeOfDifference, "1.3", "1.3", "-2.16840434497101E-19"},
      {FormulaKind::CubeOfSum, "1.3", "-1.3", "-2.16840434497101E-19"},
      {FormulaKind::DifferenceOfCubes, "3", "2", "19"},
      {FormulaKind::SquareOfSum, "123456789", "987654321", "1.23456789876543E18"},
  };
  for (const auto& c : cases) {
    TextWindow window(c.a, c.b);
    calc::Run(c.kind, window, DecimalSeparator());
    EXPECT_EQ(window.answer(), c.answer) << c.a << ", " << c.b;
    EXPECT_EQ(Now(), foreign_);
    // The command on texts, which holds one scope for reading both and the
    // formula.
    char out[kNumberTextCapacity];
    char* end = out;
    ASSERT_TRUE(RunText(c.kind, c.a, c.b, DecimalSeparator(), out, &end).answered());
    EXPECT_EQ(std::string(out, end), c.answer) << "RunText " << c.a << ", " << c.b;
    EXPECT_EQ(Now(), foreign_);
  }
}

// A window whose first field sets the foreign word as it is read, and whose
// second puts the caller's back, as a library behind the window might. Each
// text is still read at 64 bits to nearest: A = B = 0.3 read alike, so
// A*A - B*B is 0. (Rounding up at 53 bits, A would read as 0.30000000000000004
// where B reads as 0.29999999999999998; the difference would not be 0.)
class WordChangingWindow : public TextWindow {
 public:
  WordChangingWindow(fpu_control_t a_word, fpu_control_t b_word)
      : TextWindow("0.3", "0.3"), a_word_(a_word), b_word_(b_word) {}
  std::string FieldAText() override {
    _FPU_SETCW(a_word_);
    return TextWindow::FieldAText();
  }
  std::string FieldBText() override {
    _FPU_SETCW(b_word_);
    return TextWindow::FieldBText();
  }

 private:
  fpu_control_t a_word_;
  fpu_control_t b_word_;
};

TEST_F(ForeignControlWord, FieldsThatSetTheWordAreStillReadAt64BitsToNearest) {
  _FPU_SETCW(original_);
  WordChangingWindow window(foreign_, original_);
  calc::Run(FormulaKind::DifferenceOfSquares, window, DecimalSeparator());
  EXPECT_EQ(window.answer(), "0");
  EXPECT_EQ(Now(), original_);
}

// A caller's scope around many calculations: theirs find it held and leave
// the word alone, and only the outermost puts the caller's word back.
TEST_F(ForeignControlWord, AScopeInsideAnotherLeavesTheWordToTheOuterOne) {
  const fpu_control_t extended = WithExtendedPrecision(foreign_);
  {
    const FloatingPointScope outer;
    EXPECT_EQ(Now(), extended);
    {
      const FloatingPointScope inner;
      EXPECT_EQ(Now(), extended);
    }
    EXPECT_EQ(Now(), extended);
    char out[kNumberTextCapacity];
    char* end = out;
    ASSERT_TRUE(RunText(FormulaKind::CubeOfDifference, "1.3", "1.3", DecimalSeparator(), out, &end).answered());
    EXPECT_EQ(std::string(out, end), "-2.16840434497101E-19");
    EXPECT_EQ(Now(), extended);
  }
  EXPECT_EQ(Now(), foreign_);
}

TEST_F(ForeignControlWord, RenewSetsTheWordAgainInsideAHeldScope) {
  const FloatingPointScope outer;
  _FPU_SETCW(foreign_);
  outer.Renew();
  EXPECT_EQ(Now(), WithExtendedPrecision(foreign_));
}

#endif  // the portable backend has no control word to set

}  // namespace
}  // namespace calc
