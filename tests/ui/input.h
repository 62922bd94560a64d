#pragma once
// Typing and pressing in the window's tests, as a user does at the keyboard.

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QTest>

// The field's text replaced by `text`, typed.
inline void Type(QLineEdit* edit, const QString& text) {
  edit->clear();
  QTest::keyClicks(edit, text);
}

// The button pressed with the space bar from its focus, and what the press
// leaves queued (a failure's report) run.
inline void PressWithSpace(QPushButton* button) {
  button->setFocus();
  QTest::keyClick(button, Qt::Key_Space);
  QCoreApplication::processEvents();
}
