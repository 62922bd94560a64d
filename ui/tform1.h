#pragma once
// The main window: two input fields, seven formula buttons, the answer field
// with the sentence painted in front of it, a month calendar and a close
// button. The layout comes from tform1.ui; this class adds the fonts,
// colours, keyboard rules and the wiring to the calculation command.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <memory>
#include <vector>

#include "calc/command.h"
#include "calc/decimal_separator.h"
#include "steps/record.h"
#include "ui/formula_button.h"
#include "ui/month_calendar.h"

namespace Ui {
class TForm1;
}

class TForm1 : public QWidget, private calc::CommandWindow {
  Q_OBJECT

 public:
  // `window_font` is the font the layout is measured with: when its text
  // height is not 13, every control is scaled by the ratio.
  explicit TForm1(const QFont& window_font, QWidget* parent = nullptr);
  ~TForm1() override;

  QLineEdit* Edit1;
  QLineEdit* Edit2;
  FormulaButton* Button1;
  QLineEdit* Edit3;
  FormulaButton* Button2;
  FormulaButton* Button3;
  FormulaButton* Button4;
  FormulaButton* Button5;
  FormulaButton* Button6;
  FormulaButton* Button7;
  QLabel* Label1;
  QLabel* Label2;
  QPushButton* BitBtn1;
  MonthCalendar* Calendar1;
  QLabel* Label3;

  // The sentence painted at (20, 270), kept so every repaint shows it.
  QString sentence() const { return sentence_; }

  // Opens "Ход вычисления" on the learner's view of the last command, with
  // every command since the start listed (the answer field's context menu
  // does, and F1 on a formula button or the answer field); the dialog, once
  // made.
  void ShowSteps();
  class StepsDialog* stepsDialog() const { return steps_dialog_; }

 public slots:
  void Button1Click();
  void Button2Click();
  void Button3Click();
  void Button4Click();
  void Button5Click();
  void Button6Click();
  void Button7Click();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // calc::CommandWindow
  std::string FieldAText() override;
  std::string FieldBText() override;
  void SetAnswerText(std::string_view text) override;
  void PaintText(int x, int y, std::string_view text) override;

  void PlaceOnScreen();
  void PublishLauncherIcons();
  void FitHeading();
  void ApplyAppearance();
  void ApplyColours(const QPalette& desktop);
  void ScaleToTextHeight();
  void FitToControls();
  void Connect();
  void ReadRegionalSettings();
  void RunFormula(calc::FormulaKind kind);
  void Calculate(calc::FormulaKind kind);
  void ShowChangesNow();
  void AnnounceAnswer();
  void AnnounceSelectedDay();
  bool ShowAnswerMenu(const QPoint& at);
  QRect MeasureSentence() const;

  std::unique_ptr<Ui::TForm1> ui_;
  calc::DecimalSeparator separator_;
  QString sentence_;
  QPoint sentence_at_;
  QRect sentence_rect_;  // measured once for each sentence and font
  class Announcer* announcer_ = nullptr;
  void AddFormulaKeys();
  void Remember(steps::Record record);

  std::vector<steps::Record> calculations_;  // every command since the start, oldest first
  class StepsDialog* steps_dialog_ = nullptr;
  bool placed_in_screen_pixels_ = false;
  bool launcher_icons_published_ = false;
};
