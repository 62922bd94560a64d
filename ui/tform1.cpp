#include "ui/tform1.h"

#include <QEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>
#include <QShowEvent>
#include <QTimer>
#include <cmath>
#include <exception>

#include "regional/regional_settings.h"
#include "ui/accessible_interfaces.h"
#include "ui/announcer.h"
#include "ui/close_glyph.h"
#include "ui/late_text_cursor.h"
#include "ui/pixel_icon.h"
#include "ui/quiet_focus_selection.h"
#include "ui/screen_pixels.h"
#include "ui/single_line.h"
#include "ui/steps_dialog.h"
#include "ui/steps_text.h"
#include "calc/failure.h"
#include "calc/observer.h"
#include "calc/formula_table.h"
#include "ui/system_colours.h"
#include "ui/window_fonts.h"
#include "ui_tform1.h"
#include "pixels/formulas-128.h"
#include "pixels/formulas-16.h"
#include "pixels/formulas-24.h"
#include "pixels/formulas-256.h"
#include "pixels/formulas-48.h"
#include "pixels/formulas-64.h"
#include "pixels/window-32.h"

namespace {

constexpr int kDesignedTextHeight = 13;
constexpr int kDesignedHeadingWidth = 377;
// The designed place on the screen, of the frame as a window manager draws
// one; not centred. It lives here because uic drops a top-level form's
// position (the form gives only the size).
constexpr QPoint kDesignedPosition(238, 108);
constexpr int kLauncherIconsAtTheLatest = 250;  // milliseconds after the window is shown

// A control's own palette entry, set before the control is shown.
void SetColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
  QPalette palette = widget->palette();
  palette.setColor(role, colour);
  widget->setPalette(palette);
}

// The modifiers that matter for an access key: Shift (and so Caps Lock)
// gives the same letter in the other case.
Qt::KeyboardModifiers AccessModifiers(const QKeyEvent* key) {
  return key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
}

bool IsPlainC(const QKeyEvent* key) { return key->key() == Qt::Key_C && AccessModifiers(key) == Qt::NoModifier; }

// Alt+C in either case. Qt's own access key takes Alt+C but not Alt+Shift+C.
bool IsAltC(const QKeyEvent* key) { return key->key() == Qt::Key_C && AccessModifiers(key) == Qt::AltModifier; }

// Alt with a key that would type a character: a field takes none of them.
bool IsAltCharacter(const QKeyEvent* key) {
  return AccessModifiers(key) == Qt::AltModifier && !key->text().isEmpty() && key->text().at(0).isPrint();
}

}  // namespace

TForm1::TForm1(const QFont& window_font, QWidget* parent) : QWidget(parent), ui_(new Ui::TForm1) {
  InstallAccessibleInterfaces();
  // The font first, so that the controls are made with it: set later, it
  // would lay every one of them out again.
  setFont(window_font);
  ui_->setupUi(this);
  Edit1 = ui_->Edit1;
  Edit2 = ui_->Edit2;
  Button1 = ui_->Button1;
  Edit3 = ui_->Edit3;
  Button2 = ui_->Button2;
  Button3 = ui_->Button3;
  Button4 = ui_->Button4;
  Button5 = ui_->Button5;
  Button6 = ui_->Button6;
  Button7 = ui_->Button7;
  Label1 = ui_->Label1;
  Label2 = ui_->Label2;
  BitBtn1 = ui_->BitBtn1;
  Calendar1 = ui_->Calendar1;
  Label3 = ui_->Label3;
  announcer_ = new Announcer(this);

  PlaceOnScreen();
  FitHeading();
  ApplyAppearance();
  ScaleToTextHeight();
  FitToControls();
  Connect();
  AddFormulaKeys();
  ReadRegionalSettings();
  Edit1->setFocus();
}

TForm1::~TForm1() = default;

