#pragma once
// Whole lines answered on several threads at once. A block of lines is cut
// at line ends into one piece per thread; each thread answers its piece
// into a text of its own, and the texts come back in the block's order, so
// the output is the same as one thread's.
//
//   LinePool pool(8, answer);
//   pool.Start(lines);           // lines: whole lines, each ended by '\n'
//   ... write the block before's answers, read the next block ...
//   for (const auto& piece : pool.Wait()) write(piece.text);
//
// The answers of one block stay as they are until the second Start after
// its own, so they can be written while the threads answer the next.

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace cli {

class LinePool {
 public:
  // Answers whole lines into `out`; false when memory ran out, `out` then
  // holding the answers to the whole lines before the one that did not fit.
  using Answer = std::function<bool(std::string_view lines, std::string& out)>;

  // A cache line of its own: a thread writes its text's length at every
  // answer, which would otherwise slow its neighbours' reads and writes.
  struct alignas(64) Piece {
    std::string text;
    bool out_of_memory = false;
  };

  // Up to `threads` threads, fewer if the system will not start more:
  // Threads() says how many.
  LinePool(unsigned threads, Answer answer);
  ~LinePool();
  LinePool(const LinePool&) = delete;
  LinePool& operator=(const LinePool&) = delete;

  unsigned Threads() const { return static_cast<unsigned>(workers_.size()); }

  // Hands `lines` out, one piece to each thread. `lines` stays where it is
  // until Wait returns.
  void Start(std::string_view lines);
  // The pieces' answers, in order, once every thread has finished; they
  // are kept until the second Start from now.
  const std::vector<Piece>& Wait();

 private:
  void Work(std::size_t index);

  Answer answer_;
  std::vector<std::string_view> slices_;
  std::vector<Piece> pieces_[2];  // the answers of odd and even generations
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable finished_;
  unsigned long generation_ = 0;
  std::size_t running_ = 0;
  bool stopping_ = false;
  std::vector<std::thread> workers_;
};

// The processors this process may run on (at least 1).
unsigned UsableProcessors();

}  // namespace cli
