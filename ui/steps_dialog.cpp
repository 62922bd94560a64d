#include "ui/steps_dialog.h"

#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Room for the longest usual line and a screenful of steps, in digits (the
// bitmap font's average character width is not usable: it says 611).
constexpr int kColumns = 100;
constexpr int kRows = 30;

}  // namespace

StepsDialog::StepsDialog(const QFont& font, QWidget* parent) : QDialog(parent), view_(new QPlainTextEdit(this)) {
  setWindowTitle(QStringLiteral("Ход вычисления"));
  setModal(false);
  view_->setReadOnly(true);
  view_->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
  view_->setFont(font);
  // Long exact decimals break anywhere rather than widen the window.
  view_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  view_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  view_->setAccessibleName(windowTitle());
  const QFontMetrics metrics(font);
  view_->setMinimumSize(metrics.horizontalAdvance(QLatin1Char('0')) * kColumns, metrics.lineSpacing() * kRows);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("Закрыть"));
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* column = new QVBoxLayout(this);
  column->addWidget(view_);
  column->addWidget(buttons);
}

// The text from its first line, the caret there, and the window in front.
void StepsDialog::ShowSteps(const QString& text) {
  view_->setPlainText(text);
  view_->moveCursor(QTextCursor::Start);
  show();
  raise();
  activateWindow();
  view_->setFocus();
}

QString StepsDialog::text() const { return view_->toPlainText(); }
