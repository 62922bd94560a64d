#include <QLineEdit>
#include <QTest>
#include <cmath>

#include "ui/month_calendar.h"
#include "ui/srgb.h"
#include "ui/system_colours.h"

class MonthCalendarTest : public QObject {
  Q_OBJECT

 private slots:
  void cellOfDay_data() {
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QPoint>("cell");  // column, row
    QTest::newRow("Tue 1 Dec 2026") << QDate(2026, 12, 1) << QPoint(1, 1);
    QTest::newRow("Tue 22 Dec 2026") << QDate(2026, 12, 22) << QPoint(1, 4);
    QTest::newRow("Mon 1 Jun 2026") << QDate(2026, 6, 1) << QPoint(0, 1);
    QTest::newRow("Sun 1 Feb 2026") << QDate(2026, 2, 1) << QPoint(6, 1);
    QTest::newRow("Sat 28 Feb 2026") << QDate(2026, 2, 28) << QPoint(5, 5);
    QTest::newRow("sixth row: Mon 31 Aug 2026") << QDate(2026, 8, 31) << QPoint(0, 6);
    QTest::newRow("leap day: Thu 29 Feb 2024") << QDate(2024, 2, 29) << QPoint(3, 5);
  }

  void cellOfDay() {
    QFETCH(QDate, date);
    QFETCH(QPoint, cell);
    QCOMPARE(CellOfDay(date), cell);
  }

  void gridOfTheDesignedSize() {
    const CalendarGrid grid = CalendarGrid::ForSize({120, 97});
    QCOMPARE(grid.cell_width, 16);
    QCOMPARE(grid.cell_height, 13);
    QCOMPARE(grid.CellRect(0, 0), QRect(0, 0, 16, 13));
    QCOMPARE(grid.CellRect(6, 6), QRect(102, 84, 16, 13));  // 2 pixels stay free at the right
  }

  // The names come from the C library's locale (compiled into the build
  // tree), Monday first even where the week starts on Sunday, and are read
  // again when the locale changes.
  void headerStartsWithMondayInEveryLocale_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("monday");
    QTest::addColumn<QString>("sunday");
    QTest::newRow("ru") << "ru_RU.UTF-8" << "Пн" << "Вс";
    QTest::newRow("de") << "de_DE.UTF-8" << "Mo" << "So";
    QTest::newRow("en_US, Sunday first there") << "en_US.UTF-8" << "Mon" << "Sun";
    QTest::newRow("C") << "C" << "Mon" << "Sun";
    QTest::newRow("not installed: C") << "xx_XX.UTF-8" << "Mon" << "Sun";
  }

  void headerStartsWithMondayInEveryLocale() {
    QFETCH(QString, locale);
    QFETCH(QString, monday);
    QFETCH(QString, sunday);
    MonthCalendar calendar;
    qputenv("LOCPATH", FORMULAS_TEST_LOCALE_DIR);
    qputenv("LC_ALL", locale.toUtf8());
    QEvent change(QEvent::LocaleChange);
    QCoreApplication::sendEvent(&calendar, &change);  // names are read again
    qputenv("LC_ALL", "C.UTF-8");
    QCOMPARE(calendar.weekdayNames().size(), 7);
    QCOMPARE(calendar.weekdayNames().first(), monday);
    QCOMPARE(calendar.weekdayNames().last(), sunday);
    QCoreApplication::sendEvent(&calendar, &change);
    QCOMPARE(calendar.weekdayNames().first(), QString("Mon"));
  }

  void isReadOnlyButTakesTheFocus() {
    QWidget window;
    auto* calendar = new MonthCalendar(&window);
    calendar->setGeometry(0, 0, 120, 97);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    const QDate today = calendar->selectedDate();
    QTest::mouseClick(calendar, Qt::LeftButton, {}, QPoint(8, 20));
    QVERIFY(calendar->hasFocus());
    for (Qt::Key key : {Qt::Key_Right, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_End}) {
      QTest::keyClick(calendar, key);
    }
    QCOMPARE(calendar->selectedDate(), today);
  }

  // After a click as after Tab: the current cell shows a frame in the
  // selection's text colour, which stands out from the selection.
  void focusMarksTheCurrentCellVisibly() {
    QWidget window;
    auto* field = new QLineEdit(&window);  // takes the focus first
    field->setGeometry(0, 100, 50, 20);
    auto* calendar = new MonthCalendar(&window);
    calendar->setGeometry(0, 0, 120, 97);
    calendar->setSelectedDate(QDate(2026, 12, 22));
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QVERIFY(!calendar->hasFocus());
    const QRect today = CalendarGrid::ForSize({120, 97}).CellRect(4, 1);
    // The frame's pixels: one pixel inside the cell all round.
    const QRect inner = today.adjusted(1, 1, -1, -1);
    auto on_frame = [&inner](int x, int y) {
      return inner.contains(x, y) && (x == inner.left() || x == inner.right() || y == inner.top() || y == inner.bottom());
    };
    const QImage before = calendar->grab().toImage();
    QTest::mouseClick(calendar, Qt::LeftButton, {}, QPoint(100, 90));  // another day
    QVERIFY(calendar->hasFocus());
    const QImage after = calendar->grab().toImage();
    const QColor frame = calendar->palette().color(QPalette::HighlightedText);
    int marked = 0;
    for (int x = today.left(); x <= today.right(); ++x) {
      for (int y = today.top(); y <= today.bottom(); ++y) {
        if (after.pixelColor(x, y) != before.pixelColor(x, y)) {
          ++marked;
          QCOMPARE(after.pixelColor(x, y), frame);
          QVERIFY2(on_frame(x, y), qPrintable(QString("%1,%2").arg(x).arg(y)));
        }
      }
    }
    QVERIFY2(marked >= 10, qPrintable(QString::number(marked)));  // a dotted frame round the cell
    // Nothing changes outside the current cell.
    for (int x = 0; x < 120; ++x) {
      for (int y = 0; y < 97; ++y) {
        if (!today.contains(x, y)) QCOMPARE(after.pixelColor(x, y), before.pixelColor(x, y));
      }
    }
    QCOMPARE(calendar->selectedDate(), QDate(2026, 12, 22));
  }

  void paintsTodayInTheSelectionColours() {
    MonthCalendar calendar;
    calendar.resize(120, 97);
    calendar.setSelectedDate(QDate(2026, 12, 22));
    const QImage image = calendar.grab().toImage();
    const QRect today = CalendarGrid::ForSize({120, 97}).CellRect(4, 1);
    QCOMPARE(image.pixelColor(today.topLeft() + QPoint(1, 1)), calendar.palette().color(QPalette::Highlight));
    const QRect other = CalendarGrid::ForSize({120, 97}).CellRect(4, 2);
    QCOMPARE(image.pixelColor(other.topLeft() + QPoint(1, 1)), calendar.palette().color(QPalette::Base));
    const QRect header = CalendarGrid::ForSize({120, 97}).CellRect(0, 3);
    QCOMPARE(image.pixelColor(header.center() + QPoint(0, 5)), calendar.palette().color(QPalette::Button));
  }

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

  // The linear-light table is WCAG 2's formula, entry by entry, to the bit.
  void linearChannelTableIsTheFormula() {
    for (int v = 0; v < 256; ++v) {
      const double s = v / 255.0;
      const double expected = s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
      QVERIFY2(kLinearChannel[static_cast<std::size_t>(v)] == expected, qPrintable(QString::number(v)));
    }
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
};

QTEST_MAIN(MonthCalendarTest)
#include "month_calendar_test.moc"
