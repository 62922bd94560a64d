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

  // Exactly one well-formed UTF-8 character, or nothing.
  //   FromCharacter(",") -> ','   FromCharacter("\u066B") -> U+066B
  //   FromCharacter("") -> nullopt   FromCharacter(",,") -> nullopt
  static std::optional<DecimalSeparator> FromCharacter(std::string_view utf8);

  // A regional setting: its one character, or "." when the setting is empty,
  // longer than one character or not readable as UTF-8.
  //   FromSetting(",") -> ','   FromSetting("") -> '.'   FromSetting("..") -> '.'
  static DecimalSeparator FromSetting(std::string_view utf8);

  std::string_view text() const { return text_; }

 private:
  explicit DecimalSeparator(std::string_view utf8) : text_(utf8) {}
  std::string text_ = ".";
};

}  // namespace calc
