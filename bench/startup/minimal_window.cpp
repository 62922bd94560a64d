// The yardstick for start-up: the smallest Qt Widgets program with a window
// of the same size showing one line of text (so that, like any window with
// text, it starts the font system), built with the same flags.

#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QLabel window("Формулы");
  window.resize(377, 282);
  window.show();
  return app.exec();
}
