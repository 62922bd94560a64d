/*
 * Looks in the environment for a display and, while Qt starts, puts in a message handler that ends
 * the process on Qt's fatal message. The handler it replaces is kept in a file-level pointer and
 * goes back once the display is open.
 */
#include "app/display_check.h"

#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

namespace {

QtMessageHandler previous = nullptr;

// The value of the first of `names` that is set and not empty, or nullptr.
const char* FirstSet(std::initializer_list<const char*> names) {
  for (const char* name : names) {
    const char* value = std::getenv(name);
    if (value && *value) return value;
  }
  return nullptr;
}

const char* DisplayName() {
  const char* name = FirstSet({"WAYLAND_DISPLAY", "DISPLAY"});
  return name ? name : "";
}

void DuringStartUp(QtMsgType type, const QMessageLogContext&, const QString&) {
  if (type != QtFatalMsg) return;
  std::fprintf(stderr, "formulas: cannot open the display \"%s\"\n", DisplayName());
  // _Exit need not flush stdio, and it runs no static destructors or atexit handlers.
  std::fflush(stderr);
  std::_Exit(1);
}

}  // namespace

bool HasDisplay() { return FirstSet({"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) != nullptr; }

void ExitIfTheDisplayCannotBeOpened() { previous = qInstallMessageHandler(DuringStartUp); }

void DisplayOpened() { qInstallMessageHandler(previous); }
