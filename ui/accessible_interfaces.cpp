#include "ui/accessible_interfaces.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QLineEdit>

#include "ui/announcer.h"
#include "ui/atspi_guard.h"
#include "ui/calendar_accessible.h"
#include "ui/field_accessible.h"
#include "ui/month_calendar.h"
#include "ui/screen_pixels.h"

namespace {

// A notification with the announcer's text as its name.
class AnnouncerAccessible : public QAccessibleObject {
 public:
  explicit AnnouncerAccessible(Announcer* announcer) : QAccessibleObject(announcer) {}

  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(object()->parent()); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessible::Role role() const override { return QAccessible::Notification; }
  QString text(QAccessible::Text kind) const override {
    return kind == QAccessible::Name ? static_cast<Announcer*>(object())->text() : QString();
  }
  QAccessible::State state() const override {
    QAccessible::State state;
    state.readOnly = true;
    state.invisible = !static_cast<Announcer*>(object())->isShown();
    return state;
  }
};

// The main window: a frame, named by its caption (Qt's default for a plain
// top-level widget is a client area, which a screen reader calls a
// "filler"), with its announcer as a last child after the controls.
class FrameAccessible : public QAccessibleWidget {
 public:
  explicit FrameAccessible(QWidget* window) : QAccessibleWidget(window, QAccessible::Window) {}

  // The client area in screen pixels, and the child control at a point in
  // them, as a reader's numbers are.
  QRect rect() const override { return ScreenRect(widget(), widget()->rect()); }
  QAccessibleInterface* childAt(int x, int y) const override {
    for (int index = QAccessibleWidget::childCount() - 1; index >= 0; --index) {
      QAccessibleInterface* control = QAccessibleWidget::child(index);
      auto* widget = control ? qobject_cast<QWidget*>(control->object()) : nullptr;
      if (widget && widget->isVisible() && ScreenRect(widget, widget->rect()).contains(x, y)) return control;
    }
    return nullptr;
  }

  int childCount() const override { return QAccessibleWidget::childCount() + (announcer() ? 1 : 0); }
  QAccessibleInterface* child(int index) const override {
    if (announcer() && index == QAccessibleWidget::childCount()) {
      return QAccessible::queryAccessibleInterface(announcer());
    }
    return QAccessibleWidget::child(index);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (child && announcer() && child->object() == announcer()) return QAccessibleWidget::childCount();
    return QAccessibleWidget::indexOfChild(child);
  }

 private:
  Announcer* announcer() const { return widget()->findChild<Announcer*>(QString(), Qt::FindDirectChildrenOnly); }
};

// Asked for each class from the most derived one up; the first answer wins.
QAccessibleInterface* Factory(const QString& class_name, QObject* object) {
  if (class_name == QLatin1String("TForm1")) return new FrameAccessible(static_cast<QWidget*>(object));
  if (class_name == QLatin1String("Announcer")) return new AnnouncerAccessible(static_cast<Announcer*>(object));
  if (class_name == QLatin1String("MonthCalendar")) return new CalendarAccessible(static_cast<MonthCalendar*>(object));
  if (class_name == QLatin1String("QLineEdit")) return new FieldAccessible(static_cast<QLineEdit*>(object));
  return nullptr;
}

}  // namespace

void InstallAccessibleInterfaces() {
  static const bool installed = [] {
    QAccessible::installFactory(Factory);
    InstallAtspiGuard();
    return true;
  }();
  (void)installed;
}