void TForm1::ApplyAppearance() {
  // The window's own icon, for its title bar; the launcher's sizes follow
  // once the window is on the screen.
  setWindowIcon(PixelIcon({kWindow32}));
  setAutoFillBackground(true);
  Label3->setAutoFillBackground(true);
  // The two labels have fonts of their own: the window's family at the
  // designed 11 pixels, whatever size the window font has.
  QFont label_font = font();
  label_font.setPixelSize(kDesignedFontPixels);
  Label1->setFont(label_font);
  Label2->setFont(label_font);
  Edit3->setFont(AnswerFont());
  ApplyColours(QGuiApplication::palette());
}

// The system colours of the desktop's scheme. Text drawn in a colour meant
// for something else (the first label in the selection colour, the heading
// and the typed numbers on fixed or tooltip backgrounds) is kept readable:
// at least 4.5:1 against what it stands on. The desktop colour of the
// second label is readable on the window colour already.
void TForm1::ApplyColours(const QPalette& desktop) {
  const QColor window = ColourOf(SystemColour::ActiveBorder, desktop);
  const QColor text = ColourOf(SystemColour::WindowText, desktop);
  const QColor info = ColourOf(SystemColour::InfoBk, desktop);
  const QColor yellow(255, 255, 0), red(255, 0, 0);
  SetColour(this, QPalette::Window, window);
  SetColour(this, QPalette::WindowText, text);
  SetColour(Label1, QPalette::WindowText, Readable(ColourOf(SystemColour::Highlight, desktop), window));
  SetColour(Label2, QPalette::WindowText, ColourOf(SystemColour::Background, desktop));
  SetColour(Label3, QPalette::Window, info);
  SetColour(Label3, QPalette::WindowText,
            ContrastRatio(text, info) >= kReadableContrast ? text : Readable(desktop.color(QPalette::ToolTipText), info));
  for (QLineEdit* edit : {Edit1, Edit2}) {
    SetColour(edit, QPalette::Base, yellow);
    SetColour(edit, QPalette::Text, Readable(desktop.color(QPalette::Text), yellow));
  }
  SetColour(Edit3, QPalette::Base, info);
  SetColour(Edit3, QPalette::Text, red);
  SetColour(Calendar1, QPalette::Base, ColourOf(SystemColour::Window, desktop));
  SetColour(Calendar1, QPalette::Button, ColourOf(SystemColour::BtnFace, desktop));
  BitBtn1->setIcon(CloseGlyph(desktop.color(QPalette::Active, QPalette::Button)));
}

// The designed position is in screen pixels, which at some device pixel
// ratios no device-independent one is: the nearest one now, and the screen
// pixels themselves once the native window exists, before it is first shown.
void TForm1::PlaceOnScreen() { PlaceInScreenPixels(this, kDesignedPosition); }

void TForm1::showEvent(QShowEvent* event) {
  if (!placed_in_screen_pixels_ && !event->spontaneous()) {
    placed_in_screen_pixels_ = true;
    PlaceOnScreen();
    // At the latest, for a window that is mapped but not yet painted (on
    // another desktop, say).
    QTimer::singleShot(kLauncherIconsAtTheLatest, this, &TForm1::PublishLauncherIcons);
  }
  QWidget::showEvent(event);
}

// The window's icon at every size a taskbar or a task switcher may ask for:
// its own picture at 32 x 32, the launcher's at the others. Published
// before the first frame, it held that frame back by about 2 ms of a 50 ms
// start: seven pictures converted and 360 KB sent to the display.
void TForm1::PublishLauncherIcons() {
  if (launcher_icons_published_) return;
  launcher_icons_published_ = true;
  setWindowIcon(PixelIcon({kFormulas16, kFormulas24, kWindow32, kFormulas48, kFormulas64, kFormulas128, kFormulas256}));
}

