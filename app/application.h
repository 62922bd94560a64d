#pragma once
// The application object: its title and icon, and the guard around every
// event that turns an escaping failure into the error box.

#include <QApplication>

class FormulasApplication : public QApplication {
  Q_OBJECT

 public:
  FormulasApplication(int& argc, char** argv);

  // Delivers the event; a failure escaping its handler is reported and the
  // event loop goes on. Out of memory, the program ends (out_of_memory.h).
  bool notify(QObject* receiver, QEvent* event) override;
};
