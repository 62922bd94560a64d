#pragma once
// A one-line field keeps one line: text put into it with a line end (a
// paste of "3\n" as copied from a terminal, a drop, a middle-button paste)
// is cut at its first line end, as single-line edits do on every desktop,
// and the rest of the field is kept around it.
//   "12", the caret after "1", paste "3\n4" -> "132", the caret after "3"
//   "",                        paste "\n5"  -> ""

#include <QString>

class QLineEdit;

// The new text of a field whose text went from `before` to `after` in one
// edit: the inserted part cut at its first line end (LF, CR, VT, FF, NEL,
// U+2028, U+2029). `caret` is set to the end of what stays inserted.
QString OneLine(const QString& before, const QString& after, int* caret);

// Watches the field's edits, keeping it to one line.
void KeepToOneLine(QLineEdit* field);
