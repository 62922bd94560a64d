/*
 * Builds a QIcon by decoding each listed PNG into a pixmap immediately.
 */
#include "ui/png_icon.h"

#include <QImage>
#include <QPixmap>

QIcon PngIcon(std::initializer_list<const char*> paths) {
  QIcon icon;
  for (const char* path : paths) icon.addPixmap(QPixmap::fromImage(QImage(QString::fromLatin1(path), "PNG")));
  return icon;
}
