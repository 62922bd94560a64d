#pragma once
// The error box's text with the quoted field isolated for display.

#include <string>
#include <string_view>

namespace web {

// The text between the first and the last apostrophe wrapped in U+2068
// FIRST STRONG ISOLATE and U+2069 POP DIRECTIONAL ISOLATE, so that bidi
// controls typed into a field cannot reorder the message around the quote
// (as the desktop's error box draws it).
//   "'a\u202Eb' is not a valid floating point value."
//     -> "'\u2068a\u202Eb\u2069' is not a valid floating point value."
//   "Floating point overflow." -> unchanged
inline std::string IsolateQuote(std::string_view text) {
  const std::size_t first = text.find('\'');
  const std::size_t last = text.rfind('\'');
  if (first == text.npos || last == first) return std::string(text);
  std::string out(text.substr(0, first + 1));
  out += "\u2068";
  out += text.substr(first + 1, last - first - 1);
  out += "\u2069";
  out += text.substr(last);
  return out;
}

}  // namespace web
