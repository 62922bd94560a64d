#pragma once
// The failure a command raises, and the text the error box shows for it.

#include <exception>
#include <string>
#include <string_view>
#include <utility>

namespace calc {

// Carries its message whole: a quoted text may hold NUL bytes, which what()
// would cut short, so readers use message().
class Failure : public std::exception {
 public:
  explicit Failure(std::string message) : message_(std::move(message)) {}
  const char* what() const noexcept override { return message_.c_str(); }
  const std::string& message() const noexcept { return message_; }

 private:
  std::string message_;
};

inline constexpr std::string_view kOverflowMessage = "Floating point overflow";

// "'" + text + "' is not a valid floating point value": the user's text is
// quoted whole, as data.
//   InvalidNumberMessage("1,5") -> "'1,5' is not a valid floating point value"
std::string InvalidNumberMessage(std::string_view text);

// The message as the error box shows it: a "." is appended when the message
// is not empty and its last character's code is above that of "." (46).
//   BoxText("Floating point overflow") -> "Floating point overflow."
//   BoxText("Done.") -> "Done."   BoxText("Stop!") -> "Stop!"   BoxText("") -> ""
std::string BoxText(std::string_view message);

}  // namespace calc
