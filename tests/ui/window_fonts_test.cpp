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
