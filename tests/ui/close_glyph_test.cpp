// The close button's glyph under light, dark and high-contrast schemes: its
// design's shape (the same pixels visible as in the design's PNG file), the
// design itself on a light face, and every fully opaque pixel of its ink at
// least 3:1 (WCAG 2's rule for graphics) against the button face, by the
// WCAG formula written out here; and it follows a change of scheme.

#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <cmath>

#include "app/application.h"
#include "ui/tform1.h"
#include "ui/window_fonts.h"

namespace {

// WCAG 2: relative luminance of sRGB, and the contrast ratio.
double Linear(int channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double Luminance(QColor c) { return 0.2126 * Linear(c.red()) + 0.7152 * Linear(c.green()) + 0.0722 * Linear(c.blue()); }
double Contrast(QColor a, QColor b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QPalette Scheme(QColor face, QColor text) {
  QPalette palette = QApplication::style()->standardPalette();
  palette.setColor(QPalette::Button, face);
  palette.setColor(QPalette::ButtonText, text);
  palette.setColor(QPalette::Window, face);
  palette.setColor(QPalette::WindowText, text);
  return palette;
}

QImage Design(int size) {
  return QImage(QString(FORMULAS_SOURCE_DIR "/ui/icons/close-%1.png").arg(size)).convertToFormat(QImage::Format_ARGB32);
}

}  // namespace

class CloseGlyphTest : public QObject {
  Q_OBJECT

 private:
  static void ExpectReadable(const QIcon& icon, QColor face, bool design_kept) {
    for (int size : {16, 32}) {
      const QImage design = Design(size);
      QVERIFY(!design.isNull());
      const QImage drawn = icon.pixmap(QSize(size, size)).toImage().convertToFormat(QImage::Format_ARGB32);
      QCOMPARE(drawn.size(), design.size());
      int ink = 0;
      for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
          const QColor want = design.pixelColor(x, y), got = drawn.pixelColor(x, y);
          QCOMPARE(got.alpha(), want.alpha());  // the design's shape
          // (Translucent edge pixels are kept premultiplied, so their
          // colours round; the solid ones are compared exactly.)
          if (want.alpha() < 255) continue;
          if (design_kept) QCOMPARE(got.rgb(), want.rgb());
          ++ink;
          QVERIFY2(Contrast(got, face) >= 3.0, qPrintable(QString("%1 px, pixel %2,%3: %4 on %5 is %6:1")
                                                            .arg(size).arg(x).arg(y).arg(got.name(), face.name())
                                                            .arg(Contrast(got, face))));
        }
      }
      QVERIFY(ink >= size);  // an X has at least a stroke's worth of solid ink
    }
  }

 private slots:
  void initTestCase() { LoadWindowFonts(); }

  void keepsItsShapeAndContrast_data() {
    QTest::addColumn<QColor>("face");
    QTest::addColumn<QColor>("text");
    QTest::addColumn<bool>("design_kept");
    QTest::newRow("classic light") << QColor(212, 208, 200) << QColor(Qt::black) << true;
    QTest::newRow("Adwaita") << QColor(246, 245, 244) << QColor(46, 52, 54) << true;
    QTest::newRow("Adwaita:dark") << QColor(53, 53, 53) << QColor(238, 238, 236) << false;
    QTest::newRow("high contrast black") << QColor(Qt::black) << QColor(Qt::white) << false;
    QTest::newRow("high contrast white") << QColor(Qt::white) << QColor(Qt::black) << true;
    QTest::newRow("mid grey") << QColor(119, 119, 119) << QColor(Qt::white) << false;
  }
  void keepsItsShapeAndContrast() {
    QFETCH(QColor, face);
    QFETCH(QColor, text);
    QFETCH(bool, design_kept);
    QApplication::setPalette(Scheme(face, text));
    TForm1 form(WindowFont(1.0));
    ExpectReadable(form.BitBtn1->icon(), face, design_kept);
  }

  // A window made in a light scheme redraws its glyph when the scheme turns dark.
  void followsAChangeOfScheme() {
    QApplication::setPalette(Scheme(QColor(246, 245, 244), QColor(46, 52, 54)));
    TForm1 form(WindowFont(1.0));
    QApplication::setPalette(Scheme(QColor(Qt::black), QColor(Qt::white)));
    QCoreApplication::processEvents();
    ExpectReadable(form.BitBtn1->icon(), QColor(Qt::black), false);
  }
};

int main(int argc, char** argv) {
  FormulasApplication app(argc, argv);
  CloseGlyphTest test;
  return QTest::qExec(&test, argc, argv);
}
#include "close_glyph_test.moc"
