// What the window and its calendar put on the screen, read from pixels
// against a table of the designed layout: each control's colours in a
// scheme whose colours are all known, where the sentence's ink lies, keypad
// Enter wherever Enter works, and the calendar's days, today's number and
// its header's raised edges.

#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QApplication>
#include <QFontMetrics>
#include <QTest>

#include "app/application.h"
#include "app/error_reporting.h"
#include "input.h"
#include "ui/month_calendar.h"
#include "ui/tform1.h"
#include "ui/window_fonts.h"

namespace {

// A scheme with a distinct colour in every role the window uses.
QPalette Scheme() {
  QPalette p;
  p.setColor(QPalette::Window, QColor(200, 200, 200));
  p.setColor(QPalette::WindowText, QColor(0, 0, 0));
  p.setColor(QPalette::Base, QColor(250, 250, 250));
  p.setColor(QPalette::Text, QColor(0, 0, 0));
  p.setColor(QPalette::Button, QColor(212, 208, 200));
  p.setColor(QPalette::ButtonText, QColor(0, 0, 0));
  p.setColor(QPalette::Highlight, QColor(0, 0, 128));
  p.setColor(QPalette::HighlightedText, QColor(255, 255, 255));
  p.setColor(QPalette::ToolTipBase, QColor(255, 255, 225));
  p.setColor(QPalette::ToolTipText, QColor(0, 0, 0));
  p.setColor(QPalette::Light, QColor(255, 255, 255));
  p.setColor(QPalette::Dark, QColor(96, 96, 96));
  p.setColor(QPalette::Mid, QColor(160, 160, 160));
  return p;
}

// The scheme's window colour a tenth of the way towards its text:
// 200 - 20 = 180.
const QColor kWindow(180, 180, 180);
const QColor kYellow(255, 255, 0);      // the two input fields
const QColor kInfo(255, 255, 225);      // the heading and the answer field: the tooltip colour
const QColor kCalendarBase(250, 250, 250);
const QColor kButtonFace(212, 208, 200);

// Pixels of `image` inside `area` that differ from `ground`.
QList<QPoint> Ink(const QImage& image, QRect area, const QColor& ground) {
  QList<QPoint> ink;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if (image.pixelColor(x, y) != ground) ink.append({x, y});
    }
  }
  return ink;
}

QRect Bounds(const QList<QPoint>& points) {
  QRect r;
  for (const QPoint& p : points) r |= QRect(p, QSize(1, 1));
  return r;
}

// The calendar's cells at its designed 120 x 97: 16 x 13 pixels, one
// pixel between them, the header in row 0.
QRect Cell(int row, int column) { return QRect(column * 17, row * 14, 16, 13); }

}  // namespace

class PixelsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    LoadWindowFonts();
    QApplication::setPalette(Scheme());
    SetErrorPresenter([](const QString&, const QString&) {});
  }

  void init() {
    qputenv("LC_ALL", "C.UTF-8");
    form_ = std::make_unique<TForm1>(WindowFont(1.0));
    form_->show();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
  }

  void cleanup() { form_.reset(); }

  // Each control's background where nothing is written, and the window's
  // own colour in the room between the controls.
  void controlColoursFromPixels_data() {
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("window, left of the buttons") << QPoint(20, 100) << kWindow;
    QTest::newRow("window, below the labels") << QPoint(60, 240) << kWindow;
    QTest::newRow("window, between buttons and calendar") << QPoint(244, 200) << kWindow;
    QTest::newRow("window, under the calendar") << QPoint(300, 165) << kWindow;
    QTest::newRow("A's field, right part") << QPoint(8 + 100, 16 + 10) << kYellow;
    QTest::newRow("A's field, left part") << QPoint(8 + 30, 16 + 10) << kYellow;
    QTest::newRow("B's field") << QPoint(248 + 100, 16 + 10) << kYellow;
    QTest::newRow("answer field, left of its text") << QPoint(216 + 6, 256 + 13) << kInfo;
    QTest::newRow("heading, above its letters") << QPoint(150, 0) << kInfo;
    QTest::newRow("calendar, an empty day cell") << QPoint(248 + 6 * 17 + 8, 56 + 6 * 14 + 11) << kCalendarBase;
    QTest::newRow("calendar, a header cell") << QPoint(248 + 3 * 17 + 1, 56 + 1) << kButtonFace;
  }

  void controlColoursFromPixels() {
    QFETCH(QPoint, at);
    QFETCH(QColor, colour);
    if (colour == kCalendarBase) form_->Calendar1->setSelectedDate(QDate(2026, 2, 10));  // row 6 stays empty
    const QImage image = form_->grab().toImage();
    QCOMPARE(image.pixelColor(at), colour);
  }

  // The answer's ink is red: its strongest pixel keeps the red channel and
  // has lost the others.
  void answerTextIsRed() {
    Type(form_->Edit1, "3");
    Type(form_->Edit2, "2");
    PressWithSpace(form_->Button3);
    QCOMPARE(form_->Edit3->text(), QString("125"));
    const QImage image = form_->grab().toImage();
    const QList<QPoint> ink = Ink(image, QRect(216 + 3, 256 + 3, 161 - 6, 26 - 6), kInfo);
    QVERIFY(!ink.isEmpty());
    QColor strongest = kInfo;
    for (const QPoint& p : ink) {
      const QColor c = image.pixelColor(p);
      if (c.green() + c.blue() < strongest.green() + strongest.blue()) strongest = c;
    }
    QVERIFY2(strongest.red() >= 240 && strongest.green() <= 100 && strongest.blue() <= 100,
             qPrintable(strongest.name()));
  }

  // The sentence's ink in the rows and columns the font gives it at the
  // designed point (20, 270), its box's top left; none elsewhere in the
  // strip under the buttons, left of the answer field.
  void sentenceInkWhereTheDesignPutsIt() {
    Type(form_->Edit1, "3");
    Type(form_->Edit2, "2");
    PressWithSpace(form_->Button3);
    const QString sentence = form_->sentence();
    QCOMPARE(sentence, QString("Куб суммы двух чисел равен"));
    const QFontMetrics metrics(form_->font());
    const QRect glyphs = metrics.boundingRect(sentence).translated(20, 270 + metrics.ascent());
    const QImage image = form_->grab().toImage();
    const QRect strip(0, 250, 216, 282 - 250);
    const QRect ink = Bounds(Ink(image, strip, kWindow));
    QVERIFY(!ink.isEmpty());
    const QRect expected = glyphs & strip;
    QVERIFY2(expected.contains(ink),
             qPrintable(QString("ink %1,%2 %3x%4 outside the glyphs' %5,%6 %7x%8")
                            .arg(ink.x()).arg(ink.y()).arg(ink.width()).arg(ink.height())
                            .arg(expected.x()).arg(expected.y()).arg(expected.width()).arg(expected.height())));
    // The capital К: ink from its top down to the baseline, starting at the
    // left of the box.
    const QRect capital = metrics.tightBoundingRect(QString(QChar(0x041A))).translated(20, 270 + metrics.ascent());
    QCOMPARE(ink.top(), capital.top());
    QVERIFY2(ink.left() <= capital.left() + 1 && ink.left() >= 20, qPrintable(QString::number(ink.left())));
    QVERIFY2(ink.bottom() >= 270 + metrics.ascent() - 1, qPrintable(QString::number(ink.bottom())));
    QVERIFY2(ink.right() >= 20 + metrics.horizontalAdvance(sentence) - 8, qPrintable(QString::number(ink.right())));
  }

  // Keypad Enter (Enter with the keypad modifier) presses a focused button
  // as Return does, the close button too; in a field it presses nothing.
  void keypadEnterWhereverEnterWorks() {
    Type(form_->Edit1, "3");
    Type(form_->Edit2, "2");
    const QList<QPair<QPushButton*, QString>> buttons = {
        {form_->Button1, "25"}, {form_->Button2, "1"},  {form_->Button3, "125"}, {form_->Button4, "1"},
        {form_->Button5, "5"},  {form_->Button6, "35"}, {form_->Button7, "19"},
    };
    for (const auto& [button, answer] : buttons) {
      form_->Edit3->clear();
      button->setFocus();
      QTest::keyClick(button, Qt::Key_Enter, Qt::KeypadModifier);
      QCoreApplication::processEvents();
      QCOMPARE(form_->Edit3->text(), answer);
    }
    form_->Edit3->clear();
    QTest::keyClick(form_->Edit2, Qt::Key_Enter, Qt::KeypadModifier);
    QCoreApplication::processEvents();
    QCOMPARE(form_->Edit3->text(), QString());
    form_->BitBtn1->setFocus();
    QTest::keyClick(form_->BitBtn1, Qt::Key_Enter, Qt::KeypadModifier);
    QCoreApplication::processEvents();
    QVERIFY(!form_->isVisible());
  }

  // Every day of a month drawn in its cell, under its weekday, the last one
  // too, and no other cell inked; today's number in the selection's text
  // colour on the selection's colour. First weekdays by the calendar:
  // 1 February 2026 a Sunday (28 days, 5 rows), 1 February 2024 a Thursday
  // (29), 1 March 2026 a Sunday (31 days, 6 rows), 1 December 2026 a
  // Tuesday, 1 April 2026 a Wednesday (30).
  void calendarDrawsEveryDay_data() {
    QTest::addColumn<QDate>("today");
    QTest::addColumn<int>("first_column");  // Monday is 0
    QTest::addColumn<int>("days");
    QTest::newRow("February 2026") << QDate(2026, 2, 28) << 6 << 28;
    QTest::newRow("February 2024, leap") << QDate(2024, 2, 1) << 3 << 29;
    QTest::newRow("March 2026, six weeks") << QDate(2026, 3, 15) << 6 << 31;
    QTest::newRow("December 2026") << QDate(2026, 12, 31) << 1 << 31;
    QTest::newRow("April 2026") << QDate(2026, 4, 30) << 2 << 30;
  }

  void calendarDrawsEveryDay() {
    QFETCH(QDate, today);
    QFETCH(int, first_column);
    QFETCH(int, days);
    MonthCalendar calendar;
    calendar.setFont(WindowFont(1.0));  // a bitmap font: ink in the pen's colour exactly
    calendar.setPalette(Scheme());
    calendar.resize(120, 97);
    calendar.setSelectedDate(today);
    const QImage image = calendar.grab().toImage();
    const QColor base = Scheme().color(QPalette::Base);
    const QColor highlight = Scheme().color(QPalette::Highlight);
    for (int index = 0; index < 42; ++index) {
      const int day = index - first_column + 1;
      const QRect cell = Cell(1 + index / 7, index % 7);
      const bool is_today = day == today.day();
      const QList<QPoint> ink = Ink(image, cell, is_today ? highlight : base);
      if (day < 1 || day > days) {
        QVERIFY2(ink.isEmpty(), qPrintable(QString("cell %1 holds no day").arg(index)));
        continue;
      }
      QVERIFY2(!ink.isEmpty(), qPrintable(QString("day %1 not drawn").arg(day)));
      // One digit or two: the ink's width as the number's.
      const int width = Bounds(ink).width();
      QVERIFY2(day < 10 ? width <= 7 : width >= 7, qPrintable(QString("day %1: %2 pixels wide").arg(day).arg(width)));
      const QColor text = is_today ? Scheme().color(QPalette::HighlightedText) : Scheme().color(QPalette::Text);
      for (const QPoint& p : ink) {
        QVERIFY2(image.pixelColor(p) == text,
                 qPrintable(QString("day %1 at %2,%3: %4").arg(day).arg(p.x()).arg(p.y()).arg(image.pixelColor(p).name())));
      }
    }
  }

  // Each weekday's cell raised: light top and left edges, dark bottom and
  // right ones, the button face inside; the grid's lines between cells.
  void calendarHeaderHasRaisedEdges() {
    MonthCalendar calendar;
    calendar.setFont(WindowFont(1.0));
    calendar.setPalette(Scheme());
    calendar.resize(120, 97);
    const QImage image = calendar.grab().toImage();
    const QColor light = Scheme().color(QPalette::Light), dark = Scheme().color(QPalette::Dark);
    const QColor mid = Scheme().color(QPalette::Mid);
    for (int column = 0; column < 7; ++column) {
      const QRect cell = Cell(0, column);
      const QString where = QString("weekday %1").arg(column + 1);
      for (int x = cell.left() + 1; x < cell.right(); ++x) {
        QVERIFY2(image.pixelColor(x, cell.top()) == light, qPrintable(where + " top"));
        QVERIFY2(image.pixelColor(x, cell.bottom()) == dark, qPrintable(where + " bottom"));
      }
      for (int y = cell.top() + 1; y < cell.bottom(); ++y) {
        QVERIFY2(image.pixelColor(cell.left(), y) == light,
                 qPrintable(where + QString(" left, row %1: %2").arg(y).arg(image.pixelColor(cell.left(), y).name())));
        QVERIFY2(image.pixelColor(cell.right(), y) == dark, qPrintable(where + " right"));
      }
      if (column < 6) QVERIFY2(image.pixelColor(cell.right() + 1, 6) == mid, qPrintable(where + ": the line after it"));
      QCOMPARE(image.pixelColor(cell.left() + 1, cell.top() + 1), kButtonFace);
    }
    QCOMPARE(image.pixelColor(8, 13), mid);  // the line under the header
  }

  // Text inserted, replaced or deleted through the field's accessible
  // interface, as AT-SPI's EditableText does it: the caret stands just
  // after what was put in, where a user typing it would have left it.
  void caretAfterTextEditedThroughAccessibility_data() {
    QTest::addColumn<QString>("edit");  // insert, replace or delete
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("caret");
    QTest::newRow("insert inside") << "insert" << 1 << 1 << "." << "1.25" << 2;
    QTest::newRow("insert at the start") << "insert" << 0 << 0 << "-" << "-125" << 1;
    QTest::newRow("insert at the end") << "insert" << 3 << 3 << "e5" << "125e5" << 5;
    QTest::newRow("insert past the end") << "insert" << 9 << 9 << "9" << "1259" << 4;
    QTest::newRow("replace, longer") << "replace" << 0 << 1 << "77" << "7725" << 2;
    QTest::newRow("replace, shorter") << "replace" << 1 << 3 << "0" << "10" << 2;
    QTest::newRow("delete") << "delete" << 0 << 2 << "" << "5" << 0;
  }

  void caretAfterTextEditedThroughAccessibility() {
    QFETCH(QString, edit);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QString, text);
    QFETCH(QString, result);
    QFETCH(int, caret);
    form_->Edit1->setText("125");
    form_->Edit1->setCursorPosition(0);
    QAccessibleInterface* field = QAccessible::queryAccessibleInterface(form_->Edit1);
    QVERIFY(field && field->editableTextInterface() && field->textInterface());
    QAccessibleEditableTextInterface* editable = field->editableTextInterface();
    if (edit == "insert") editable->insertText(start, text);
    if (edit == "replace") editable->replaceText(start, end, text);
    if (edit == "delete") editable->deleteText(start, end);
    QCOMPARE(form_->Edit1->text(), result);
    QCOMPARE(form_->Edit1->cursorPosition(), caret);
    QCOMPARE(field->textInterface()->cursorPosition(), caret);
  }

 private:
  std::unique_ptr<TForm1> form_;
};

int main(int argc, char** argv) {
  FormulasApplication app(argc, argv);
  PixelsTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "pixels_test.moc"