// The heading's 100 characters are 377 pixels wide in the designed font, and
// its width is the window's. A stand-in font of the designed text height
// (the bitmap has no strike on dense screens) has its letter spacing set so
// that the heading keeps that width; the designed font itself is left alone.
void TForm1::FitHeading() {
  if (QFontMetrics(font()).height() != kDesignedTextHeight) return;
  const QString heading = Label3->text();
  const int natural = Label3->sizeHint().width();
  if (natural == kDesignedHeadingWidth) return;
  QFont fitted = font();
  qreal spacing = static_cast<qreal>(kDesignedHeadingWidth - natural) / static_cast<qreal>(heading.size());
  // The label sizes itself in whole pixels: tighten until it is not wider.
  for (int step = 0; step < 40; ++step, spacing -= 0.01) {
    fitted.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    setFont(fitted);
    if (Label3->sizeHint().width() <= kDesignedHeadingWidth) break;
  }
}

// When the window font's text height is not the designed 13, every control's
// edges and its own font scale by the ratio, each rounded.
void TForm1::ScaleToTextHeight() {
  const int measured = QFontMetrics(font()).height();
  if (measured != kDesignedTextHeight) {
    const double ratio = static_cast<double>(measured) / kDesignedTextHeight;
    auto scale = [ratio](int v) { return static_cast<int>(std::lround(v * ratio)); };
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      const QRect g = child->geometry();
      const int left = scale(g.left()), top = scale(g.top());
      child->setGeometry(left, top, scale(g.left() + g.width()) - left, scale(g.top() + g.height()) - top);
      if (child->testAttribute(Qt::WA_SetFont)) {
        QFont own = child->font();
        own.setPixelSize(scale(own.pixelSize()));
        child->setFont(own);
      }
    }
  }
  // Labels fit their text, keeping their left and top edges.
  for (QLabel* label : {Label1, Label2, Label3}) label->resize(label->sizeHint());
}

// The client area is the bounding box of the controls, moved to the origin,
// and it cannot be resized.
void TForm1::FitToControls() {
  QRect box;
  for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) box |= child->geometry();
  for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    child->move(child->pos() - box.topLeft());
  }
  setFixedSize(box.size());
}

void TForm1::Connect() {
  // A formula runs as its button is clicked, before the button is drawn up
  // again: the answer goes to the screen at once, not in the frame after.
  connect(Button1, &FormulaButton::Clicking, this, &TForm1::Button1Click);
  connect(Button2, &FormulaButton::Clicking, this, &TForm1::Button2Click);
  connect(Button3, &FormulaButton::Clicking, this, &TForm1::Button3Click);
  connect(Button4, &FormulaButton::Clicking, this, &TForm1::Button4Click);
  connect(Button5, &FormulaButton::Clicking, this, &TForm1::Button5Click);
  connect(Button6, &FormulaButton::Clicking, this, &TForm1::Button6Click);
  connect(Button7, &FormulaButton::Clicking, this, &TForm1::Button7Click);
  connect(BitBtn1, &QPushButton::clicked, this, &QWidget::close);
  connect(Calendar1, &MonthCalendar::SelectedDayToRead, this, &TForm1::AnnounceSelectedDay);
  for (QPushButton* button : findChildren<QPushButton*>()) button->installEventFilter(this);
  for (QLineEdit* edit : {Edit1, Edit2, Edit3}) edit->installEventFilter(this);
  for (QLineEdit* edit : {Edit1, Edit2}) KeepToOneLine(edit);
  auto* quiet = new QuietFocusSelection(this);
  for (QLineEdit* edit : {Edit1, Edit2, Edit3}) quiet->Watch(edit);
  LateTextCursor::Give(this, {Edit1, Edit2, Edit3});
  Calendar1->installEventFilter(this);
}

void TForm1::ReadRegionalSettings() { separator_ = regional::ReadRegionalSettings().separator; }

