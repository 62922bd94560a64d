#include "ui/window_fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace {

const char kBitmapFamily[] = "MS Sans Serif";

// The first of `candidates` that is installed, by name only. Naming an
// absent family to QFont makes it ask fontconfig for substitutes, which
// costs about as much as the rest of the window's start.
QString FirstInstalled(const QStringList& candidates) {
  const QStringList installed = QFontDatabase::families();
  for (const QString& family : candidates) {
    if (installed.contains(family, Qt::CaseInsensitive)) return family;
  }
  return candidates.last();
}

bool& BitmapLoaded() {
  static bool loaded = false;
  return loaded;
}

}  // namespace

bool LoadWindowFonts() {
  if (!BitmapLoaded()) {
    BitmapLoaded() = QFontDatabase::addApplicationFont(FORMULAS_MS_SANS_SERIF_FILE) >= 0;
  }
  return BitmapLoaded();
}

QFont WindowFont(qreal device_pixel_ratio) {
  QStringList families = {"DejaVu Sans Condensed", "DejaVu Sans", "Sans Serif"};
  if (BitmapLoaded() && device_pixel_ratio == 1.0) families.prepend(kBitmapFamily);
  QFont font(FirstInstalled(families));
  font.setPixelSize(kDesignedFontPixels);
  font.setStyleStrategy(QFont::PreferMatch);
  return font;
}

QFont AnswerFont() {
  QFont font(FirstInstalled({"Comic Sans MS", "Comic Neue", "Sans Serif"}));
  font.setPixelSize(13);
  return font;
}
