// The session bus connected from a thread of its own before the application
// exists, as the program's start does: it is Qt's shared connection
// afterwards, calls to the program's objects on it are answered, and with
// no bus to reach the start goes on without one.
//   dbus-run-session -- bus_warm_up_test       (FORMULAS_EXPECT_BUS=1)
//   DBUS_SESSION_BUS_ADDRESS=unix:path=/missing bus_warm_up_test   (=0)

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QTest>
#include <memory>

#include "app/bus_warm_up.h"

namespace {

// The name Qt gives its shared session-bus connection: looked up by name,
// it is there only once something has made it.
const QString kSharedSessionBus = QStringLiteral("qt_default_session_bus");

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
  { SessionBusWarmUp bus; }  // waits for the connection to be made or to fail
  QCoreApplication app(argc, argv);
  BusWarmUpTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "bus_warm_up_test.moc"
