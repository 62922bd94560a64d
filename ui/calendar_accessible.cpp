/*
 * Presents the month calendar to assistive clients as a table: one interface for the widget, and
 * small part objects for the caption, the headers and the day cells. A part holds only its kind
 * and position; names, states and boxes are worked out from the calendar at each request, so a new
 * date or locale needs no rebuilding. The parts are made together on the first valid child() call
 * and registered with Qt, and the table finds them again through the ids in children_. The order
 * in which child() makes them must match the month_layout constants, since cell lookups compute
 * their index from those.
 */
#include "ui/calendar_accessible.h"

#include <QWidget>

#include "ui/calendar_layout.h"
#include "ui/screen_pixels.h"

namespace {

// Outside: the one cell every row or column outside the table is answered
// with, so that a client's numbers never reach Qt as a null cell.
enum class Part { Caption, Header, Day, Outside };

// The day of the shown month in a cell, or 0 for a cell outside it.
int DayInCell(const MonthCalendar* calendar, int week, int weekday) {
  // Cells count row by row: week 3, weekday 1 is 3 * 7 + 1 = 22, which in December 2026, with one
  // cell before the 1st, is day 22.
  return month_layout::DayInCell(calendar->selectedDate(), week * month_layout::kWeekdays + weekday);
}

// The caption, a column header or a day cell: made by the table, which
// owns it, and reading everything from the calendar when asked.
class CalendarPartAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
 public:
  // For a day, row counts weeks from 0, not painted rows, which have the headers on top.
  CalendarPartAccessible(CalendarAccessible* table, Part part, int row, int column)
      : table_(table), part_(part), row_(row), column_(column) {}

  // A part stands for no QObject, so it is exactly as valid as its table.
  bool isValid() const override { return table_->isValid(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return table_->window(); }
  QAccessibleInterface* parent() const override { return table_; }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  void setText(QAccessible::Text, const QString&) override {}

  QAccessible::Role role() const override {
    switch (part_) {
      case Part::Caption:
        return QAccessible::StaticText;
      case Part::Header:
        return QAccessible::ColumnHeader;
      case Part::Day:
      case Part::Outside:
        break;
    }
    return QAccessible::Cell;
  }

  QString text(QAccessible::Text kind) const override {
    if (kind != QAccessible::Name) return {};
    const MonthCalendar* calendar = table_->calendar();
    switch (part_) {
      case Part::Caption:
        return calendar->monthTitle();
      case Part::Header:
        // value() gives an empty name, not a failure, if the list has fewer names than columns.
        return calendar->weekdayNames().value(column_);
      case Part::Day:
        break;
      case Part::Outside:
        return {};
    }
    const int day = DayInCell(calendar, row_, column_);
    return day ? QString::number(day) : QString();
  }

  QAccessible::State state() const override {
    QAccessible::State state;
    state.readOnly = true;
    // A cell outside the month keeps only readOnly, so a client is not offered a blank cell to
    // select or focus.
    if (part_ == Part::Day && DayInCell(table_->calendar(), row_, column_)) {
      state.selectable = true;
      state.selected = isSelected();
      state.focusable = true;
      // The widget holds the real keyboard focus; the selected day reports it on the widget's
      // behalf.
      state.focused = state.selected && table_->calendar()->hasFocus();
    }
    return state;
  }

  // A cell's box on the screen, in screen pixels; the caption labels the
  // whole calendar.
  QRect rect() const override {
    const MonthCalendar* calendar = table_->calendar();
    const CalendarGrid grid = CalendarGrid::ForSize(calendar->size());
    // The caption keeps this whole rectangle; the other kinds replace it or return early.
    QRect local = calendar->rect();
    if (part_ == Part::Header) local = grid.CellRect(0, column_);
    // Grid row 0 holds the weekday names, so week 0 is in grid row 1.
    if (part_ == Part::Day) local = grid.CellRect(row_ + 1, column_);
    if (part_ == Part::Outside) return {};
    return ScreenRect(calendar, local);
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TableCellInterface && (part_ == Part::Day || part_ == Part::Outside)) {
      // With two base classes the cast matters: the void* must point at the cell interface's part
      // of the object, not at its start.
      return static_cast<QAccessibleTableCellInterface*>(this);
    }
    return nullptr;
  }

  // QAccessibleTableCellInterface
  bool isSelected() const override {
    if (part_ == Part::Outside) return false;
    // Compares cell numbers: 22 December 2026 is cell 22, so only row 3, column 1 matches (3 * 7 +
    // 1).
    return month_layout::DayCell(table_->calendar()->selectedDate()) == row_ * month_layout::kWeekdays + column_;
  }
  QList<QAccessibleInterface*> columnHeaderCells() const override {
    if (part_ == Part::Outside) return {};
    return {table_->child(month_layout::kFirstHeaderChild + column_)};
  }
  QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
  int columnIndex() const override { return column_; }
  int rowIndex() const override { return row_; }
  int columnExtent() const override { return part_ == Part::Outside ? 0 : 1; }
  int rowExtent() const override { return part_ == Part::Outside ? 0 : 1; }
  QAccessibleInterface* table() const override { return table_; }

 private:
  CalendarAccessible* table_;
  Part part_;
  int row_;
  int column_;
};

}  // namespace

// No part is made here; children_ stays empty until a client asks for a child.
CalendarAccessible::CalendarAccessible(MonthCalendar* calendar) : QAccessibleWidget(calendar, QAccessible::Table) {}

// Deleting by id removes each part from Qt's registry and frees it. The Outside cell goes too, as
// its id is in the same list.
CalendarAccessible::~CalendarAccessible() {
  for (const QAccessible::Id id : children_) QAccessible::deleteAccessibleInterface(id);
}

