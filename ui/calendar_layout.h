#pragma once
// The month calendar's layout, for the widget that paints it and the
// interface a screen reader reads it through: six weeks of seven days,
// Monday first, each day in the cell its weekday and week give.
//
//   DayCell(QDate(2026, 12, 1)) -> 1 (December 2026 starts on a Tuesday)
//   DayCell(QDate(2026, 12, 22)) -> 22: week 3, weekday 1
//   DayInCell(QDate(2026, 12, 1), 0) -> 0 (a Monday of November)

#include <QDate>

namespace month_layout {

inline constexpr int kWeeks = 6;
inline constexpr int kWeekdays = 7;
inline constexpr int kCells = kWeeks * kWeekdays;

// How many cells come before the month's first day: 0 when it is a Monday.
inline int FirstWeekdayOffset(QDate day) { return QDate(day.year(), day.month(), 1).dayOfWeek() - 1; }

// The cell of a day, counted row by row from 0.
inline int DayCell(QDate day) { return FirstWeekdayOffset(day) + day.day() - 1; }

// The day of `month`'s month in a cell, or 0 for a cell outside it.
inline int DayInCell(QDate month, int cell) {
  const int day = cell - FirstWeekdayOffset(month) + 1;
  return day >= 1 && day <= month.daysInMonth() ? day : 0;
}

// The accessible table's children: its caption, one header a weekday, then
// the cells; a cell's child index is kFirstCellChild + its cell.
inline constexpr int kFirstHeaderChild = 1;
inline constexpr int kFirstCellChild = kFirstHeaderChild + kWeekdays;

}  // namespace month_layout
