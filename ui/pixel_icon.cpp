/*
 * Expands run-length encoded pictures into pixmaps on request, behind an ordinary QIcon. A call to
 * paint goes through pixmap, which picks a picture with Best, decodes it with ImageOf, fits it to
 * actualSize and lets the style alter it for some modes. The engine stores only the Pixels
 * descriptors, so the runs they point to must outlive the icon and its clones.
 */
#include "ui/pixel_icon.h"

#include <QApplication>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>
#include <vector>

namespace {

class PixelIconEngine : public QIconEngine {
 public:
  explicit PixelIconEngine(std::vector<Pixels> pictures) : pictures_(std::move(pictures)) {}

  // The clone copies the descriptors and shares the runs.
  QIconEngine* clone() const override { return new PixelIconEngine(pictures_); }
  QString key() const override { return QStringLiteral("PixelIconEngine"); }
  bool isNull() override { return pictures_.empty(); }

  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    QList<QSize> sizes;
    if (mode != QIcon::Normal || state != QIcon::Off) return sizes;  // only the Normal pictures are given
    for (const Pixels& picture : pictures_) sizes.append(QSize(picture.width, picture.height));
    return sizes;
  }

  // Shrinks but never enlarges: a 32 x 32 picture asked for at 24 x 16 gives 16 x 16, and a 16 x
  // 16 one asked for at 48 x 48 stays 16 x 16.
  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
    const Pixels* best = Best(size);
    if (!best) return QSize();
    QSize actual(best->width, best->height);
    if (actual.width() > size.width() || actual.height() > size.height()) actual.scale(size, Qt::KeepAspectRatio);
    return actual;
  }

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    const Pixels* best = Best(size);
    if (!best) return QPixmap();
    // Made for the caller, and gone with it.
    QPixmap made = QPixmap::fromImage(ImageOf(*best));
    const QSize actual = actualSize(size, mode, state);
    // The proportions were settled by actualSize, so the scaling here may ignore them and hit that
    // size exactly.
    if (made.size() != actual) made = made.scaled(actual, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Widget styles exist only under a QApplication; with any other application object the picture
    // is returned unaltered.
    if ((mode == QIcon::Disabled || mode == QIcon::Selected) && qobject_cast<QApplication*>(QCoreApplication::instance())) {
      QStyleOption option;
      option.palette = QGuiApplication::palette();
      made = QApplication::style()->generatedIconPixmap(mode, made, &option);
    }
    return made;
  }

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    // The pixmap is asked for in device pixels, so a 16 x 16 rect at ratio 2 takes a 32 x 32
    // picture; drawPixmap then fits the result to the rect.
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
    painter->drawPixmap(rect, pixmap(rect.size() * ratio, mode, state));
  }

 private:
  // Qt's choice among an icon's pictures: of two that both cover the asked
  // area the smaller, otherwise the larger.
  const Pixels* Best(const QSize& size) const {
    // The areas are multiplied in 64 bits, as the product of two ints may not fit in an int.
    const qint64 asked = static_cast<qint64>(size.width()) * size.height();
    const Pixels* best = nullptr;
    for (const Pixels& picture : pictures_) {
      if (!best) {
        best = &picture;
        continue;
      }
      const qint64 a = static_cast<qint64>(best->width) * best->height;
      const qint64 b = static_cast<qint64>(picture.width) * picture.height;
      const bool both_cover = a >= asked && b >= asked;
      // With pictures of 16, 32 and 48 pixels square asked for at 24 x 24, 32 replaces 16, which
      // does not cover the area, and 48 loses to 32 because both do. Equal areas keep the earlier
      // picture.
      if (both_cover ? b < a : b > a) best = &picture;
    }
    return best;
  }

  std::vector<Pixels> pictures_;
};

}  // namespace

QImage ImageOf(const Pixels& picture) {
  QImage image(picture.width, picture.height, QImage::Format_ARGB32_Premultiplied);
  if (image.isNull()) return image;
  // Rows of 32-bit pixels have no padding between them, so one pointer can fill the whole image
  // and a run may cross from one row into the next.
  auto* at = reinterpret_cast<std::uint32_t*>(image.bits());
  std::uint32_t* const end = at + static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height);
  for (std::size_t run = 0; run < picture.run_count; ++run) {
    const std::uint32_t count = picture.runs[2 * run], pixel = picture.runs[2 * run + 1];
    if (count > static_cast<std::size_t>(end - at)) break;  // never past the image, whatever the runs say
    at = std::fill_n(at, count, pixel);
  }
  std::fill(at, end, 0u);  // and nothing left unset
  return image;
}

QIcon PixelIcon(std::initializer_list<Pixels> pictures) {
  // QIcon takes ownership of the engine. The descriptors are copied into a vector because the
  // initializer list's array does not outlast the call.
  return QIcon(new PixelIconEngine(std::vector<Pixels>(pictures.begin(), pictures.end())));
}
