#include "ui/steps_dialog.h"

#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

namespace {

// Room for the longest usual line and a screenful of steps, in digits (the
// bitmap font's average character width is not usable: it says 611).
constexpr int kColumns = 100;
constexpr int kRows = 30;
constexpr int kMinimumColumns = 40;
constexpr int kMinimumRows = 8;

// The screen's free strips right of, left of, below and above a frame.
std::array<QRect, 4> RoomsBeside(QRect frame, QRect screen) {
  return {QRect(QPoint(frame.right() + 1, screen.top()), screen.bottomRight()),
          QRect(screen.topLeft(), QPoint(frame.left() - 1, screen.bottom())),
          QRect(QPoint(screen.left(), frame.bottom() + 1), screen.bottomRight()),
          QRect(screen.topLeft(), QPoint(screen.right(), frame.top() - 1))};
}

}  // namespace

StepsDialog::StepsDialog(const QFont& font, QWidget* parent) : QDialog(parent), view_(new QPlainTextEdit(this)) {
  setWindowTitle(tr("Ход вычисления"));
  setModal(false);
  view_->setReadOnly(true);
  view_->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
  view_->setFont(font);
  // Long exact decimals break anywhere rather than widen the window.
  view_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  view_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  view_->setAccessibleName(windowTitle());
  const QFontMetrics metrics(font);
  const int digit = metrics.horizontalAdvance(QLatin1Char('0'));
  view_->setMinimumSize(digit * kColumns, metrics.lineSpacing() * kRows);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  buttons->button(QDialogButtonBox::Close)->setText(tr("Закрыть"));
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* column = new QVBoxLayout(this);
  column->addWidget(view_);
  column->addWidget(buttons);
  // The size it takes when the screen has room; it may be made smaller, to
  // stand beside the main window on a small screen (the text wraps and scrolls).
  preferred_ = sizeHint();
  view_->setMinimumSize(digit * kMinimumColumns, metrics.lineSpacing() * kMinimumRows);
}

// The text from its first line, the caret there, and the window in front.
void StepsDialog::ShowSteps(const QString& text) {
  SetText(text);
  if (!placed_) PlaceBesideParent();
  show();
  raise();
  activateWindow();
  view_->setFocus();
}

void StepsDialog::Follow(const QString& text) { SetText(text); }

void StepsDialog::SetText(const QString& text) {
  view_->setPlainText(text);
  view_->moveCursor(QTextCursor::Start);
}

// The free room beside the main window's frame on the screen, right, left,
// below and above it; the dialog takes the one that shows the most of it,
// at most its preferred size, against the window and level with its top
// (or left) edge where the room allows. With no usable room it stands at
// the window's right, moved onto the screen.
void StepsDialog::PlaceBesideParent() {
  placed_ = true;
  const QWidget* main = parentWidget();
  const QScreen* on = main ? main->screen() : nullptr;
  if (!on) return;
  const QRect screen = on->availableGeometry();
  const QRect frame = main->frameGeometry();
  // The dialog's own frame is not known before it is shown: the window
  // manager's edges are taken to be those of the main window.
  const QSize edges = frame.size() - main->size();
  const QSize wanted = preferred_ + edges;
  QRect best;
  for (const QRect& room : RoomsBeside(frame, screen)) {
    const QSize fits = wanted.boundedTo(room.size());
    if (!fits.isValid() || fits.width() * fits.height() <= best.width() * best.height()) continue;
    QRect place(QPoint(std::clamp(frame.left(), room.left(), room.right() + 1 - fits.width()),
                       std::clamp(frame.top(), room.top(), room.bottom() + 1 - fits.height())),
                fits);
    if (room.left() > frame.right()) place.moveLeft(room.left());
    if (room.right() < frame.left()) place.moveRight(room.right());
    if (room.top() > frame.bottom()) place.moveTop(room.top());
    if (room.bottom() < frame.top()) place.moveBottom(room.bottom());
    best = place;
  }
  const QSize least = minimumSizeHint() + edges;
  if (best.width() < least.width() || best.height() < least.height()) {
    best = QRect(QPoint(std::max(screen.left(), std::min(frame.right() + 1, screen.right() + 1 - wanted.width())),
                        std::max(screen.top(), std::min(frame.top(), screen.bottom() + 1 - wanted.height()))),
                 wanted);
  }
  resize(best.size() - edges);
  move(best.topLeft());
}

QString StepsDialog::text() const { return view_->toPlainText(); }
