#pragma once
// Why --separator refuses a text, said in one line.

#include <string>
#include <string_view>

namespace cli {

// The message for a --separator value that calc::DecimalSeparator refuses
// (not kNone), the value shown escaped:
//   "5" -> "--separator takes exactly one character; '5' (U+0035) cannot be
//           the separator: it is a decimal digit (Unicode class Nd)"
//   ",," -> "--separator takes exactly one character; ',,' is 2 characters"
std::string SeparatorMessage(std::string_view value);

}  // namespace cli
