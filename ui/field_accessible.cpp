/*
 * Answers requests about a line edit's text, caret and selection straight from the widget, keeping
 * no state of its own. Offsets are positions in field()->text(), and those a client passes are
 * clamped or refused before use. The three editing calls meet in Edit(), which rewrites the whole
 * text, while boxes and points go through the screen_pixels helpers.
 */
#include "ui/field_accessible.h"

#include <QFontMetrics>
#include <algorithm>

#include "ui/screen_pixels.h"

FieldAccessible::FieldAccessible(QLineEdit* field) : QAccessibleWidget(field, QAccessible::EditableText) {}

QLineEdit* FieldAccessible::field() const { return static_cast<QLineEdit*>(widget()); }

void* FieldAccessible::interface_cast(QAccessible::InterfaceType type) {
  if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
  if (type == QAccessible::EditableTextInterface) return static_cast<QAccessibleEditableTextInterface*>(this);
  return QAccessibleWidget::interface_cast(type);
}

QAccessible::State FieldAccessible::state() const {
  QAccessible::State state = QAccessibleWidget::state();
  if (field()->isReadOnly()) {
    state.readOnly = true;
  } else {
    state.editable = true;
  }
  state.selectableText = true;
  return state;
}

QString FieldAccessible::text(QAccessible::Text kind) const {
  if (kind == QAccessible::Value) return field()->text();
  return QAccessibleWidget::text(kind);
}

QRect FieldAccessible::rect() const { return ScreenRect(field(), field()->rect()); }

void FieldAccessible::setText(QAccessible::Text kind, const QString& text) {
  if (kind != QAccessible::Value) {
    QAccessibleWidget::setText(kind, text);
    return;
  }
  // QLineEdit::setText() works on a read-only field too, so the check has to be made here.
  if (!field()->isReadOnly()) field()->setText(text);
}

void FieldAccessible::selection(int selection_index, int* start_offset, int* end_offset) const {
  *start_offset = *end_offset = 0;
  // A line edit has at most one selection, index 0; any other index, or no selection, leaves 0..0.
  if (selection_index != 0 || !field()->hasSelectedText()) return;
  *start_offset = field()->selectionStart();
  *end_offset = field()->selectionEnd();
}

int FieldAccessible::selectionCount() const { return field()->hasSelectedText() ? 1 : 0; }

// Replaces an existing selection, since the field can hold only one.
void FieldAccessible::addSelection(int start_offset, int end_offset) { setSelection(0, start_offset, end_offset); }

void FieldAccessible::removeSelection(int selection_index) {
  if (selection_index == 0) field()->deselect();
}

void FieldAccessible::setSelection(int selection_index, int start_offset, int end_offset) {
  if (selection_index != 0) return;
  // The start is clamped first, as the length is measured from it: 1..9 in "19" becomes start 1,
  // length 1. An end before the start gives a negative length, which QLineEdit selects backwards.
  start_offset = Clamped(start_offset);
  field()->setSelection(start_offset, Clamped(end_offset) - start_offset);
}

int FieldAccessible::cursorPosition() const { return field()->cursorPosition(); }

void FieldAccessible::setCursorPosition(int position) { field()->setCursorPosition(Clamped(position)); }

QString FieldAccessible::text(int start_offset, int end_offset) const {
  const QString shown = field()->text();
  // A negative end means the end of the text: 1..-1 in "19" gives "9". Clamping the start to the
  // end then keeps the length from going negative.
  if (end_offset < 0 || end_offset > shown.size()) end_offset = static_cast<int>(shown.size());
  start_offset = std::clamp(start_offset, 0, end_offset);
  return shown.mid(start_offset, end_offset - start_offset);
}

int FieldAccessible::characterCount() const { return static_cast<int>(field()->text().size()); }

int FieldAccessible::Clamped(int offset) const { return std::clamp(offset, 0, characterCount()); }

// A character's box on the screen, in screen pixels: from the caret's place, which the field
// knows whatever it has scrolled, by the advance of the text in between.
QRect FieldAccessible::characterRect(int offset) const {
  const QString shown = field()->text();
  // The place after the last character has no character, so no box.
  if (offset < 0 || offset >= shown.size()) return {};
  const QFontMetrics metrics(field()->font());
  // The field's caret box is a few pixels wide, centred on the caret.
  const QRect caret = field()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
  const int caret_x = caret.x() + caret.width() / 2;
  const int cursor = std::min(field()->cursorPosition(), static_cast<int>(shown.size()));
  // With the caret after "19", offset 0 lies the width of "19" to the left of it.
  const int x = caret_x + metrics.horizontalAdvance(shown.left(offset)) - metrics.horizontalAdvance(shown.left(cursor));
  const QRect local(x, caret.y(), metrics.horizontalAdvance(shown.at(offset)), caret.height());
  return ScreenRect(field(), local);
}

int FieldAccessible::offsetAtPoint(const QPoint& point) const {
  const QPoint local = FromScreenPixels(field(), point);
  if (!field()->rect().contains(local)) return -1;
  return field()->cursorPositionAt(local);
}

void FieldAccessible::scrollToSubstring(int start_index, int end_index) {
  // The field scrolls to keep its caret in view, so the start goes last: it is what stays visible
  // if both do not fit. This moves the real caret.
  field()->setCursorPosition(Clamped(end_index));
  field()->setCursorPosition(Clamped(start_index));
}

QString FieldAccessible::attributes(int offset, int* start_offset, int* end_offset) const {
  const int count = characterCount();
  // The offset equal to the length is accepted, being where the caret stands after the last
  // character; empty text gives 0..0.
  if (offset < 0 || offset > count) {
    *start_offset = *end_offset = -1;
  } else {
    *start_offset = 0;
    *end_offset = count;
  }
  return {};
}

void FieldAccessible::deleteText(int start_offset, int end_offset) { Edit(start_offset, end_offset, {}); }

void FieldAccessible::insertText(int offset, const QString& text) { Edit(offset, offset, text); }

void FieldAccessible::replaceText(int start_offset, int end_offset, const QString& text) {
  Edit(start_offset, end_offset, text);
}

void FieldAccessible::Edit(int start_offset, int end_offset, const QString& text) {
  if (field()->isReadOnly()) return;
  QString edited = field()->text();
  // The end is clamped before the start, so a reversed range becomes empty at its end: 5..2 in
  // "hello" inserts at 2.
  end_offset = std::clamp(end_offset, 0, static_cast<int>(edited.size()));
  start_offset = std::clamp(start_offset, 0, end_offset);
  edited.replace(start_offset, end_offset - start_offset, text);
  field()->setText(edited);
  // setText() leaves the caret at the end, so it is put back after the new text: replacing 0..1 of
  // "19" with "20" gives "209", caret at 2.
  field()->setCursorPosition(start_offset + static_cast<int>(text.size()));
}
