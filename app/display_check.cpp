#include "app/display_check.h"

#include <QtGlobal>
#include <cstdio>
#include <cstdlib>

namespace {

QtMessageHandler previous = nullptr;

const char* DisplayName() {
  for (const char* name : {"WAYLAND_DISPLAY", "DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value && *value) return value;
  }
  return "";
}

void DuringStartUp(QtMsgType type, const QMessageLogContext&, const QString&) {
  if (type != QtFatalMsg) return;
  std::fprintf(stderr, "formulas: cannot open the display \"%s\"\n", DisplayName());
  std::fflush(stderr);
  std::_Exit(1);
}

}  // namespace

bool HasDisplay() {
  for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value && *value) return true;
  }
  return false;
}

void ExitIfTheDisplayCannotBeOpened() { previous = qInstallMessageHandler(DuringStartUp); }

void DisplayOpened() { qInstallMessageHandler(previous); }
