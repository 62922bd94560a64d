#include "failure.h"

namespace calc {

std::string InvalidNumberMessage(std::string_view text) {
  std::string message;
  message.reserve(text.size() + 40);
  message += '\'';
  message += text;
  message += "' is not a valid floating point value";
  return message;
}

std::string BoxText(std::string_view message) {
  std::string text(message);
  // Bytes of a multi-byte UTF-8 character are all above 46, as is its code.
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
  return text;
}

}  // namespace calc
