#pragma once
// What a screen reader sees of a one-line field: its text, caret, selection
// and editing, read from QLineEdit's public interface.
//
// Qt's own interface for a QLineEdit reports every attribute run as empty
// (start = end = the offset asked about). A screen reader that splits the
// line into runs, as Orca does to pick a voice per language, then reads
// every character but the last: "3" as nothing, "19" as "1". Here a field's
// text has no attributes, so the whole text is one run:
//   attributes(offset 1, text "19") -> "", run 0..2
//   attributes(offset 3, text "19") -> "", run -1..-1 (no such character)

#include <QAccessibleWidget>
#include <QLineEdit>

class FieldAccessible : public QAccessibleWidget,
                        public QAccessibleTextInterface,
                        public QAccessibleEditableTextInterface {
 public:
  explicit FieldAccessible(QLineEdit* field);

  void* interface_cast(QAccessible::InterfaceType type) override;
  QAccessible::State state() const override;
  QString text(QAccessible::Text kind) const override;
  QRect rect() const override;  // in screen pixels
  void setText(QAccessible::Text kind, const QString& text) override;

  // QAccessibleTextInterface
  void selection(int selection_index, int* start_offset, int* end_offset) const override;
  int selectionCount() const override;
  void addSelection(int start_offset, int end_offset) override;
  void removeSelection(int selection_index) override;
  void setSelection(int selection_index, int start_offset, int end_offset) override;
  int cursorPosition() const override;
  void setCursorPosition(int position) override;
  QString text(int start_offset, int end_offset) const override;
  int characterCount() const override;
  QRect characterRect(int offset) const override;         // in screen pixels
  int offsetAtPoint(const QPoint& point) const override;  // a point in screen pixels
  void scrollToSubstring(int start_index, int end_index) override;
  QString attributes(int offset, int* start_offset, int* end_offset) const override;

  // QAccessibleEditableTextInterface
  void deleteText(int start_offset, int end_offset) override;
  void insertText(int offset, const QString& text) override;
  void replaceText(int start_offset, int end_offset, const QString& text) override;

 private:
  QLineEdit* field() const;
  // An offset a client gave, within the text: from 0 to its length.
  int Clamped(int offset) const;
  void Edit(int start_offset, int end_offset, const QString& text);
};
