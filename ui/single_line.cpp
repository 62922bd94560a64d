/*
 * Cuts what an edit inserted at its first line end and writes the result back to the field.
 * KeepToOneLine remembers the last accepted text, which OneLine compares with the new text to find
 * the insertion.
 */
#include "ui/single_line.h"

#include <QLineEdit>
#include <QObject>
#include <algorithm>
#include <memory>

namespace {

bool IsLineEnd(QChar c) {
  switch (c.unicode()) {
    case 0x0A: case 0x0B: case 0x0C: case 0x0D: case 0x85: case 0x2028: case 0x2029:
      return true;
    default:
      return false;
  }
}

}  // namespace

QString OneLine(const QString& before, const QString& after, int* caret) {
  // The edit replaced before's middle: what both keep at the start and at
  // the end is the field's own text.
  const qsizetype most = std::min(before.size(), after.size());
  qsizetype head = 0;
  while (head < most && before[head] == after[head]) ++head;
  // The limit keeps the tail from overlapping the head: from "11" to "111" the head is 2, the tail
  // 0 and the insertion "1".
  qsizetype tail = 0;
  while (tail < most - head && before[before.size() - 1 - tail] == after[after.size() - 1 - tail]) ++tail;
  QString inserted = after.mid(head, after.size() - head - tail);
  const auto end = std::find_if(inserted.begin(), inserted.end(), IsLineEnd);
  inserted.truncate(end - inserted.begin());
  *caret = static_cast<int>(head + inserted.size());
  return after.left(head) + inserted + after.right(tail);
}

void KeepToOneLine(QLineEdit* field) {
  auto last = std::make_shared<QString>(field->text());
  QObject::connect(field, &QLineEdit::textChanged, field, [field, last](const QString& text) {
    if (std::none_of(text.begin(), text.end(), IsLineEnd)) {
      *last = text;
      return;
    }
    int caret = 0;
    const QString kept = OneLine(*last, text, &caret);
    *last = kept;
    // This emits textChanged again, and the nested call returns early once the text has no line
    // end. The caret is set afterwards because setText moves it to the end.
    field->setText(kept);
    field->setCursorPosition(caret);
  });
}
