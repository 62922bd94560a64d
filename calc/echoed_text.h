#pragma once
// A user's text as a program writes it back to a terminal or a stream, so
// that what was typed cannot drive the terminal or reorder the line:
// control characters are shown escaped, the way GNU tools quote them, and
// bidirectional controls are kept inside an isolate, as the window's error
// box keeps them.

#include <string>
#include <string_view>

namespace calc {

// Escapes: "\e" ESC, "\r", "\n", "\t", "\\" for a backslash, "\xHH" for the
// other C0 controls, DEL and each byte that is not well-formed UTF-8,
// "\uHHHH" for C1 controls, U+2028 and U+2029. A text holding a
// bidirectional control is then isolated as IsolateBidi isolates it.
//   x -> x    ESC "]0;owned" BEL -> \e]0;owned\x07    "2" CR -> 2\r
//   "a" U+202E "b" -> U+2068 "a" U+202E "b" U+2069
std::string EchoedText(std::string_view text);
void AppendEchoedText(std::string_view text, std::string& out);

// A message whose text between its first and its last apostrophe is a
// user's, as the calculation's failures are: that text echoed, the rest
// as it is.
//   "'" BEL "' is not a valid floating point value." -> '\x07' is not a ...
std::string EchoedMessage(std::string_view message);

}  // namespace calc
