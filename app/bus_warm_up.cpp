#include "app/bus_warm_up.h"

#include <QDBusConnection>

// Qt makes the shared connection once, under a lock, whichever thread asks
// first; a thread that asks meanwhile waits for it.
SessionBusWarmUp::SessionBusWarmUp() : connecting_([] { QDBusConnection::sessionBus(); }) {}