// The cast holds because the constructor accepts nothing but a MonthCalendar.
MonthCalendar* CalendarAccessible::calendar() const { return static_cast<MonthCalendar*>(widget()); }

void* CalendarAccessible::interface_cast(QAccessible::InterfaceType type) {
  if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
  return QAccessibleWidget::interface_cast(type);
}

QAccessible::State CalendarAccessible::state() const {
  QAccessible::State state = QAccessibleWidget::state();
  state.readOnly = true;
  return state;
}

QString CalendarAccessible::text(QAccessible::Text kind) const {
  const QString text = QAccessibleWidget::text(kind);
  if (kind != QAccessible::Name) return text;
  return text + QStringLiteral(", ") + calendar()->monthTitle();
}

// 8 + 42 = 50. The Outside cell is not counted, though children_ then holds 51 ids.
int CalendarAccessible::childCount() const { return month_layout::kFirstCellChild + month_layout::kCells; }

QAccessibleInterface* CalendarAccessible::child(int index) const {
  // Also keeps the Outside cell, at index 50, from being handed out as a child.
  if (index < 0 || index >= childCount()) return nullptr;
  if (children_.empty()) {
    // child() is const, but parts return the table as a non-const parent.
    auto* self = const_cast<CalendarAccessible*>(this);
    auto add = [this](QAccessibleInterface* part) { children_.push_back(QAccessible::registerAccessibleInterface(part)); };
    // The push order is the index: the caption becomes 0, the headers 1 to 7, the days 8 to 49.
    add(new CalendarPartAccessible(self, Part::Caption, 0, 0));
    for (int column = 0; column < month_layout::kWeekdays; ++column) {
      add(new CalendarPartAccessible(self, Part::Header, 0, column));
    }
    for (int row = 0; row < month_layout::kWeeks; ++row) {
      for (int column = 0; column < month_layout::kWeekdays; ++column) {
        add(new CalendarPartAccessible(self, Part::Day, row, column));
      }
    }
    add(new CalendarPartAccessible(self, Part::Outside, -1, -1));  // kept after the children
  }
  return QAccessible::accessibleInterface(children_[static_cast<std::size_t>(index)]);
}

// Compares pointers, which works because child() returns the same registered object each time. The
// Outside cell gives -1.
int CalendarAccessible::indexOfChild(const QAccessibleInterface* part) const {
  for (int index = 0; index < childCount(); ++index) {
    if (child(index) == part) return index;
  }
  return -1;
}

QRect CalendarAccessible::rect() const { return ScreenRect(widget(), widget()->rect()); }

QAccessibleInterface* CalendarAccessible::childAt(int x, int y) const {
  // Starts after the caption, whose box is the whole calendar and would otherwise match every
  // point in it. A point between cells or in the margin gives null.
  for (int index = month_layout::kFirstHeaderChild; index < childCount(); ++index) {
    if (child(index)->rect().contains(x, y)) return child(index);
  }
  return nullptr;
}

QAccessibleInterface* CalendarAccessible::focusChild() const {
  return calendar()->hasFocus() ? child(SelectedChild()) : nullptr;
}

int CalendarAccessible::SelectedChild() const {
  // For 22 December 2026: 8 + 22 = child 30.
  return month_layout::kFirstCellChild + month_layout::DayCell(calendar()->selectedDate());
}

QAccessibleInterface* CalendarAccessible::caption() const { return child(0); }
QAccessibleInterface* CalendarAccessible::summary() const { return nullptr; }

QAccessibleInterface* CalendarAccessible::cellAt(int row, int column) const {
  // Row and column are checked separately because a bad pair can still give a valid index: row 0,
  // column 7 would land on row 1, column 0.
  if (row < 0 || row >= month_layout::kWeeks || column < 0 || column >= month_layout::kWeekdays) return OutsideCell();
  return child(month_layout::kFirstCellChild + row * month_layout::kWeekdays + column);
}

QAccessibleInterface* CalendarAccessible::OutsideCell() const {
  child(0);  // makes the parts
  // back() needs a filled list, and finds the Outside cell only because child() pushes it last.
  return QAccessible::accessibleInterface(children_.back());
}

// One day is selected at a time, and it has a cell: at most 6 cells come before the 1st, so day 31
// is at most cell 36 of 0 to 41.
int CalendarAccessible::selectedCellCount() const { return 1; }
QList<QAccessibleInterface*> CalendarAccessible::selectedCells() const { return {child(SelectedChild())}; }
QString CalendarAccessible::columnDescription(int column) const { return calendar()->weekdayNames().value(column); }
QString CalendarAccessible::rowDescription(int) const { return {}; }
// A selected day does not make its column or row selected, so these counts and lists stay empty.
int CalendarAccessible::selectedColumnCount() const { return 0; }
int CalendarAccessible::selectedRowCount() const { return 0; }
int CalendarAccessible::columnCount() const { return month_layout::kWeekdays; }
int CalendarAccessible::rowCount() const { return month_layout::kWeeks; }
QList<int> CalendarAccessible::selectedColumns() const { return {}; }
QList<int> CalendarAccessible::selectedRows() const { return {}; }
bool CalendarAccessible::isColumnSelected(int) const { return false; }
bool CalendarAccessible::isRowSelected(int) const { return false; }
// The calendar is read-only: nothing else can be selected.
bool CalendarAccessible::selectRow(int) { return false; }
bool CalendarAccessible::selectColumn(int) { return false; }
bool CalendarAccessible::unselectRow(int) { return false; }
bool CalendarAccessible::unselectColumn(int) { return false; }
// The table's size is fixed and the parts cache no calendar data, so there is nothing to refresh.
void CalendarAccessible::modelChange(QAccessibleTableModelChangeEvent*) {}
