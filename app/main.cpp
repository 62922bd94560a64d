// formulas: the desktop calculator for the formulas of abridged multiplication.

#include <QScreen>
#include <cstdio>
#include <cstdlib>

#include "app/application.h"
#include "ui/tform1.h"
#include "ui/window_fonts.h"

namespace {

// Qt would abort without a display; say so plainly instead.
bool HasDisplay() {
  for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value && *value) return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (!HasDisplay()) {
    std::fputs("formulas: no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)\n",
               stderr);
    return 1;
  }
  FormulasApplication app(argc, argv);
  LoadWindowFonts();
  const QScreen* screen = QGuiApplication::primaryScreen();
  TForm1 form(WindowFont(screen ? screen->devicePixelRatio() : 1.0));
  form.show();
  app.exec();
  return 0;
}
