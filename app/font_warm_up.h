#pragma once
// Fontconfig reads its whole configuration (dozens of XML files, then its
// caches) the first time any font is asked for: the largest single part of
// the program's start. FontWarmUp has that reading done on a thread of its
// own while the main thread connects to the display, which needs no fonts;
// Wait() returns once it is done, and comes before the first font is used.
// Nothing about the fonts changes: fontconfig loads the user's own
// configuration, as it would have on the main thread.

#include <thread>

class FontWarmUp {
 public:
  FontWarmUp();
  // Waits for the reading, once; the destructor waits if nothing did.
  void Wait();

 private:
  std::jthread reading_;
};
