#include "ui/window_fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace {

const char kBitmapFamily[] = "MS Sans Serif";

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
  QFont font;
  QStringList families = {"DejaVu Sans Condensed", "DejaVu Sans", "Sans Serif"};
  if (BitmapLoaded() && device_pixel_ratio == 1.0) families.prepend(kBitmapFamily);
  font.setFamilies(families);
  font.setPixelSize(11);
  font.setStyleStrategy(QFont::PreferMatch);
  return font;
}

QFont AnswerFont() {
  QFont font;
  font.setFamilies({"Comic Sans MS", "Comic Neue", "Sans Serif"});
  font.setPixelSize(13);
  return font;
}
