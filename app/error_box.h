#pragma once
// A modal critical message box that fits on the screen whatever the length
// of its message: the text wraps, anywhere when a word is too long, and
// scrolls when it is taller than the box may be. Nothing is cut.

#include <QDialog>

// The text between the first and the last apostrophe in a directional
// isolate of its own (calc::IsolateBidi), so that bidi controls typed into
// a field cannot reorder the message around the quote, nor end the isolate.
//   "'a\u202Eb' is not a valid floating point value."
//     -> "'\u2068a\u202Eb\u202C\u2069' is not a valid floating point value."
//   "'12\u2069\u202Eabc' is not a valid floating point value."
//     -> "'\u2068\u206812\u2069\u202Eabc\u202C\u2069' is not a valid floating point value."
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
