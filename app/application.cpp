#include "app/application.h"

#include <QIcon>
#include <exception>
#include <new>

#include "app/error_reporting.h"
#include "app/out_of_memory.h"
#include "app/title.h"
#include "calc/failure.h"
#include "pixels/formulas-32.h"
#include "ui/pixel_icon.h"

FormulasApplication::FormulasApplication(int& argc, char** argv) : QApplication(argc, argv) {
  setApplicationName("formulas");
  // The title is ours, not Qt's display name: Qt would append a display name
  // to every caption on X11, and the main window's caption stands alone.
  SetApplicationTitle(TitleFromPath(applicationFilePath()));
  setDesktopFileName(FORMULAS_APP_ID);
  setWindowIcon(PixelIcon({kFormulas32}));
}

bool FormulasApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const calc::Failure& failure) {
    ReportError(failure.message());
  } catch (const std::bad_alloc&) {
    ExitOutOfMemory();
  } catch (const std::exception& error) {
    ReportError(error.what());
  }
  return true;
}
