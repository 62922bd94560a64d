#include "ui/atspi_guard.h"

#include <QAccessible>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMetaType>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <QCoreApplication>
#include <QMetaObject>
#include <algorithm>

#include "ui/screen_pixels.h"

namespace {

// Where Qt's bridge serves every accessible object, on its connection to
// the accessibility bus.
const QString kConnectionName = QStringLiteral("a11y");
const QString kAccessiblePath = QStringLiteral("/org/a11y/atspi/accessible");

// The accessible object a call is for: ".../accessible/<id>".
QAccessibleInterface* Target(const QDBusMessage& message) {
  bool number = false;
  const uint id = message.path().section(QLatin1Char('/'), -1).toUInt(&number);
  return number ? QAccessible::accessibleInterface(id) : nullptr;
}

int Clamp(const QVariant& value, int low, int high) { return std::clamp(value.toInt(), low, high); }

// GetRangeExtents(start, end, coordinates): both offsets within the text,
// -1 for the end meaning the text's end, as for Qt.
void ClampRange(QList<QVariant>& arguments, const QAccessibleInterface* target) {
  QAccessibleTextInterface* text = target ? const_cast<QAccessibleInterface*>(target)->textInterface() : nullptr;
  const int count = text ? std::max(0, text->characterCount()) : 0;
  if (arguments.at(1).toInt() == -1) arguments[1] = count;
  arguments[0] = Clamp(arguments.at(0), 0, count);
  arguments[1] = Clamp(arguments.at(1), 0, count);
}

// InsertText(position, text, length): at most the text's own length.
void ClampInsertion(QList<QVariant>& arguments) {
  arguments[2] = Clamp(arguments.at(2), 0, static_cast<int>(arguments.at(1).toString().size()));
}

// One range of Text.GetBoundedRanges' answer, (iisv) on the bus.
struct TextRange {
  int start = 0;
  int end = 0;
  QString content;
  QDBusVariant value;
};

QDBusArgument& operator<<(QDBusArgument& argument, const TextRange& range) {
  argument.beginStructure();
  argument << range.start << range.end << range.content << range.value;
  argument.endStructure();
  return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, TextRange& range) {
  argument.beginStructure();
  argument >> range.start >> range.end >> range.content >> range.value;
  argument.endStructure();
  return argument;
}

}  // namespace

Q_DECLARE_METATYPE(TextRange)

