// An allocation failure in the window's event handling, made on purpose:
// the application object as the window has it, and an event whose handler
// throws std::bad_alloc as an allocation would.
//   out_of_memory_event in-event   the handler throws inside the event loop
//   out_of_memory_event uncaught   thrown where nothing catches it
// Either way the program must end at once with status 4 and one line.
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <cstring>
#include <new>

#include "app/application.h"
#include "app/out_of_memory.h"

namespace {

class Allocator : public QObject {
 protected:
  bool event(QEvent* event) override {
    if (event->type() == QEvent::User) throw std::bad_alloc();
    return QObject::event(event);
  }
};

}  // namespace

int main(int argc, char** argv) {
  ExitOutOfMemoryWhenUncaught();
  const bool uncaught = argc > 1 && std::strcmp(argv[1], "uncaught") == 0;
  int qt_argc = 1;
  FormulasApplication app(qt_argc, argv);
  if (uncaught) throw std::bad_alloc();
  Allocator allocator;
  QCoreApplication::postEvent(&allocator, new QEvent(QEvent::User));
  app.exec();
  return 0;  // the box the handler's failure would have shown was closed
}
