#include "ui/month_calendar.h"

#include <QAccessible>
#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPen>

#include "regional/regional_settings.h"
#include "ui/calendar_layout.h"

namespace {

constexpr int kColumns = month_layout::kWeekdays;
constexpr int kRows = 1 + month_layout::kWeeks;  // the weekday names, then the weeks

}  // namespace

CalendarGrid CalendarGrid::ForSize(QSize size) {
  return {(size.width() - 6) / kColumns, (size.height() - 6) / kRows};
}

QRect CalendarGrid::CellRect(int row, int column) const {
  return QRect(column * (cell_width + 1), row * (cell_height + 1), cell_width, cell_height);
}

QRect FocusFrame(QRect cell) { return cell.adjusted(1, 1, -2, -2); }

QPoint CellOfDay(QDate date) {
  const int cell = month_layout::DayCell(date);
  return {cell % kColumns, 1 + cell / kColumns};
}

MonthCalendar::MonthCalendar(QWidget* parent) : QWidget(parent), selected_(QDate::currentDate()) {
  setFocusPolicy(Qt::StrongFocus);
  ReadRegionalNames();
}

void MonthCalendar::setSelectedDate(QDate date) {
  selected_ = date;
  update();
}

QSize MonthCalendar::sizeHint() const { return {120, 97}; }

void MonthCalendar::ReadRegionalNames() {
  const regional::RegionalSettings settings = regional::ReadRegionalSettings();
  weekday_names_.clear();
  for (const std::string& name : settings.short_weekdays) weekday_names_ << QString::fromStdString(name);
  month_names_.clear();
  for (const std::string& name : settings.month_names) month_names_ << QString::fromStdString(name);
}

QString MonthCalendar::monthTitle() const {
  return month_names_.value(selected_.month() - 1) + ' ' + QString::number(selected_.year());
}

// A screen reader goes on to today's cell, as the focus rectangle does:
// after Qt has told it that the calendar has the focus, which it does once
// this event has been handled.
void MonthCalendar::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  QMetaObject::invokeMethod(
      this,
      [this] {
        if (!hasFocus()) return;
        AnnounceFocusOnSelectedDay();
        emit SelectedDayToRead();
      },
      Qt::QueuedConnection);
}

// The arrows, Home, End, PageUp and PageDown (with Ctrl or Shift too) would
// move the selection; it stays on today, and today is read again.
void MonthCalendar::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
      if ((event->modifiers() & Qt::AltModifier) == 0) {
        emit SelectedDayToRead();
        return;
      }
      break;
    default:
      break;
  }
  QWidget::keyPressEvent(event);
}

void MonthCalendar::AnnounceFocusOnSelectedDay() {
  if (!QAccessible::isActive()) return;
  QAccessibleEvent event(this, QAccessible::Focus);
  event.setChild(month_layout::kFirstCellChild + month_layout::DayCell(selected_));
  QAccessible::updateAccessibility(&event);
}

void MonthCalendar::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LocaleChange) {
    ReadRegionalNames();
    update();
  }
  QWidget::changeEvent(event);
}

void MonthCalendar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const CalendarGrid grid = CalendarGrid::ForSize(size());
  painter.fillRect(rect(), palette().color(QPalette::Base));
  // Grid lines: whatever the cells leave uncovered, in the mid tone.
  painter.fillRect(QRect(0, 0, kColumns * (grid.cell_width + 1) - 1, kRows * (grid.cell_height + 1) - 1),
                   palette().color(QPalette::Mid));
  PaintHeader(painter, grid);
  PaintDays(painter, grid);
}

void MonthCalendar::PaintHeader(QPainter& painter, const CalendarGrid& grid) {
  for (int column = 0; column < kColumns; ++column) {
    const QRect cell = grid.CellRect(0, column);
    painter.fillRect(cell, palette().color(QPalette::Button));
    // A raised edge: light top and left, dark bottom and right.
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(cell.topLeft(), cell.topRight());
    painter.drawLine(cell.topLeft(), cell.bottomLeft());
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawLine(cell.bottomLeft(), cell.bottomRight());
    painter.drawLine(cell.topRight(), cell.bottomRight());
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.save();
    // A long name stays inside its cell and off its raised edges.
    painter.setClipRect(cell.adjusted(1, 1, -1, -1));
    painter.drawText(cell, Qt::AlignCenter, weekday_names_.value(column));
    painter.restore();
  }
}

void MonthCalendar::PaintDays(QPainter& painter, const CalendarGrid& grid) {
  for (int row = 1; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      painter.fillRect(grid.CellRect(row, column), palette().color(QPalette::Base));
    }
  }
  const QPoint selected = CellOfDay(selected_);
  for (int day = 1; day <= selected_.daysInMonth(); ++day) {
    const QPoint at = CellOfDay(QDate(selected_.year(), selected_.month(), day));
    const QRect cell = grid.CellRect(at.y(), at.x());
    const bool is_selected = at == selected;
    if (is_selected) painter.fillRect(cell, palette().color(QPalette::Highlight));
    painter.setPen(palette().color(is_selected ? QPalette::HighlightedText : QPalette::Text));
    painter.drawText(cell, Qt::AlignCenter, QString::number(day));
  }
  // The focus rectangle: a dotted frame just inside the current cell, in the
  // selection's text colour, so it shows on the selection's own colour. The
  // style's focus frame is not used: it is drawn only after a key moves the
  // focus, and in a colour close to the selection's.
  if (hasFocus()) {
    QPen pen(palette().color(QPalette::HighlightedText));
    pen.setStyle(Qt::DotLine);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(FocusFrame(grid.CellRect(selected.y(), selected.x())));
  }
}
