#include "ui/pixel_icon.h"

#include <QImage>
#include <QPixmap>

QIcon PixelIcon(std::initializer_list<Pixels> pictures) {
  QIcon icon;
  for (const Pixels& picture : pictures) {
    // The image reads the compiled-in pixels where they are; the pixmap
    // takes its own copy.
    const QImage image(reinterpret_cast<const uchar*>(picture.argb), picture.width, picture.height,
                       picture.width * static_cast<qsizetype>(sizeof(std::uint32_t)),
                       QImage::Format_ARGB32_Premultiplied);
    icon.addPixmap(QPixmap::fromImage(image));
  }
  return icon;
}
