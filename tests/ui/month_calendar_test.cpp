#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QTest>

#include "ui/calendar_layout.h"
#include "ui/month_calendar.h"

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

  // The layout both the widget and the screen reader's table read: how many
  // cells come before the first, and each cell's day and back.
  void layoutOfAMonth_data() {
    QTest::addColumn<QDate>("month");
    QTest::addColumn<int>("offset");
    QTest::newRow("December 2026 starts on a Tuesday") << QDate(2026, 12, 1) << 1;
    QTest::newRow("June 2026 on a Monday") << QDate(2026, 6, 15) << 0;
    QTest::newRow("February 2026 on a Sunday") << QDate(2026, 2, 28) << 6;
    QTest::newRow("August 2026 on a Saturday, six weeks") << QDate(2026, 8, 31) << 5;
  }

  void layoutOfAMonth() {
    QFETCH(QDate, month);
    QFETCH(int, offset);
    QCOMPARE(month_layout::FirstWeekdayOffset(month), offset);
    for (int cell = 0; cell < month_layout::kCells; ++cell) {
      const int day = month_layout::DayInCell(month, cell);
      const bool inside = cell >= offset && cell < offset + month.daysInMonth();
      QCOMPARE(day, inside ? cell - offset + 1 : 0);
      if (inside) QCOMPARE(month_layout::DayCell(QDate(month.year(), month.month(), day)), cell);
    }
  }

  void gridOfTheDesignedSize() {
    const CalendarGrid grid = CalendarGrid::ForSize({120, 97});
    QCOMPARE(grid.cell_width, 16);
    QCOMPARE(grid.cell_height, 13);
    QCOMPARE(grid.CellRect(0, 0), QRect(0, 0, 16, 13));
    QCOMPARE(grid.CellRect(6, 6), QRect(102, 84, 16, 13));  // 2 pixels stay free at the right
  }

  // A weekday name wider than its 16-pixel cell ("Wed" under C, in a
  // large font, twice as wide) is cut at the cell's edges: the grid line
  // between two header cells keeps the grid colour all the way down.
  void wideWeekdayNamesStayInTheirCells() {
    MonthCalendar calendar;
    QFont font("DejaVu Sans");
    font.setPixelSize(16);
    font.setBold(true);
    calendar.setFont(font);
    calendar.resize(120, 97);
    QCOMPARE(calendar.weekdayNames().value(2), QString("Wed"));
    QVERIFY(QFontMetrics(font).horizontalAdvance("Wed") > 2 * 16);
    const QImage image = calendar.grab().toImage();
    const QColor grid = calendar.palette().color(QPalette::Mid);
    for (int column = 0; column < 6; ++column) {
      const int line_x = column * 17 + 16;
      for (int y = 0; y < 13; ++y) {
        QVERIFY2(image.pixelColor(line_x, y).rgb() == grid.rgb(),
                 qPrintable(QString("header line at x %1, y %2 is %3").arg(line_x).arg(y)
                                .arg(image.pixelColor(line_x, y).name())));
      }
    }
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
};

QTEST_MAIN(MonthCalendarTest)
#include "month_calendar_test.moc"
