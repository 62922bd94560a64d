/*
 * Builds the line that tells the user why a --separator value was refused. SeparatorMessage takes
 * the refusal from calc::DecimalSeparator and first settles the values that are not one readable
 * character; for the rest it shows the code point and the reason.
 */
#include "separator_message.h"

#include <charconv>
#include <cstddef>

#include "calc/decimal_separator.h"
#include "calc/echoed_text.h"
#include "calc/utf8.h"

namespace cli {
namespace {

// Covers only refusals of a single, well-formed character; SeparatorMessage deals with the others
// before calling it, and they would give an empty text here. The views point at literals, so they
// stay valid.
std::string_view Reason(calc::SeparatorRefusal refusal) {
  using calc::SeparatorRefusal;
  switch (refusal) {
    case SeparatorRefusal::kSign:
      return "a sign of a number";
    case SeparatorRefusal::kExponent:
      return "the mark of a number's exponent";
    case SeparatorRefusal::kDigit:
      return "a decimal digit (Unicode class Nd)";
    case SeparatorRefusal::kSpace:
      return "a space (Unicode class Zs)";
    case SeparatorRefusal::kLineSeparator:
      return "a line or paragraph separator (Unicode class Zl or Zp)";
    case SeparatorRefusal::kControl:
      return "a control character (Unicode class Cc)";
    case SeparatorRefusal::kMark:
      return "a mark, which joins the character before it (Unicode class Mn, Mc or Me)";
    case SeparatorRefusal::kFormat:
      return "an invisible format character (Unicode class Cf)";
    default:
      return {};
  }
}

// "U+0035": the code point, four hexadecimal digits at least.
std::string CodePoint(char32_t code) {
  // Eight hexadecimal digits hold any 32-bit value, so to_chars cannot run out of room. It writes
  // no terminating zero, hence the string made from two pointers.
  char digits[8];
  const auto end = std::to_chars(digits, digits + sizeof digits, static_cast<unsigned long>(code), 16).ptr;
  std::string text(digits, end);
  for (char& c : text) c = static_cast<char>(c >= 'a' ? c - 'a' + 'A' : c);
  std::string shown = "U+";
  // The test keeps the unsigned subtraction from wrapping: 0x35 gives "35" and two zeros,
  // "U+0035", while a five-digit code gets none.
  shown.append(text.size() < 4 ? 4 - text.size() : 0, '0');
  return shown.append(text);
}

std::size_t CharacterCount(std::string_view value) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < value.size(); ++count) {
    char32_t code = 0;
    const std::size_t length = calc::Utf8SequenceLength(value.substr(i), code);
    // A length of 0 means no valid sequence starts here; that byte counts as one character, which
    // also keeps the loop moving.
    i += length == 0 ? 1 : length;
  }
  return count;
}

}  // namespace

std::string SeparatorMessage(std::string_view value) {
  const calc::SeparatorRefusal refusal = calc::DecimalSeparator::Refusal(value);
  if (refusal == calc::SeparatorRefusal::kNone) return {};
  std::string message = "--separator takes exactly one character; ";
  if (value.empty()) return message.append("none was given");
  message += '\'';
  calc::AppendEchoedText(value, message);
  message += '\'';
  // Must come before the decoding below, which looks at the first character only and would blame
  // it alone.
  if (refusal == calc::SeparatorRefusal::kNotOneCharacter) {
    return message.append(" is ").append(std::to_string(CharacterCount(value))).append(" characters");
  }
  if (refusal == calc::SeparatorRefusal::kNotUtf8) return message.append(" is not UTF-8");
  char32_t code = 0;
  // Called for the code alone; the length is not needed, as the value is known here to be one
  // character.
  calc::Utf8SequenceLength(value, code);
  message.append(" (").append(CodePoint(code)).append(") cannot be the separator: it is ");
  return message.append(Reason(refusal));
}

}  // namespace cli
