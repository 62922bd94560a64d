#pragma once
// "Ход вычисления": the steps of the window's last successful command, in a
// window of their own beside the main one (not modal, and not over it), in
// the window's font. The text is read-only but takes a caret, so that a
// screen reader reads it line by line with the arrow keys.

#include <QDialog>
#include <QString>

class QPlainTextEdit;

class StepsDialog : public QDialog {
  Q_OBJECT

 public:
  StepsDialog(const QFont& font, QWidget* parent);

  // Shows the text and brings the dialog to the front with the focus in it,
  // as the user asked for it; the first time, beside the main window.
  void ShowSteps(const QString& text);
  // The text of a new press while the dialog is open: shown, the focus left
  // where it is (on the button just pressed).
  void Follow(const QString& text);
  QString text() const;

 private:
  void SetText(const QString& text);
  void PlaceBesideParent();
  QPlainTextEdit* view_;
  QSize preferred_;
  bool placed_ = false;
};
