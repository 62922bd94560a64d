/*
 * Checks the wording of failures in two separate steps: quoting the rejected text, and closing a
 * message with a full stop chosen by its last character.
 */
#include "calc/failure.h"

#include <gtest/gtest.h>

namespace calc {
namespace {

// The Cyrillic row ends in a byte above 127, negative as a signed char, yet it must count as above
// '.' (46).
TEST(BoxText, AppendsAFullStopAfterCharactersAboveTheFullStop) {
  const struct {
    std::string message;
    std::string shown;
  } cases[] = {
      {"Floating point overflow", "Floating point overflow."},
      {"'x' is not a valid floating point value", "'x' is not a valid floating point value."},
      {"", ""},
      {"Done.", "Done."},
      {"Stop!", "Stop!"},     // '!' is 33
      {"a-", "a-"},           // '-' is 45
      {"a/", "a/."},          // '/' is 47
      {"ends in 0", "ends in 0."},
      {"Ответ", "Ответ."},
  };
  for (const auto& c : cases) EXPECT_EQ(BoxText(c.message), c.shown) << c.message;
}

TEST(InvalidNumberMessage, QuotesTheTextWhole) {
  EXPECT_EQ(InvalidNumberMessage("1,5"), "'1,5' is not a valid floating point value");
  EXPECT_EQ(InvalidNumberMessage(""), "'' is not a valid floating point value");
  EXPECT_EQ(InvalidNumberMessage("'"), "''' is not a valid floating point value");
}

}  // namespace
}  // namespace calc