void TForm1::Button1Click() { RunFormula(calc::FormulaKind::SquareOfSum); }
void TForm1::Button2Click() { RunFormula(calc::FormulaKind::SquareOfDifference); }
void TForm1::Button3Click() { RunFormula(calc::FormulaKind::CubeOfSum); }
void TForm1::Button4Click() { RunFormula(calc::FormulaKind::CubeOfDifference); }
void TForm1::Button5Click() { RunFormula(calc::FormulaKind::DifferenceOfSquares); }
void TForm1::Button6Click() { RunFormula(calc::FormulaKind::SumOfCubes); }
void TForm1::Button7Click() { RunFormula(calc::FormulaKind::DifferenceOfCubes); }

// A press runs inside the button's own click handling, which nothing may
// be thrown through: a failure is thrown again from the event loop just
// after, where the application reports it, once the button is drawn up.
void TForm1::RunFormula(calc::FormulaKind kind) {
  try {
    Calculate(kind);
  } catch (...) {
    QMetaObject::invokeMethod(
        this, [failure = std::current_exception()] { std::rethrow_exception(failure); }, Qt::QueuedConnection);
  }
}

// The command runs watched by a recorder, so that its steps can be shown.
// A failure is kept with its steps too, and then goes on to be reported.
void TForm1::Calculate(calc::FormulaKind kind) {
  steps::Record record = steps::StartRecord(kind, FieldAText(), FieldBText(), separator_);
  steps::Recorder recorder(record);
  try {
    const calc::ObserverScope watching(recorder);
    calc::Run(kind, *this, separator_);
  } catch (const calc::Failure& failure) {
    steps::RecordFailure(record, failure);
    Remember(std::move(record));
    throw;
  }
  ShowChangesNow();
  record.answer_text = Edit3->text().toStdString();
  record.sentence = sentence_.toStdString();
  Remember(std::move(record));
  AnnounceAnswer();
}

// The answer and the sentence, whatever of them changed, painted and put on
// the screen together now, as the event loop would have done once the press
// had been handled: keeping the calculation's steps and telling a screen
// reader come after, not before.
void TForm1::ShowChangesNow() { QCoreApplication::sendPostedEvents(this, QEvent::UpdateRequest); }

void TForm1::Remember(steps::Record record) {
  calculations_.push_back(std::move(record));
  if (steps_dialog_ && steps_dialog_->isVisible()) steps_dialog_->Follow();
}

void TForm1::ShowSteps() {
  if (!steps_dialog_) steps_dialog_ = new StepsDialog(font(), calculations_, this);
  steps_dialog_->ShowNewest();
}

// Ctrl+1 to Ctrl+7 press the formula buttons wherever the focus is in the
// window; each button's tooltip and accessible description give its
// identity, the tooltip its key too. A button's own shortcut is what a
// screen reader is told as the key binding of its press.
void TForm1::AddFormulaKeys() {
  QPushButton* const buttons[] = {Button1, Button2, Button3, Button4, Button5, Button6, Button7};
  for (int i = 0; i < calc::kFormulaCount; ++i) {
    QPushButton* button = buttons[i];
    const std::string_view identity = calc::kFormulas[static_cast<std::size_t>(i)].identity;
    const QString text = QString::fromUtf8(identity.data(), static_cast<qsizetype>(identity.size()));
    const QKeySequence key(static_cast<int>(Qt::CTRL) | (Qt::Key_1 + i));
    button->setShortcut(key);
    button->setToolTip(text + QStringLiteral("  (") + key.toString(QKeySequence::NativeText) + QLatin1Char(')'));
    button->setAccessibleDescription(text);
  }
}

// The answer field's own menu, with the steps after its editing actions.
bool TForm1::ShowAnswerMenu(const QPoint& at) {
  std::unique_ptr<QMenu> menu(Edit3->createStandardContextMenu());
  menu->addSeparator();
  connect(menu->addAction(tr("Ход вычисления…")), &QAction::triggered, this, &TForm1::ShowSteps);
  menu->exec(at);
  return true;
}

// The answer and its sentence change beside the focus, where a screen
// reader does not look: they are announced, and the focus stays on the
// button. "Разность кубов равна 19".
void TForm1::AnnounceAnswer() { announcer_->Announce(sentence_.trimmed() + ' ' + Edit3->text()); }

