// Reads the X screen for the window tests. Saves a screenshot of the whole
// screen, then:
//   pixel_probe FILE.png [X,Y ...]        prints "X,Y R G B" per point
//   pixel_probe FILE.png --fill X,Y       prints "LEFT TOP WIDTH HEIGHT R G B":
//       the bounding box of the area of one colour, edge to edge, around X,Y
//   pixel_probe FILE.png --unlike L,T,W,H R,G,B
//       prints "LEFT TOP WIDTH HEIGHT" of the pixels in that rectangle of
//       another colour, or "none"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QScreen>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// The bounding box of the 4-connected area of `at`'s colour.
QRect FilledArea(const QImage& image, QPoint at) {
  const QRgb colour = image.pixel(at);
  std::vector<bool> seen(static_cast<std::size_t>(image.width()) * static_cast<std::size_t>(image.height()));
  std::vector<QPoint> todo{at};
  QRect box;
  while (!todo.empty()) {
    const QPoint p = todo.back();
    todo.pop_back();
    if (!image.rect().contains(p)) continue;
    const std::size_t index = static_cast<std::size_t>(p.y()) * static_cast<std::size_t>(image.width()) +
                              static_cast<std::size_t>(p.x());
    if (seen[index] || image.pixel(p) != colour) continue;
    seen[index] = true;
    box |= QRect(p, QSize(1, 1));
    todo.insert(todo.end(), {p + QPoint(1, 0), p - QPoint(1, 0), p + QPoint(0, 1), p - QPoint(0, 1)});
  }
  return box;
}

QRect Unlike(const QImage& image, const QRect& area, QRgb colour) {
  QRect box;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if (image.rect().contains(x, y) && (image.pixel(x, y) & 0xffffff) != (colour & 0xffffff)) {
        box |= QRect(x, y, 1, 1);
      }
    }
  }
  return box;
}

int Usage() {
  std::fputs("usage: pixel_probe FILE.png [X,Y ...] | --fill X,Y | --unlike L,T,W,H R,G,B\n", stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc < 2) return Usage();
  const QImage image = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
  if (image.isNull() || !image.save(QString::fromLocal8Bit(argv[1]))) return 1;
  int x = 0, y = 0, w = 0, h = 0, r = 0, g = 0, b = 0;
  if (argc == 4 && std::strcmp(argv[2], "--fill") == 0) {
    if (std::sscanf(argv[3], "%d,%d", &x, &y) != 2 || !image.rect().contains(x, y)) return Usage();
    const QRect box = FilledArea(image, QPoint(x, y));
    const QColor c = image.pixelColor(x, y);
    std::printf("%d %d %d %d %d %d %d\n", box.left(), box.top(), box.width(), box.height(), c.red(), c.green(),
                c.blue());
    return 0;
  }
  if (argc == 5 && std::strcmp(argv[2], "--unlike") == 0) {
    if (std::sscanf(argv[3], "%d,%d,%d,%d", &x, &y, &w, &h) != 4 || std::sscanf(argv[4], "%d,%d,%d", &r, &g, &b) != 3) {
      return Usage();
    }
    const QRect box = Unlike(image, QRect(x, y, w, h), qRgb(r, g, b));
    if (box.isEmpty()) {
      std::puts("none");
    } else {
      std::printf("%d %d %d %d\n", box.left(), box.top(), box.width(), box.height());
    }
    return 0;
  }
  for (int i = 2; i < argc; ++i) {
    if (std::sscanf(argv[i], "%d,%d", &x, &y) != 2) return Usage();
    const QColor c = image.pixelColor(x, y);
    std::printf("%d,%d %d %d %d\n", x, y, c.red(), c.green(), c.blue());
  }
  return 0;
}
