#pragma once
// The decimal separator: one character, held as its UTF-8 bytes. It is a
// parameter of both conversions; calc/ never reads a locale itself.

#include <optional>
#include <string>
#include <string_view>

namespace calc {

// Why a text cannot be the separator. The Unicode classes come from the
// Unicode Character Database at build time (tools/unicode_classes.cmake).
enum class SeparatorRefusal {
  kNone,             // it may be the separator
  kNotOneCharacter,  // empty, or more than one character
  kNotUtf8,          // not well-formed UTF-8
  kSign,             // "+" or "-", which the number syntax reads
  kExponent,         // "E" or "e", which the number syntax reads
  kDigit,            // a decimal digit of any script (Nd)
  kSpace,            // a space (Zs), the number's blank among them
  kLineSeparator,    // a line or paragraph separator (Zl, Zp)
  kControl,          // a control character (Cc)
  kMark,             // a mark that joins the character before it (Mn, Mc, Me)
  kFormat,           // an invisible format character (Cf)
};

// The refusal for one well-formed UTF-8 character, or kNone.
//   '5' -> kDigit   U+0661 -> kDigit   U+00A0 -> kSpace   U+0301 -> kMark
//   U+200B -> kFormat   '\t' -> kControl   ',' -> kNone   U+066B -> kNone
SeparatorRefusal RefusalOf(char32_t code);

class DecimalSeparator {
 public:
  DecimalSeparator() = default;  // "."

  // Why `utf8` may not be the separator, or kNone.
  //   Refusal(",") -> kNone   Refusal(",,") -> kNotOneCharacter   Refusal("5") -> kDigit
  static SeparatorRefusal Refusal(std::string_view utf8);

  // Exactly one well-formed UTF-8 character that cannot be mistaken for part
  // of a number or of a line, nor joins or vanishes (Refusal kNone).
  // Otherwise nothing.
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
