// The window with each font it may get: the bitmap MS Sans Serif, its
// outline stand-in, and a font whose text height makes the layout scale.

#include <QTest>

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

  void missingFontFallsBackToAnySans() {
    QFont font;
    font.setFamilies({"No Such Font Family", "Sans Serif"});
    font.setPixelSize(11);
    TForm1 form(font);
    QVERIFY(form.width() > 300);
    QVERIFY(form.height() > 200);
  }

  // Text heights whose ratio to 13 is no integer: every edge of every control
  // is the designed one times the ratio, rounded (k * h / 13 is never a
  // half, so there is no tie to break), and so is each control's own font.
  void scalesEveryEdgeByANonIntegerRatio_data() {
    QTest::addColumn<int>("height");
    QTest::newRow("14") << 14;
    QTest::newRow("17") << 17;
  }

  void scalesEveryEdgeByANonIntegerRatio() {
    QFETCH(int, height);
    QFont font;
    for (const char* family : {"DejaVu Sans", "DejaVu Sans Condensed", "Comic Neue"}) {
      font = QFont(family);
      for (int pixels = 8; pixels < 30 && QFontMetrics(font).height() != height; ++pixels) font.setPixelSize(pixels);
      if (QFontMetrics(font).height() == height) break;
    }
    QCOMPARE(QFontMetrics(font).height(), height);
    const auto scaled = [height](int designed) { return (2 * designed * height + 13) / 26; };
    // The designed layout: left, top, width, height at text height 13.
    const struct {
      const char* name;
      int left, top, width, height;
    } designed[] = {
        {"Edit1", 8, 16, 113, 21},      {"Edit2", 248, 16, 113, 21},    {"Button1", 128, 32, 113, 25},
        {"Edit3", 216, 256, 161, 26},   {"Button2", 128, 64, 113, 25},  {"Button3", 128, 96, 113, 25},
        {"Button4", 128, 128, 113, 25}, {"Button5", 128, 160, 113, 25}, {"Button6", 128, 192, 113, 25},
        {"Button7", 128, 224, 113, 25}, {"BitBtn1", 272, 176, 75, 25},  {"Calendar1", 248, 56, 120, 97},
    };
    TForm1 form(font);
    for (const auto& c : designed) {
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

  void scalesByTheTextHeightRatio() {
    // A font whose text height is twice the designed 13.
    QFont font("DejaVu Sans");
    for (int pixels = 18; pixels < 30 && QFontMetrics(font).height() != 26; ++pixels) font.setPixelSize(pixels);
    QCOMPARE(QFontMetrics(font).height(), 26);
    TForm1 form(font);
    QCOMPARE(form.Edit1->geometry(), QRect(16, 32, 226, 42));
    QCOMPARE(form.Calendar1->geometry(), QRect(496, 112, 240, 194));
    QCOMPARE(form.Edit3->geometry(), QRect(432, 512, 322, 52));
    QCOMPARE(form.Edit3->font().pixelSize(), 26);
    QCOMPARE(form.height(), 564);
  }
};

QTEST_MAIN(WindowFontsTest)
#include "window_fonts_test.moc"
