#pragma once
// "Ход вычисления": the calculations since the program started, newest
// first, in a window of its own beside the main one (not modal, and not
// over it). For the
// one chosen it shows the learner's view (steps/solution.h), with the
// identity's line larger; "Подробно" shows the detailed steps instead, in
// the window's font. Both texts are read-only but take a caret, so that a
// screen reader reads them line by line, and copy as plain text.

#include <QDialog>
#include <QString>
#include <vector>

#include "steps/record.h"

class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTextEdit;

class StepsDialog : public QDialog {
  Q_OBJECT

 public:
  // `calculations` are the window's, oldest first; the dialog reads them
  // whenever it shows or follows them.
  StepsDialog(const QFont& font, const std::vector<steps::Record>& calculations, QWidget* parent);

  // Shows the newest calculation's learner's view, the window in front and
  // the caret on the text's first line; the first time, beside the main
  // window.
  void ShowNewest();
  // A calculation was added: shown, newest first, in the way (the view or
  // the details) that was shown before, without taking the focus.
  void Follow();

  // What the dialog shows now, as plain text.
  QString text() const;
  bool detailed() const;
  QPushButton* detailsButton() const { return details_; }
  QListWidget* calculationList() const { return list_; }

 private:
  void Fill();
  void ShowChosen();
  void PlaceBesideParent();

  const std::vector<steps::Record>& calculations_;
  QListWidget* list_;
  QStackedWidget* pages_;
  QTextEdit* solution_;
  QPlainTextEdit* steps_;
  QPushButton* details_;
  QSize preferred_;
  bool placed_ = false;
};
