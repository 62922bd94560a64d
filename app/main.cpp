// formulas: the desktop calculator for the formulas of abridged multiplication.

#include <QScreen>
#include <cstdio>
#include <cstdlib>

#include "app/application.h"
#include "app/display_check.h"
#include "app/font_warm_up.h"
#include "app/out_of_memory.h"
#include "app/platform_preload.h"
#include "app/qt_translations.h"
#include "app/title.h"
#include "calc/floating_point.h"
#include "calc/standard_descriptors.h"
#include "ui/tform1.h"
#include "ui/window_fonts.h"

int main(int, char** argv) {
  calc::OpenMissingStandardDescriptors();
  ExitOutOfMemoryWhenUncaught();
  calc::PrepareFloatingPoint();
  if (!HasDisplay()) {
    std::fputs("formulas: no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)\n",
               stderr);
    return 1;
  }
  // The program reads no command line, and neither does Qt: "-reverse" or
  // "-style" stay unread. Tests choose the platform through the environment.
  int qt_argc = 1;
  char* qt_argv[] = {argv[0], nullptr};
  PreloadPlatformPlugin();  // before the second thread, below
  FontWarmUp fonts;
  ExitIfTheDisplayCannotBeOpened();
  FormulasApplication app(qt_argc, qt_argv);
  DisplayOpened();
  LoadQtTranslations(app);
  fonts.Wait();
  LoadWindowFonts();
  const QScreen* screen = QGuiApplication::primaryScreen();
  TForm1 form(WindowFont(screen ? screen->devicePixelRatio() : 1.0));
  // What a taskbar shows for the minimised window: the application's title.
  form.setWindowIconText(ApplicationTitle());
  form.show();
  app.exec();
  return 0;
}
