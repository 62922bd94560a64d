#pragma once
// The lines of a stream read in blocks: a line that lies wholly inside a
// block is handed over where it stands; one that runs across blocks is
// gathered, at most kLineLimit bytes of it.

#include <cstddef>
#include <string>
#include <string_view>

#include "batch.h"

namespace cli {

class Lines {
 public:
  // Calls `answer(line, overlong)` with each complete line in `data`, in
  // order, without its newline; `overlong` for a line of more than
  // kLineLimit bytes, which is then empty. What follows the last newline is
  // kept for the next call.
  template <typename Answer>
  void Take(std::string_view data, Answer&& answer) {
    for (std::size_t end; (end = data.find('\n')) != data.npos; data.remove_prefix(end + 1)) {
      const std::string_view line = data.substr(0, end);
      if (pending_.empty() && !overlong_ && line.size() <= kLineLimit) {
        answer(line, false);
        continue;
      }
      Append(line);
      Finish(answer);
    }
    Append(data);
  }

  // The last line, when the input does not end with a newline.
  template <typename Answer>
  void End(Answer&& answer) {
    if (!pending_.empty() || overlong_) Finish(answer);
  }

 private:
  void Append(std::string_view piece) {
    if (overlong_) return;
    if (pending_.size() + piece.size() > kLineLimit) {
      overlong_ = true;  // the rest of this line is skipped
      pending_.clear();
      pending_.shrink_to_fit();
      return;
    }
    pending_ += piece;
  }

  template <typename Answer>
  void Finish(Answer&& answer) {
    if (overlong_) {
      answer(std::string_view(), true);
    } else {
      answer(std::string_view(pending_), false);
    }
    pending_.clear();
    overlong_ = false;
  }

  std::string pending_;
  bool overlong_ = false;
};

}  // namespace cli
