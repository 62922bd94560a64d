#pragma once
// The calculation command's window made of plain strings: two fixed field
// texts in, the answer and the sentence kept. For the command-line companion,
// the tests and the fuzzer.

#include <string>
#include <string_view>

#include "command.h"

namespace calc {

class TextWindow : public CommandWindow {
 public:
  TextWindow(std::string_view a, std::string_view b) : a_(a), b_(b) {}

  std::string FieldAText() override { return a_; }
  std::string FieldBText() override { return b_; }
  void SetAnswerText(std::string_view text) override { answer_ = text; }
  void PaintText(int, int, std::string_view text) override { sentence_ = text; }

  const std::string& answer() const { return answer_; }
  const std::string& sentence() const { return sentence_; }

 private:
  std::string a_;
  std::string b_;
  std::string answer_;
  std::string sentence_;
};

}  // namespace calc
