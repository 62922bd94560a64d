#include "app/bus_warm_up.h"

#include <QDBusConnection>
#include <QThread>

namespace {

// Qt takes the first thread that uses it for the program's main thread, the
// one whose event loop the display's events wake. Had the connecting thread
// been first (it makes Qt's bus thread), the window would wait for ever for
// its first paint. So this thread makes itself known to Qt before it starts
// the other. Qt then makes the shared connection once, under a lock,
// whichever thread asks first; a thread that asks meanwhile waits for it.
std::jthread ConnectBeside() {
  QThread::currentThread();
  return std::jthread([] { QDBusConnection::sessionBus(); });
}

}  // namespace

SessionBusWarmUp::SessionBusWarmUp() : connecting_(ConnectBeside()) {}
