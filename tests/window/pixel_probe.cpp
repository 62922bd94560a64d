// Reads the X screen for the real-window test: pixel_probe FILE.png [X,Y ...]
// saves a screenshot of the whole screen and prints "X,Y R G B" per point.

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <cstdio>

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc < 2) {
    std::fputs("usage: pixel_probe FILE.png [X,Y ...]\n", stderr);
    return 2;
  }
  const QImage image = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
  if (image.isNull() || !image.save(QString::fromLocal8Bit(argv[1]))) return 1;
  for (int i = 2; i < argc; ++i) {
    int x = 0, y = 0;
    if (std::sscanf(argv[i], "%d,%d", &x, &y) != 2) return 2;
    const QColor c = image.pixelColor(x, y);
    std::printf("%d,%d %d %d %d\n", x, y, c.red(), c.green(), c.blue());
  }
  return 0;
}
