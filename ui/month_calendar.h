#pragma once
// A read-only month calendar of 7 x 7 cells: the locale's short weekday
// names from Monday in the top row, then the days of one month under their
// weekdays, laid out as calendar_layout.h says. The selected day (today) is painted in the selection colours
// and cannot be changed; a click only gives the widget the focus.

#include <QDate>
#include <QStringList>
#include <QWidget>

// The grid of a calendar widget of a given size: columns (width - 6) / 7 and
// rows (height - 6) / 7 pixels, with 1-pixel lines between cells. At 120 x 97
// the cells are 16 x 13 and 2 pixels stay empty at the right.
struct CalendarGrid {
  int cell_width;
  int cell_height;

  static CalendarGrid ForSize(QSize size);
  QRect CellRect(int row, int column) const;
};

// The focus rectangle's outline in a cell, one pixel inside it (drawn with
// a one-pixel pen, whose right and bottom edges fall on the last pixels).
//   FocusFrame(QRect(17, 14, 16, 13)) -> QRect(18, 15, 14, 11)
QRect FocusFrame(QRect cell);

// Row (1..6) and column (0..6, Monday first) of a day of its month.
//   CellOfDay(QDate(2026, 12, 1)) -> row 1, column 1 (a Tuesday)
QPoint CellOfDay(QDate date);  // x = column, y = row

class MonthCalendar : public QWidget {
  Q_OBJECT

 public:
  explicit MonthCalendar(QWidget* parent = nullptr);

  // The day shown as selected; its month is the month shown.
  QDate selectedDate() const { return selected_; }
  void setSelectedDate(QDate date);

  QStringList weekdayNames() const { return weekday_names_; }
  // The shown month and its year, as a reader hears it: "December 2026" in
  // the C locale, "декабрь 2026" in ru_RU.
  QString monthTitle() const;
  QSize sizeHint() const override;

 signals:
  // The selected day is to be read out: the calendar took the focus (after
  // a screen reader was told of today's cell), or a key that moves the
  // selection in a calendar was pressed, which here leaves it on today.
  void SelectedDayToRead();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void ReadRegionalNames();
  // Tells assistive technology that today's cell has the focus.
  void AnnounceFocusOnSelectedDay();
  void PaintHeader(class QPainter& painter, const CalendarGrid& grid);
  void PaintDays(QPainter& painter, const CalendarGrid& grid);

  QDate selected_;
  QStringList weekday_names_;
  QStringList month_names_;
};
