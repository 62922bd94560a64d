#include "ui/late_text_cursor.h"

#include <QCursor>
#include <QEvent>

void LateTextCursor::Give(QWidget* window, std::initializer_list<QWidget*> fields) {
  new LateTextCursor(window, fields);
}

LateTextCursor::LateTextCursor(QWidget* window, std::initializer_list<QWidget*> fields)
    : QObject(window), fields_(fields.begin(), fields.end()) {
  for (QWidget* field : fields) field->setCursor(Qt::ArrowCursor);
  window->installEventFilter(this);
}

// The window's first paint: the cursors follow once it is flushed to the
// screen, which is when the paint event has been handled.
bool LateTextCursor::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Paint) {
    watched->removeEventFilter(this);
    QMetaObject::invokeMethod(this, &LateTextCursor::GiveNow, Qt::QueuedConnection);
  }
  return false;
}

void LateTextCursor::GiveNow() {
  for (const QPointer<QWidget>& field : fields_) {
    if (field) field->setCursor(Qt::IBeamCursor);
  }
  deleteLater();
}
