// A user's text written back to a terminal: escapes and bidi isolation,
// against a hand-made table.

#include <gtest/gtest.h>

#include <string>

#include "calc/echoed_text.h"

namespace {

const std::string kFsi = "\u2068", kPdi = "\u2069", kRlo = "\u202E", kPdf = "\u202C";

TEST(EchoedText, EscapesControlCharacters) {
  const struct {
    std::string text, shown;
  } cases[] = {
      {"x", "x"},
      {"", ""},
      {"1,5 ٫ Ответ", "1,5 ٫ Ответ"},
      {"\x1b]0;owned\a", "\\e]0;owned\\x07"},
      {"2\r", "2\\r"},
      {"a\nb\tc", "a\\nb\\tc"},
      {std::string("a\0b", 3), "a\\x00b"},
      {"\x7f\x01\x1f", "\\x7f\\x01\\x1f"},
      {"back\\slash", "back\\\\slash"},
      {"\xff" "1\xc3", "\\xff1\\xc3"},           // not UTF-8: each byte
      {"\xc0\x80", "\\xc0\\x80"},                // an overlong NUL
      {"\xc2\x9b" "31m", "\\u009b31m"},          // C1 CSI
      {"\xc2\xa0", "\xc2\xa0"},                  // NBSP is no control
      {"a\u2028b\u2029", "a\\u2028b\\u2029"},
  };
  for (const auto& c : cases) EXPECT_EQ(calc::EchoedText(c.text), c.shown) << c.text;
}

TEST(EchoedText, IsolatesBidirectionalControls) {
  const struct {
    std::string text, shown;
  } cases[] = {
      {"a" + kRlo + "b", kFsi + "a" + kRlo + "b" + kPdf + kPdi},                // the override ended
      {"\u200Fx", kFsi + "\u200Fx" + kPdi},
      {"\u061C", kFsi + "\u061C" + kPdi},
      {"\u2067ab", kFsi + "\u2067ab" + kPdi + kPdi},                             // an isolate left open is closed
      {"a\u2069" + kRlo, kFsi + kFsi + "a\u2069" + kRlo + kPdf + kPdi},        // a PDI that would close ours
      {"\x1b" + kRlo + "\r", kFsi + "\\e" + kRlo + "\\r" + kPdf + kPdi},      // escaped, then isolated
      {"שלום", "שלום"},                                                   // letters alone are no control
  };
  for (const auto& c : cases) EXPECT_EQ(calc::EchoedText(c.text), c.shown) << c.text;
}

TEST(EchoedText, MessagesEscapeOnlyTheQuotedText) {
  EXPECT_EQ(calc::EchoedMessage("'\a' is not a valid floating point value."),
            "'\\x07' is not a valid floating point value.");
  EXPECT_EQ(calc::EchoedMessage("'it's\r' is not a valid floating point value."),
            "'it's\\r' is not a valid floating point value.");
  EXPECT_EQ(calc::EchoedMessage("Floating point overflow."), "Floating point overflow.");
  EXPECT_EQ(calc::EchoedMessage("''"), "''");
}

}  // namespace
