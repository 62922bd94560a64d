/*
 * Recolours the compiled-in close pictures for a given button face, one distinct colour at a time,
 * and packs both sizes into one icon.
 */
#include "ui/close_glyph.h"

#include <QHash>
#include <QPixmap>

#include "pixels/close-16.h"
#include "pixels/close-32.h"
#include "ui/pixel_icon.h"
#include "ui/system_colours.h"

QImage ReadableGlyph(const QImage& design, const QColor& face) {
  // ARGB32 is not premultiplied, so the channels read below are true colours even in
  // half-transparent pixels.
  QImage glyph = design.convertToFormat(QImage::Format_ARGB32);
  QHash<QRgb, QRgb> made;  // a glyph has a few dozen colours
  for (int y = 0; y < glyph.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(glyph.scanLine(y));
    for (int x = 0; x < glyph.width(); ++x) {
      if (qAlpha(row[x]) == 0) continue;
      auto found = made.constFind(row[x]);
      if (found == made.constEnd()) {
        const QColor ink = Readable(QColor(qRed(row[x]), qGreen(row[x]), qBlue(row[x])), face, kGraphicContrast);
        // Keyed by colour with opacity, so equal pixels reuse one result.
        found = made.insert(row[x], qRgba(ink.red(), ink.green(), ink.blue(), qAlpha(row[x])));
      }
      row[x] = *found;
    }
  }
  return glyph;
}

QIcon CloseGlyph(const QColor& face) {
  QIcon icon;
  for (const Pixels& picture : {kClose16, kClose32}) icon.addPixmap(QPixmap::fromImage(ReadableGlyph(ImageOf(picture), face)));
  return icon;
}
