// The window with each font it may get: the bitmap MS Sans Serif, its
// outline stand-in, and a font whose text height makes the layout scale.

#include <QTest>

#include "support/designed_layout.h"
#include "ui/tform1.h"
#include "ui/window_fonts.h"

class WindowFontsTest : public QObject {
  Q_OBJECT

 private:
  // Every sentence, painted at x = 20, ends left of the answer field.
  static void CheckSentencesFit(TForm1& form) {
    form.Edit1->setText("3");
    form.Edit2->setText("2");
    for (QPushButton* button : {form.Button1, form.Button2, form.Button3, form.Button4, form.Button5,
                                form.Button6, form.Button7}) {
      QMetaObject::invokeMethod(&form, [button] { button->click(); });
      QCoreApplication::processEvents();
      QCoreApplication::processEvents();
      const int end = 20 + QFontMetrics(form.font()).horizontalAdvance(form.sentence());
      QVERIFY2(end <= form.Edit3->x(), qPrintable(form.sentence() + " ends at " + QString::number(end)));
    }
  }

  // Any font's text height h scales the layout by h / 13: every edge of
  // every control is the designed one times the ratio, rounded (k * h / 13
  // is never a half for these h, so there is no tie to break), and so is
  // each control's own font.
  static void CheckScaledLayout(TForm1& form, int height) {
    const auto scaled = [height](int designed) { return (2 * designed * height + 13) / 26; };
    for (const DesignedControl& c : kDesignedLayout) {
      const int left = scaled(c.left), top = scaled(c.top);
      const QRect expected(left, top, scaled(c.left + c.width) - left, scaled(c.top + c.height) - top);
      QCOMPARE(form.findChild<QWidget*>(c.name)->geometry(), expected);
    }
    // Labels keep their scaled left and top edges and fit their text.
    QCOMPARE(form.Label1->pos(), QPoint(scaled(32), scaled(40)));
    QCOMPARE(form.Label2->pos(), QPoint(scaled(272), scaled(40)));
    QCOMPARE(form.Label3->pos(), QPoint(0, 0));
    QCOMPARE(form.Label1->font().pixelSize(), scaled(11));
    QCOMPARE(form.Label2->font().pixelSize(), scaled(11));
    QCOMPARE(form.Edit3->font().pixelSize(), scaled(13));
    // The window fits the scaled controls: Edit3 is lowest.
    QCOMPARE(form.height(), scaled(256 + 26));
    QCOMPARE(form.width(), std::max(scaled(216 + 161), form.Label3->width()));
  }

 private slots:
  void initTestCase() { QVERIFY2(LoadWindowFonts(), "Debian's fonts-wine supplies MS Sans Serif"); }

  void bitmapFontHasTheDesignedMetrics() {
    const QFont font = WindowFont(1.0);
    QCOMPARE(QFontInfo(font).family(), QString("MS Sans Serif"));
    QCOMPARE(QFontMetrics(font).height(), 13);
    TForm1 form(font);
    QCOMPARE(form.size(), QSize(377, 282));
    QCOMPARE(form.Label3->width(), 377);
    CheckSentencesFit(form);
  }

  void outlineStandInForDenseScreensKeepsTheLayout() {
    const QFont font = WindowFont(2.0);
    QVERIFY(QFontInfo(font).family() != "MS Sans Serif");
    QCOMPARE(QFontMetrics(font).height(), 13);
    TForm1 form(font);
    QCOMPARE(form.Edit3->geometry(), QRect(216, 256, 161, 26));
    QCOMPARE(form.height(), 282);
    // The heading, and with it the window, keeps the designed width.
    QVERIFY2(std::abs(form.Label3->width() - 377) <= 2, qPrintable(QString::number(form.Label3->width())));
    QCOMPARE(form.width(), std::max(377, form.Label3->width()));
    CheckSentencesFit(form);
  }

  // Text heights with and without an integer ratio to 13.
  void scalesEveryEdgeByTheTextHeightRatio_data() {
    QTest::addColumn<int>("height");
    QTest::newRow("14") << 14;
    QTest::newRow("17") << 17;
    QTest::newRow("26, twice the design") << 26;
  }

  void scalesEveryEdgeByTheTextHeightRatio() {
    QFETCH(int, height);
    QFont font;
    for (const char* family : {"DejaVu Sans", "DejaVu Sans Condensed", "Comic Neue"}) {
      font = QFont(family);
      for (int pixels = 8; pixels < 30 && QFontMetrics(font).height() != height; ++pixels) font.setPixelSize(pixels);
      if (QFontMetrics(font).height() == height) break;
    }
    QCOMPARE(QFontMetrics(font).height(), height);
    TForm1 form(font);
    CheckScaledLayout(form, height);
    // Twice the design, written out: Edit3 at 2 x (216, 256, 161, 26).
    if (height == 26) QCOMPARE(form.Edit3->geometry(), QRect(432, 512, 322, 52));
  }

  // A font that is not installed: whatever sans serif stands in, the layout
  // is the designed one scaled by its text height.
  void missingFontFallsBackToAnySansAndScalesTheLayout() {
    QFont font;
    font.setFamilies({"No Such Font Family", "Sans Serif"});
    font.setPixelSize(11);
    TForm1 form(font);
    CheckScaledLayout(form, QFontMetrics(font).height());
  }
};

QTEST_MAIN(WindowFontsTest)
#include "window_fonts_test.moc"
