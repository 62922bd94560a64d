/*
 * Keeps one title for the whole process and derives a title from a path.
 */
#include "app/title.h"

namespace {

QString& Title() {
  static QString title;
  return title;
}

}  // namespace

void SetApplicationTitle(const QString& title) { Title() = title; }
QString ApplicationTitle() { return Title(); }

QString TitleFromPath(const QString& path) {
  // With no "/", lastIndexOf gives -1 and mid(0) keeps everything.
  QString name = path.mid(path.lastIndexOf('/') + 1);
  const qsizetype dot = name.indexOf('.');
  if (dot >= 0) name.truncate(dot);
  if (name.isEmpty()) return name;
  return name.left(1) + name.mid(1).toLower();
}
