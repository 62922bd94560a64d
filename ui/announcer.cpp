#include "ui/announcer.h"

#include <QAccessible>
#include <QTimer>
#include <QWidget>

Announcer::Announcer(QWidget* window) : QObject(window) { setObjectName("Announcer"); }

void Announcer::Announce(const QString& text) {
  text_ = text;
  shown_ = true;
  const int generation = ++generation_;
  // A notification that is shown is what a screen reader presents; the
  // same text twice is shown, and read, twice.
  if (QAccessible::isActive()) {
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
  }
  QTimer::singleShot(kAnnouncementShownMs, this, [this, generation] { Hide(generation); });
  emit Announced(text);
}

void Announcer::Hide(int generation) {
  if (generation != generation_ || !shown_) return;
  shown_ = false;
  if (QAccessible::isActive()) {
    QAccessibleEvent hidden(this, QAccessible::ObjectHide);
    QAccessible::updateAccessibility(&hidden);
  }
}
