#include "ui/steps_dialog.h"

#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "ui/steps_text.h"
#include "calc/echoed_text.h"
#include "calc/formula_table.h"

namespace {

// Room for the longest usual line and a screenful of steps, in digits (the
// bitmap font's average character width is not usable: it says 611).
constexpr int kColumns = 100;
constexpr int kRows = 30;
constexpr int kMinimumColumns = 40;
constexpr int kMinimumRows = 8;
constexpr int kListRows = 5;

// The learner's view in a scalable face, which has the superscripts, "·"
// and "−" that the window's bitmap font lacks; the identity a third larger.
constexpr double kSolutionPoints = 11;
constexpr double kIdentityScale = 4.0 / 3.0;

constexpr Qt::TextInteractionFlags kReadable = Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse;

// The screen's free strips right of, left of, below and above a frame.
std::array<QRect, 4> RoomsBeside(QRect frame, QRect screen) {
  return {QRect(QPoint(frame.right() + 1, screen.top()), screen.bottomRight()),
          QRect(screen.topLeft(), QPoint(frame.left() - 1, screen.bottom())),
          QRect(QPoint(screen.left(), frame.bottom() + 1), screen.bottomRight()),
          QRect(screen.topLeft(), QPoint(screen.right(), frame.top() - 1))};
}

// "Куб разности: A = 1,3, B = 1,3 → -2,16840434497101E-19", the texts as
// typed, echoed as the view's failure lines echo them.
QString Caption(const steps::Record& record) {
  const std::string_view caption = calc::FormulaOf(record.kind).caption;
  const QString title = QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size()));
  const QString outcome = record.outcome.answered() ? QString::fromStdString(record.answer_text)
                                                                        : StepsDialog::tr("ошибка");
  return title + QStringLiteral(": A = ") + QString::fromStdString(calc::EchoedText(record.a.text)) +
         QStringLiteral(", B = ") + QString::fromStdString(calc::EchoedText(record.b.text)) + QStringLiteral(" → ") +
         outcome;
}

// One paragraph a line, the first one larger.
void Typeset(QTextEdit* edit, const QString& text) {
  edit->clear();
  QTextCursor cursor(edit->document());
  QTextCharFormat identity;
  identity.setFontPointSize(kSolutionPoints * kIdentityScale);
  identity.setFontWeight(QFont::DemiBold);
  const QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  for (qsizetype i = 0; i < lines.size(); ++i) {
    if (i > 0) cursor.insertBlock();
    cursor.insertText(lines[i], i == 0 ? identity : QTextCharFormat());
  }
  edit->moveCursor(QTextCursor::Start);
}

}  // namespace

StepsDialog::StepsDialog(const QFont& font, const std::vector<steps::Record>& calculations, QWidget* parent)
    : QDialog(parent),
      calculations_(calculations),
      list_(new QListWidget(this)),
      pages_(new QStackedWidget(this)),
      solution_(new QTextEdit(this)),
      steps_(new QPlainTextEdit(this)),
      details_(new QPushButton(tr("Подробно"), this)) {
  setWindowTitle(tr("Ход вычисления"));
  setModal(false);
  const QFontMetrics metrics(font);
  list_->setFont(font);
  list_->setAccessibleName(tr("Вычисления"));
  list_->setMaximumHeight(metrics.lineSpacing() * kListRows + 2 * list_->frameWidth());

  solution_->setReadOnly(true);
  solution_->setTextInteractionFlags(kReadable);
  solution_->setFont(QFont(QStringLiteral("DejaVu Sans"), static_cast<int>(kSolutionPoints)));
  solution_->setAccessibleName(tr("Решение"));
  steps_->setReadOnly(true);
  steps_->setTextInteractionFlags(kReadable);
  steps_->setFont(font);
  // Long exact decimals break anywhere rather than widen the window.
  steps_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  steps_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  steps_->setAccessibleName(windowTitle());
  pages_->addWidget(solution_);
  pages_->addWidget(steps_);
  const int digit = metrics.horizontalAdvance(QLatin1Char('0'));
  pages_->setMinimumSize(digit * kColumns, metrics.lineSpacing() * kRows);

  details_->setCheckable(true);
  details_->setAccessibleDescription(tr("Каждое действие с его округлением"));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  buttons->button(QDialogButtonBox::Close)->setText(tr("Закрыть"));
  buttons->addButton(details_, QDialogButtonBox::ActionRole);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(details_, &QPushButton::toggled, this, &StepsDialog::ShowChosen);
  connect(list_, &QListWidget::currentRowChanged, this, &StepsDialog::ShowChosen);
  auto* column = new QVBoxLayout(this);
  column->addWidget(list_);
  column->addWidget(pages_);
  column->addWidget(buttons);
  // The size it takes when the screen has room; it may be made smaller, to
  // stand beside the main window on a small screen (the text wraps and scrolls).
  preferred_ = sizeHint();
  pages_->setMinimumSize(digit * kMinimumColumns, metrics.lineSpacing() * kMinimumRows);
}

// The list, newest first, the newest chosen: the calculations made since
// it was last filled go in at its top.
void StepsDialog::Fill() {
  const QSignalBlocker quiet(list_);
  for (auto i = static_cast<std::size_t>(list_->count()); i < calculations_.size(); ++i) {
    list_->insertItem(0, Caption(calculations_[i]));
  }
  list_->setCurrentRow(calculations_.empty() ? -1 : 0);
}

void StepsDialog::ShowChosen() {
  const int row = list_->currentRow();
  pages_->setCurrentWidget(details_->isChecked() ? static_cast<QWidget*>(steps_) : solution_);
  if (row < 0 || static_cast<std::size_t>(row) >= calculations_.size()) {
    const QString none = tr("Ещё ничего не вычислено: нажмите кнопку формулы.");
    Typeset(solution_, none);
    steps_->setPlainText(none);
    return;
  }
  const steps::Record& record = calculations_[calculations_.size() - 1 - static_cast<std::size_t>(row)];
  if (details_->isChecked()) {
    steps_->setPlainText(WindowStepsText(record));
    steps_->moveCursor(QTextCursor::Start);
  } else {
    Typeset(solution_, WindowSolutionText(record));
  }
}

void StepsDialog::ShowNewest() {
  {
    const QSignalBlocker quiet(details_);
    details_->setChecked(false);
  }
  Fill();
  ShowChosen();
  if (!placed_) PlaceBesideParent();
  show();
  raise();
  activateWindow();
  solution_->setFocus();
}

void StepsDialog::Follow() {
  Fill();
  ShowChosen();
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

QString StepsDialog::text() const { return detailed() ? steps_->toPlainText() : solution_->toPlainText(); }

bool StepsDialog::detailed() const { return details_->isChecked(); }
