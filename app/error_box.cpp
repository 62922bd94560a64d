#include "app/error_box.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTextEdit>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The box takes at most this share of the screen in each direction.
constexpr double kScreenShare = 0.6;

}  // namespace

ErrorBox::ErrorBox(const QString& caption, const QString& text, QWidget* parent)
    : QDialog(parent), text_(new QTextEdit(this)) {
  // A message box's frame: a title and a close button, no minimise or
  // maximise (minimising the box would take the main window with it).
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setWindowTitle(caption);
  setWindowModality(Qt::ApplicationModal);

  auto* icon = new QLabel(this);
  const int icon_size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
  icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, this).pixmap(icon_size));
  icon->setAlignment(Qt::AlignTop);

  text_->setReadOnly(true);
  text_->setFrameShape(QFrame::NoFrame);
  text_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  text_->viewport()->setAutoFillBackground(false);
  text_->setPlainText(text);
  text_->setAccessibleName(text);
  FitText(text);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  buttons->button(QDialogButtonBox::Ok)->setDefault(true);

  auto* row = new QHBoxLayout;
  row->addWidget(icon);
  row->addWidget(text_, 1);
  auto* column = new QVBoxLayout(this);
  column->addLayout(row);
  column->addWidget(buttons);
  column->setSizeConstraint(QLayout::SetFixedSize);
}

QString ErrorBox::text() const { return text_->toPlainText(); }

// Sizes the text to its natural width, up to a share of the screen, and to
// its wrapped height at that width, up to the same share; past that it scrolls.
void ErrorBox::FitText(const QString& text) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QSize available = screen ? screen->availableGeometry().size() : QSize(800, 600);
  const int max_width = static_cast<int>(available.width() * kScreenShare);
  const int max_height = static_cast<int>(available.height() * kScreenShare);
  const QFontMetrics metrics(text_->font());
  const int margin = 2 * static_cast<int>(text_->document()->documentMargin()) + 2;
  const int natural = metrics.horizontalAdvance(text) + margin;
  const int width = std::clamp(natural, 120, max_width);
  text_->document()->setTextWidth(width - margin + 2);
  const int height = static_cast<int>(text_->document()->size().height()) + margin;
  text_->setFixedSize(width + (height > max_height ? style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0),
                      std::min(height, max_height));
  text_->setVerticalScrollBarPolicy(height > max_height ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  text_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}
