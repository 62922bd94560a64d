#include "ui/announcer.h"

#include <QAccessible>
#include <QWidget>

Announcer::Announcer(QWidget* window) : QObject(window) { setObjectName("Announcer"); }

void Announcer::Announce(const QString& text) {
  text_ = text;
  // A notification that is shown is what a screen reader presents; the
  // same text twice is shown, and read, twice.
  if (QAccessible::isActive()) {
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
  }
  emit Announced(text);
}
