#pragma once
// A modal critical message box that fits on the screen whatever the length
// of its message: the text wraps, anywhere when a word is too long, and
// scrolls when it is taller than the box may be. Nothing is cut.

#include <QDialog>

// The text between the first and the last apostrophe wrapped in U+2068
// FIRST STRONG ISOLATE and U+2069 POP DIRECTIONAL ISOLATE, so that bidi
// controls typed into a field cannot reorder the message around the quote.
//   "'a\u202Eb' is not a valid floating point value."
//     -> "'\u2068a\u202Eb\u2069' is not a valid floating point value."
//   "Floating point overflow." -> unchanged
QString IsolateQuotedText(const QString& text);

class QTextEdit;

class ErrorBox : public QDialog {
  Q_OBJECT

 public:
  ErrorBox(const QString& caption, const QString& text, QWidget* parent = nullptr);

  QString text() const { return text_; }     // as given
  QString displayedText() const;             // as drawn, the quote isolated

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void Unminimize();
  QString text_;
  void FitText(const QString& text);
  QTextEdit* view_;
};
