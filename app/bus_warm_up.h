#pragma once
// Qt's accessibility bridge connects to the session bus the first time
// anything asks whether a screen reader is listening, which the window's
// first controls do as they are made: the main thread then waits for the
// connection (on a desktop, a socket and a few exchanges with the bus; with
// no bus, libdbus trying to start one). SessionBusWarmUp has that connection
// made on a thread of its own from the program's first line, while the main
// thread connects to the display; the bridge finds it made, or waits for
// the rest of it. The connection is Qt's shared session-bus connection,
// the very one the bridge would have opened, to the same bus.

#include <thread>

class SessionBusWarmUp {
 public:
  SessionBusWarmUp();
  // Waits for the connection to be made or to fail.
  ~SessionBusWarmUp() = default;

 private:
  std::jthread connecting_;
};