namespace {

// Qt 6.4 finds no ranges, and then cannot send its empty list (its type is
// not registered with D-Bus), so the caller waits for an answer that never
// comes: the empty list is sent from here.
bool AnswerBoundedRanges(const QDBusMessage& message, const QDBusConnection& connection) {
  if (message.interface() != QLatin1String("org.a11y.atspi.Text") ||
      message.member() != QLatin1String("GetBoundedRanges")) {
    return false;
  }
  // The element's type too: an empty list's signature is made from it.
  static const bool registered = qDBusRegisterMetaType<TextRange>().isValid() &&
                                 qDBusRegisterMetaType<QList<TextRange>>().isValid();
  (void)registered;
  return connection.send(message.createReply(QVariant::fromValue(QList<TextRange>())));
}

// AT-SPI's coordinate types: the screen's, and the window's client area's.
constexpr uint kScreenCoordinates = 0;
constexpr uint kWindowCoordinates = 1;

// A control's box in screen pixels, or in its window's, as the client asked.
// Qt 6.4's bridge gives device-independent pixels, which at a device pixel
// ratio above 1 are not where the control is.
QRect ControlBox(const QWidget* control, uint coordinates) {
  const QRect box = ScreenRect(control, control->rect());
  if (coordinates != kWindowCoordinates) return box;
  return box.translated(-ScreenRect(control->window(), control->window()->rect()).topLeft());
}

// Component.GetExtents, GetPosition, GetSize and Contains of a control,
// answered in screen pixels. Our own interfaces give screen pixels already;
// the parts of a control that are no widget (a calendar's cells) are ours.
bool AnswerControlBox(const QDBusMessage& message, const QDBusConnection& connection) {
  if (message.interface() != QLatin1String("org.a11y.atspi.Component")) return false;
  const QAccessibleInterface* target = Target(message);
  const auto* control = target ? qobject_cast<const QWidget*>(target->object()) : nullptr;
  if (!control) return false;
  const QString member = message.member();
  const QList<QVariant> arguments = message.arguments();
  const uint coordinates = arguments.isEmpty() ? kScreenCoordinates : arguments.constLast().toUInt();
  if (coordinates != kScreenCoordinates && coordinates != kWindowCoordinates) return false;
  const QRect box = ControlBox(control, coordinates);
  if (member == QLatin1String("GetExtents") && arguments.size() == 1) {
    return connection.send(message.createReply(QVariant::fromValue(box)));
  }
  if (member == QLatin1String("GetPosition") && arguments.size() == 1) {
    return connection.send(message.createReply(QList<QVariant>{box.x(), box.y()}));
  }
  if (member == QLatin1String("GetSize") && arguments.isEmpty()) {
    return connection.send(message.createReply(QList<QVariant>{box.width(), box.height()}));
  }
  if (member == QLatin1String("Contains") && arguments.size() == 3) {
    return connection.send(message.createReply(box.contains(arguments.at(0).toInt(), arguments.at(1).toInt())));
  }
  return false;
}

// The arguments as Qt's handler may take them.
QDBusMessage Checked(const QDBusMessage& message) {
  QList<QVariant> arguments = message.arguments();
  const QString member = message.member();
  if (message.interface() == QLatin1String("org.a11y.atspi.Text") && member == QLatin1String("GetRangeExtents") &&
      arguments.size() == 3) {
    ClampRange(arguments, Target(message));
  } else if (message.interface() == QLatin1String("org.a11y.atspi.EditableText") &&
             member == QLatin1String("InsertText") && arguments.size() == 3) {
    ClampInsertion(arguments);
  } else {
    return message;
  }
  // The reply still goes to the caller: it is made from the message's
  // serial and sender, which a copy shares.
  QDBusMessage checked = message;
  checked.setArguments(arguments);
  return checked;
}

class AtspiGuard : public QDBusVirtualObject {
 public:
  AtspiGuard(QDBusVirtualObject* handler, QObject* parent) : QDBusVirtualObject(parent), handler_(handler) {}

  QString introspect(const QString& path) const override { return handler_ ? handler_->introspect(path) : QString(); }

  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    if (AnswerBoundedRanges(message, connection) || AnswerControlBox(message, connection)) return true;
    return handler_ && handler_->handleMessage(Checked(message), connection);
  }

 private:
  QPointer<QDBusVirtualObject> handler_;
};

// Replaces Qt's handler on the bus by the guard around it, once.
void PutGuardInFront() {
  QDBusConnection connection(kConnectionName);
  if (!connection.isConnected()) return;
  QObject* registered = connection.objectRegisteredAt(kAccessiblePath);
  auto* handler = qobject_cast<QDBusVirtualObject*>(registered);
  if (!handler || dynamic_cast<AtspiGuard*>(handler)) return;
  auto* guard = new AtspiGuard(handler, handler);
  connection.unregisterObject(kAccessiblePath, QDBusConnection::UnregisterNode);
  if (!connection.registerVirtualObject(kAccessiblePath, guard, QDBusConnection::SubPath)) {
    // Qt's own handler back, rather than none.
    connection.registerVirtualObject(kAccessiblePath, handler, QDBusConnection::SubPath);
    delete guard;
  }
}

// The bridge registers its handler just after it turns accessibility on.
class Activation : public QAccessible::ActivationObserver {
 public:
  void accessibilityActiveChanged(bool active) override {
    // Queued on the application, so that a call still waiting when the
    // program ends is dropped with the event queue.
    if (active) QMetaObject::invokeMethod(QCoreApplication::instance(), PutGuardInFront, Qt::QueuedConnection);
  }
};

}  // namespace

void InstallAtspiGuard() {
  static Activation activation;
  static const bool installed = [] {
    QAccessible::installActivationObserver(&activation);
    if (QAccessible::isActive()) activation.accessibilityActiveChanged(true);
    return true;
  }();
  (void)installed;
}