// The calendar's selected day, which is today: "25, сегодня, выделен".
void TForm1::AnnounceSelectedDay() {
  announcer_->Announce(tr("%1, сегодня, выделен").arg(Calendar1->selectedDate().day()));
}

std::string TForm1::FieldAText() { return Edit1->text().toStdString(); }
std::string TForm1::FieldBText() { return Edit2->text().toStdString(); }
void TForm1::SetAnswerText(std::string_view text) {
  Edit3->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void TForm1::PaintText(int x, int y, std::string_view text) {
  const QString sentence = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  // The same sentence in the same place (the same formula pressed again)
  // looks as it did: nothing to measure or repaint.
  if (sentence == sentence_ && QPoint(x, y) == sentence_at_) return;
  update(sentence_rect_);  // the old sentence goes wholly
  sentence_ = sentence;
  sentence_at_ = QPoint(x, y);
  sentence_rect_ = MeasureSentence();
  update(sentence_rect_);
  // The sentence names the answer field, so that a screen reader reads it
  // as the window shows it: "Разность кубов равна", then the answer.
  Edit3->setAccessibleName(sentence_.trimmed());
}

// The sentence's own box: its advance width by the font's character cell.
// Shaping the text is most of a press's work, so it is measured when the
// sentence or the font changes, not for each paint.
QRect TForm1::MeasureSentence() const {
  const QFontMetrics metrics(font());
  return QRect(sentence_at_, QSize(metrics.horizontalAdvance(sentence_), metrics.height()));
}

// Only a repaint that reaches the sentence draws it: shaping its text again
// would be most of the cost of repainting a button or a field beside it.
void TForm1::paintEvent(QPaintEvent* event) {
  // Once this first frame has gone to the display.
  if (!launcher_icons_published_) QTimer::singleShot(0, this, &TForm1::PublishLauncherIcons);
  if (sentence_.isEmpty() || !event->region().intersects(sentence_rect_)) return;
  QPainter painter(this);
  painter.setFont(font());
  painter.fillRect(sentence_rect_, palette().color(QPalette::Window));
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawText(sentence_at_ + QPoint(0, QFontMetrics(font()).ascent()), sentence_);
}

// The desktop's scheme changed: its colours again. (Qt does not pass this
// event on to changeEvent.)
bool TForm1::event(QEvent* event) {
  if (event->type() == QEvent::ApplicationPaletteChange) ApplyColours(QGuiApplication::palette());
  return QWidget::event(event);
}

void TForm1::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LocaleChange) ReadRegionalSettings();
  if (event->type() == QEvent::FontChange) {
    update(sentence_rect_);
    sentence_rect_ = MeasureSentence();
    update(sentence_rect_);
  }
  QWidget::changeEvent(event);
}

// Keys: Alt+C in either case presses the close button wherever the focus
// is, and a field types nothing with Alt. F1 on a formula button or the
// answer field shows the steps. On the buttons and the calendar,
// which take no typed characters, a plain C presses the close button; on a
// button, Enter presses it and the arrow keys move along the tab order.
bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::ContextMenu && watched == Edit3) {
    return ShowAnswerMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
  }
  if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  auto* button = qobject_cast<QPushButton*>(watched);
  if (key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier && (watched == Edit3 || (button && button != BitBtn1))) {
    ShowSteps();
    return true;
  }
  if (IsAltC(key) || ((button || watched == Calendar1) && IsPlainC(key))) {
    BitBtn1->click();
    return true;
  }
  if (qobject_cast<QLineEdit*>(watched)) return IsAltCharacter(key);
  if (!button || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
  switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      button->click();
      return true;
    case Qt::Key_Right:
    case Qt::Key_Down:
      focusNextChild();
      return true;
    case Qt::Key_Left:
    case Qt::Key_Up:
      focusPreviousChild();
      return true;
    default:
      return false;
  }
}
