#pragma once
// A modal critical message box that fits on the screen whatever the length
// of its message: the text wraps, anywhere when a word is too long, and
// scrolls when it is taller than the box may be. Nothing is cut.

#include <QDialog>

class QTextEdit;

class ErrorBox : public QDialog {
  Q_OBJECT

 public:
  ErrorBox(const QString& caption, const QString& text, QWidget* parent = nullptr);

  QString text() const;

 private:
  void FitText(const QString& text);
  QTextEdit* text_;
};
