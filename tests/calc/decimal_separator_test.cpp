/*
 * Checks which texts may serve as a decimal separator and what stands in when one may not.
 * FromCharacter gives an optional, empty for a refused text, while FromSetting gives a separator
 * directly, with a full stop in place of an unusable setting.
 */
#include "calc/decimal_separator.h"

#include <gtest/gtest.h>

namespace calc {
namespace {

TEST(DecimalSeparator, TakesExactlyOneCharacter) {
  const struct {
    // A std::string rather than a C string, so that a row can hold the NUL character as one
    // character instead of an empty text.
    std::string text;
    bool accepted;
  } cases[] = {
      {",", true},          {".", true},        {"\u066B", true},   {"\u00B7", true},
      {"\U0001F600", true}, {"", false},        {",,", false},      {"ab", false},
      {"\xD9", false},      {"\x80", false},    {"\xC0\xAE", false},  // overlong '.'
      {"\xED\xA0\x80", false},                  // a surrogate
      {"\u066B.", false},
      // Characters that clash with a number or a line.
      {"5", false},         {"0", false},       {"+", false},       {"-", false},
      {"E", false},         {"e", false},       {" ", false},       {"\t", false},
      {"\n", false},        {"\r", false},      {std::string(1, '\0'), false},
      {"\u0301", false},    {"\u064B", false},  {"\u200B", false},  {"\u202E", false},
      {"\u0085", false},    {"'", true},        {"/", true},        {"\u00A0", false},  // NBSP, a space
      {"D", true},          {"f", true},
  };
  for (const auto& c : cases) {
    const auto separator = DecimalSeparator::FromCharacter(c.text);
    EXPECT_EQ(separator.has_value(), c.accepted) << c.text;
    // The refused rows leave the optional empty, so the text is compared only after this check.
    if (separator) {
      EXPECT_EQ(separator->text(), c.text);
    }
  }
}

// A locale's setting is taken when it is a separator, else ".".
TEST(DecimalSeparator, SettingFallsBackToFullStop) {
  const struct {
    const char* setting;
    const char* taken;
  } cases[] = {{",", ","}, {"\u066B", "\u066B"}, {"", "."}, {",,", "."}, {"\xFF", "."}, {"e", "."}, {" ", "."}};
  for (const auto& c : cases) EXPECT_EQ(DecimalSeparator::FromSetting(c.setting).text(), c.taken) << c.setting;
  // The default separator equals the one that the fallback rows above expect.
  EXPECT_EQ(DecimalSeparator().text(), ".");
}

}  // namespace
}  // namespace calc
