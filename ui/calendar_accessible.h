#pragma once
// What a screen reader sees of the month calendar: a table of six weeks by
// seven days, Monday first, whose column headers are the weekday names and
// whose caption names the month and year. Today's cell is selected, and it
// takes the focus while the calendar has it. The calendar shows no caption;
// it is there for a reader, as the month is what a sighted user sees at a
// glance.
//
// Children, in order (calendar_layout.h): the caption, the seven column
// headers, then the 42 day cells row by row (a cell outside the month has
// an empty name):
//   child(0)  -> caption "December 2026" (in the C locale)
//   child(1)  -> column header "Mon"
//   child(8)  -> day cell row 0, column 0: "" (December 2026 starts on a Tuesday)
//   child(9)  -> day cell row 0, column 1: "1"

#include <QAccessibleWidget>
#include <vector>

#include "ui/month_calendar.h"

class CalendarAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
 public:
  explicit CalendarAccessible(MonthCalendar* calendar);
  ~CalendarAccessible() override;

  MonthCalendar* calendar() const;
  void* interface_cast(QAccessible::InterfaceType type) override;
  QAccessible::State state() const override;
  // The calendar's name with the month it shows, which a screen reader
  // reads as the focus comes in: "Календарь, December 2026".
  QString text(QAccessible::Text kind) const override;

  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QRect rect() const override;  // in screen pixels, as its cells'
  QAccessibleInterface* childAt(int x, int y) const override;  // a point in screen pixels
  QAccessibleInterface* focusChild() const override;

  // QAccessibleTableInterface
  QAccessibleInterface* caption() const override;
  QAccessibleInterface* summary() const override;
  QAccessibleInterface* cellAt(int row, int column) const override;
  int selectedCellCount() const override;
  QList<QAccessibleInterface*> selectedCells() const override;
  QString columnDescription(int column) const override;
  QString rowDescription(int row) const override;
  int selectedColumnCount() const override;
  int selectedRowCount() const override;
  int columnCount() const override;
  int rowCount() const override;
  QList<int> selectedColumns() const override;
  QList<int> selectedRows() const override;
  bool isColumnSelected(int column) const override;
  bool isRowSelected(int row) const override;
  bool selectRow(int row) override;
  bool selectColumn(int column) override;
  bool unselectRow(int row) override;
  bool unselectColumn(int column) override;
  void modelChange(QAccessibleTableModelChangeEvent* event) override;

  // The index among the children of today's cell.
  int SelectedChild() const;

  // What cellAt answers for a row or column outside the table: a cell that
  // is no child, not selected, with no name, header or box, of extent 0.
  QAccessibleInterface* OutsideCell() const;

 private:
  // The children are made on first use and live as long as this interface.
  mutable std::vector<QAccessible::Id> children_;
};
