#pragma once
// The decimal separator: one character, held as its UTF-8 bytes. It is a
// parameter of both conversions; calc/ never reads a locale itself.

#include <optional>
#include <string>
#include <string_view>

namespace calc {

class DecimalSeparator {
 public:
  DecimalSeparator() = default;  // "."

  // Exactly one well-formed UTF-8 character that cannot be mistaken for part
  // of a number or of a line: not a digit, "+", "-", "E", "e", a blank or
  // another control character, a combining mark or an invisible format
  // character. Otherwise nothing.
  //   FromCharacter(",") -> ','   FromCharacter("\u066B") -> U+066B
  //   FromCharacter("") -> nullopt   FromCharacter(",,") -> nullopt
  //   FromCharacter("5") -> nullopt   FromCharacter("\t") -> nullopt
  //   FromCharacter("\u0301") -> nullopt (a combining acute accent)
  static std::optional<DecimalSeparator> FromCharacter(std::string_view utf8);

  // A regional setting: its one character, or "." when the setting is empty,
  // longer than one character, not readable as UTF-8, or a character that
  // FromCharacter refuses.
  //   FromSetting(",") -> ','   FromSetting("") -> '.'   FromSetting("..") -> '.'
  static DecimalSeparator FromSetting(std::string_view utf8);

  std::string_view text() const { return text_; }

 private:
  explicit DecimalSeparator(std::string_view utf8) : text_(utf8) {}
  std::string text_ = ".";
};

}  // namespace calc
