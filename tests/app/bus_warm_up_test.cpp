// The session bus connected from a thread of its own before the application
// exists, as the program's start does: it is Qt's shared connection
// afterwards, calls to the program's objects on it are answered, with no
// bus to reach the start goes on without one, and while the connecting is
// still under way the application's thread is Qt's main thread, whose event
// loop the display's events wake.
//   dbus-run-session -- bus_warm_up_test       (FORMULAS_EXPECT_BUS=1)
//   DBUS_SESSION_BUS_ADDRESS=unix:path=/missing bus_warm_up_test   (=0)
//   FORMULAS_SLOW_BUS=SOCKET bus_warm_up_test  (=0; a bus that never answers)

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QTest>
#include <QAbstractEventDispatcher>
#include <QThread>
#include <memory>
#include <optional>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "app/bus_warm_up.h"

namespace {

// The name Qt gives its shared session-bus connection: looked up by name,
// it is there only once something has made it.
const QString kSharedSessionBus = QStringLiteral("qt_default_session_bus");

// Whether Qt's main thread, the one QCoreApplication's event dispatcher
// belongs to, was the application's own thread; read in main.
bool main_thread_is_qts = false;

// A socket at PATH that takes connections and never answers one: a bus that
// keeps the connecting thread waiting. Returns the listening descriptor.
int ListenWithoutAnswering(const QByteArray& path) {
  const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (listener < 0 || static_cast<std::size_t>(path.size()) >= sizeof address.sun_path) return -1;
  std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
  unlink(path.constData());
  if (bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || listen(listener, 4) != 0) {
    close(listener);
    return -1;
  }
  qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + path);
  return listener;
}

bool ExpectBus() { return qEnvironmentVariableIntValue("FORMULAS_EXPECT_BUS") == 1; }

// An object with one method on the bus: Twice(int) -> 2 * n.
class Doubler : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.formulas.Test.Doubler")

 public slots:
  int Twice(int n) { return 2 * n; }
};

}  // namespace

class BusWarmUpTest : public QObject {
  Q_OBJECT

 private slots:
  void theApplicationsThreadIsQtsMainThread() { QVERIFY(main_thread_is_qts); }

  void theSharedConnectionIsMadeOnceWarmedUp() {
    // Nothing on this thread has asked for the session bus yet.
    const QDBusConnection shared(kSharedSessionBus);
    QCOMPARE(shared.isConnected(), ExpectBus());
    if (!ExpectBus()) {
      QVERIFY(!QDBusConnection::sessionBus().isConnected());
      return;
    }
    QCOMPARE(QDBusConnection::sessionBus().baseService(), shared.baseService());
    QVERIFY(QDBusConnection::sessionBus().interface()->isServiceRegistered(shared.baseService()));
  }

  void callsToTheProgramsObjectsAreAnswered() {
    if (!ExpectBus()) QSKIP("no session bus in this run");
    Doubler doubler;
    QVERIFY(QDBusConnection::sessionBus().registerObject("/doubler", &doubler, QDBusConnection::ExportAllSlots));
    const QDBusConnection caller = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "caller");
    QVERIFY(caller.isConnected());
    QDBusMessage call = QDBusMessage::createMethodCall(QDBusConnection::sessionBus().baseService(), "/doubler",
                                                       "org.formulas.Test.Doubler", "Twice");
    call << 21;
    // The object is answered from this thread's event loop, which the call runs.
    const QDBusReply<int> reply = caller.call(call, QDBus::BlockWithGui, 10000);
    QVERIFY2(reply.isValid(), qPrintable(reply.error().message()));
    QCOMPARE(reply.value(), 42);
    QDBusConnection::disconnectFromBus("caller");
  }
};

// The warm-up comes before the application, as in the program's main.
int main(int argc, char** argv) {
  const QByteArray slow_bus = qgetenv("FORMULAS_SLOW_BUS");
  const int listener = slow_bus.isEmpty() ? -1 : ListenWithoutAnswering(slow_bus);
  if (!slow_bus.isEmpty() && listener < 0) return 2;
  std::optional<SessionBusWarmUp> bus(std::in_place);
  // With a bus that does not answer, the connecting thread has made Qt's
  // bus thread and is waiting for the bus when the application is made.
  if (listener >= 0) std::this_thread::sleep_for(std::chrono::milliseconds(300));
  QCoreApplication app(argc, argv);
  const QAbstractEventDispatcher* ours = QThread::currentThread()->eventDispatcher();
  main_thread_is_qts = ours != nullptr && QCoreApplication::eventDispatcher() == ours;
  if (listener >= 0) close(listener);  // the waiting connection fails
  bus.reset();  // waits for the connection to be made or to fail
  BusWarmUpTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "bus_warm_up_test.moc"
