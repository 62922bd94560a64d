#pragma once
// "Ход вычисления": the steps of the window's last successful command, in a
// window of their own beside the main one (not modal), in the window's
// font. The text is read-only but takes a caret, so that a screen reader
// reads it line by line with the arrow keys.

#include <QDialog>
#include <QString>

class QPlainTextEdit;

class StepsDialog : public QDialog {
  Q_OBJECT

 public:
  StepsDialog(const QFont& font, QWidget* parent);

  void ShowSteps(const QString& text);
  QString text() const;

 private:
  QPlainTextEdit* view_;
};
