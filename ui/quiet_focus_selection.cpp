#include "ui/quiet_focus_selection.h"

#include <QAccessible>
#include <QEvent>
#include <QLineEdit>

namespace {

void Drop(QAccessibleEvent*) {}

}  // namespace

void QuietFocusSelection::Watch(QLineEdit* field) { field->installEventFilter(this); }

// The field handles the event itself, here, with the accessibility updates
// it sends meanwhile dropped; the focus update that follows is Qt's own,
// sent after the event, and goes out.
bool QuietFocusSelection::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut) return false;
  if (!QAccessible::isActive()) return false;
  const QAccessible::UpdateHandler before = QAccessible::installUpdateHandler(Drop);
  watched->event(event);
  QAccessible::installUpdateHandler(before);
  return true;
}
