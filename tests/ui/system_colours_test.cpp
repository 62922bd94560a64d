// The window's system colours, from the desktop's colour scheme: which
// palette colour each takes, the two derived ones, and WCAG 2's contrast.

#include <QTest>
#include <algorithm>
#include <cmath>
#include <random>

#include "ui/system_colours.h"

class SystemColoursTest : public QObject {
  Q_OBJECT

 private slots:
  void systemColoursFollowThePalette() {
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(200, 200, 200));
    palette.setColor(QPalette::WindowText, QColor(0, 0, 0));
    palette.setColor(QPalette::Highlight, QColor(1, 2, 3));
    palette.setColor(QPalette::ToolTipBase, QColor(4, 5, 6));
    palette.setColor(QPalette::Base, QColor(10, 11, 12));
    palette.setColor(QPalette::Button, QColor(13, 14, 15));
    QCOMPARE(ColourOf(SystemColour::Highlight, palette), QColor(1, 2, 3));
    QCOMPARE(ColourOf(SystemColour::InfoBk, palette), QColor(4, 5, 6));
    QCOMPARE(ColourOf(SystemColour::WindowText, palette), QColor(0, 0, 0));
    QCOMPARE(ColourOf(SystemColour::Window, palette), QColor(10, 11, 12));
    QCOMPARE(ColourOf(SystemColour::BtnFace, palette), QColor(13, 14, 15));
    // The window colour a tenth of the way to black: 200 - 20.
    QCOMPARE(ColourOf(SystemColour::ActiveBorder, palette), QColor(180, 180, 180));
    // The desktop colour follows the scheme too, and reads on the window colour.
    const QColor desktop = ColourOf(SystemColour::Background, palette);
    QVERIFY(ContrastRatio(desktop, QColor(180, 180, 180)) >= 4.5);
    palette.setColor(QPalette::Highlight, QColor(200, 0, 0));
    QVERIFY(ColourOf(SystemColour::Background, palette) != desktop);
  }

  void contrastRatioAndReadable_data() {
    QTest::addColumn<QColor>("a");
    QTest::addColumn<QColor>("b");
    QTest::addColumn<double>("ratio");  // WCAG 2 values
    QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    QTest::newRow("same") << QColor(120, 30, 200) << QColor(120, 30, 200) << 1.0;
    QTest::newRow("grey 118 on white") << QColor(118, 118, 118) << QColor(Qt::white) << 4.54;
    QTest::newRow("light text on the classic window") << QColor(240, 240, 240) << QColor(212, 208, 200) << 1.35;
  }

  void contrastRatioAndReadable() {
    QFETCH(QColor, a);
    QFETCH(QColor, b);
    QFETCH(double, ratio);
    QVERIFY2(std::abs(ContrastRatio(a, b) - ratio) < 0.01, qPrintable(QString::number(ContrastRatio(a, b))));
    const QColor readable = Readable(a, b);
    QVERIFY(ContrastRatio(readable, b) >= 4.5);
    if (ratio >= 4.5) QCOMPARE(readable, a);  // kept when it already reads
  }

  // Blends round to the nearest channel value, halves up (std::lround's
  // results): the ActiveBorder tint of (201, 255, 105) a tenth of the way
  // towards black is (180.9, 229.5, 94.5).
  void blendsRoundToTheNearest() {
    QPalette palette;
    palette.setColor(QPalette::Active, QPalette::WindowText, QColor(0, 0, 0));
    palette.setColor(QPalette::Active, QPalette::Window, QColor(201, 255, 105));
    QCOMPARE(ColourOf(SystemColour::ActiveBorder, palette), QColor(181, 230, 95));
  }

  // Over light, dark and random schemes, what the window draws stays
  // readable: the window text on the window colour (ActiveBorder) keeps the
  // scheme's own contrast up to 4.5, and the desktop colour reads on the
  // window colour at 4.5 or more.
  void derivedColoursStayReadableInAnyScheme() {
    std::mt19937 random(20261225);
    const auto any = [&random]() {
      return QColor(static_cast<int>(random() % 256), static_cast<int>(random() % 256), static_cast<int>(random() % 256));
    };
    for (int i = 0; i < 3000; ++i) {
      QPalette palette;
      const QColor window = i == 0 ? QColor(212, 208, 200) : i == 1 ? QColor(32, 32, 32) : any();
      const QColor text = i == 0 ? QColor(0, 0, 0) : i == 1 ? QColor(230, 230, 230) : any();
      palette.setColor(QPalette::Active, QPalette::Window, window);
      palette.setColor(QPalette::Active, QPalette::WindowText, text);
      palette.setColor(QPalette::Active, QPalette::Highlight, any());
      const QColor border = ColourOf(SystemColour::ActiveBorder, palette);
      const QString scheme = QString("window %1, text %2").arg(window.name(), text.name());
      QVERIFY2(ContrastRatio(border, text) >= std::min(kReadableContrast, ContrastRatio(window, text)) - 1e-9,
               qPrintable(scheme));
      QVERIFY2(ContrastRatio(ColourOf(SystemColour::Background, palette), border) >= kReadableContrast,
               qPrintable(scheme));
    }
  }
};

QTEST_MAIN(SystemColoursTest)
#include "system_colours_test.moc"
