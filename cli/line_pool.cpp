#include "line_pool.h"

#include <sched.h>

#include <system_error>

#include "calc/floating_point.h"

namespace cli {

LinePool::LinePool(unsigned threads, Answer answer) : answer_(std::move(answer)) {
  workers_.reserve(threads);
  try {
    for (std::size_t i = 0; i < threads; ++i) workers_.emplace_back(&LinePool::Work, this, i);
  } catch (const std::system_error&) {
    // No more threads to be had: the ones started do the work.
  }
  slices_.resize(workers_.size());
  for (std::vector<Piece>& set : pieces_) set.resize(workers_.size());
}

LinePool::~LinePool() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

// Piece i ends at the first line end at or after i/n of the way, so each
// piece is whole lines and none is much longer than its share.
void LinePool::Start(std::string_view lines) {
  const std::size_t n = slices_.size();
  std::size_t begin = 0;
  for (std::size_t i = 0; i < n; ++i) {
    std::size_t end = lines.size();
    const std::size_t share = lines.size() / n * (i + 1);
    if (i + 1 < n && share <= begin) {
      end = begin;
    } else if (i + 1 < n) {
      const std::size_t line_end = lines.find('\n', share - 1);
      end = line_end == lines.npos ? lines.size() : line_end + 1;
    }
    slices_[i] = lines.substr(begin, end - begin);
    begin = end;
  }
  {
    const std::lock_guard lock(mutex_);
    ++generation_;
    running_ = n;
  }
  wake_.notify_all();
}

const std::vector<LinePool::Piece>& LinePool::Wait() {
  std::unique_lock lock(mutex_);
  finished_.wait(lock, [this] { return running_ == 0; });
  return pieces_[generation_ % 2];
}

void LinePool::Work(std::size_t index) {
  // Each thread has its own floating-point control word; nothing between
  // the pieces changes it.
  const calc::FloatingPointScope environment;
  unsigned long seen = 0;
  for (;;) {
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] { return stopping_ || generation_ != seen; });
      if (stopping_) return;
      seen = generation_;
    }
    Piece& piece = pieces_[seen % 2][index];
    piece.text.clear();
    piece.out_of_memory = !answer_(slices_[index], piece.text);
    bool last = false;
    {
      const std::lock_guard lock(mutex_);
      last = --running_ == 0;
    }
    if (last) finished_.notify_one();
  }
}

unsigned UsableProcessors() {
#if defined(__EMSCRIPTEN__)
  return 1;  // WebAssembly without shared memory starts no threads
#else
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
  const int count = CPU_COUNT(&set);
  return count > 0 ? static_cast<unsigned>(count) : 1;
#endif
}

}  // namespace cli
