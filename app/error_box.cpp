#include "app/error_box.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>
#include <string>

#include "calc/bidi_isolation.h"

namespace {

// The box takes at most this share of the screen in each direction.
constexpr double kScreenShare = 0.6;

}  // namespace

ErrorBox::ErrorBox(const QString& caption, const QString& text, QWidget* parent)
    : QDialog(parent), text_(text), view_(new QTextEdit(this)) {
  // A message box's frame: a title and a close button, no minimise or
  // maximise (minimising the box would take the main window with it).
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setWindowTitle(caption);
  setWindowModality(Qt::ApplicationModal);

  auto* icon = new QLabel(this);
  const int icon_size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
  icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, this).pixmap(icon_size));
  icon->setAlignment(Qt::AlignTop);

  const QString shown = IsolateQuotedText(text);
  view_->setReadOnly(true);
  view_->setFrameShape(QFrame::NoFrame);
  view_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  view_->viewport()->setAutoFillBackground(false);
  view_->setPlainText(shown);
  // The message is the box's description, which a screen reader reads with
  // the box's name when the box opens; the view has no name of its own, so
  // the message is not read a second time as the view's.
  setAccessibleDescription(shown);
  FitText(shown);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  // OK has the focus when the box opens: Space and Enter close it.
  buttons->button(QDialogButtonBox::Ok)->setDefault(true);
  buttons->button(QDialogButtonBox::Ok)->setFocus();

  auto* row = new QHBoxLayout;
  row->addWidget(icon);
  row->addWidget(view_, 1);
  auto* column = new QVBoxLayout(this);
  column->addLayout(row);
  column->addWidget(buttons);
  column->setSizeConstraint(QLayout::SetFixedSize);
}

QString ErrorBox::displayedText() const { return view_->toPlainText(); }

// Some window managers offer to minimise any dialog whatever its hints say
// (openbox does, by design), and minimise the window it belongs to along
// with it. The box is not to be minimised: once the window manager has
// done it, the box is shown again, and the window manager shows its window
// with it.
void ErrorBox::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange && isMinimized()) {
    QTimer::singleShot(0, this, &ErrorBox::Unminimize);
  }
}

void ErrorBox::Unminimize() {
  setWindowState(windowState() & ~Qt::WindowMinimized);
  raise();
  activateWindow();
}

QString IsolateQuotedText(const QString& text) {
  const qsizetype open = text.indexOf('\'');
  const qsizetype close = text.lastIndexOf('\'');
  if (open < 0 || close <= open) return text;
  const std::string quoted = text.mid(open + 1, close - open - 1).toStdString();
  return text.left(open + 1) + QString::fromStdString(calc::IsolateBidi(quoted)) + text.mid(close);
}

// Sizes the text to its natural width, up to a share of the screen, and to
// its wrapped height at that width, up to the same share; past that it scrolls.
void ErrorBox::FitText(const QString& text) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QSize available = screen ? screen->availableGeometry().size() : QSize(800, 600);
  const int max_width = static_cast<int>(available.width() * kScreenShare);
  const int max_height = static_cast<int>(available.height() * kScreenShare);
  const QFontMetrics metrics(view_->font());
  const int margin = 2 * static_cast<int>(view_->document()->documentMargin()) + 2;
  const int natural = metrics.horizontalAdvance(text) + margin;
  const int width = std::clamp(natural, 120, max_width);
  // Measured on a copy laid out at the view's width, as the view will lay
  // out its own (margins inside it): the view's document follows its
  // viewport, not yet sized, and measured a one-line message as three.
  const std::unique_ptr<QTextDocument> measure(view_->document()->clone());
  measure->setTextWidth(width);
  const int height = static_cast<int>(measure->size().height()) + 2;  // the size has the margins
  view_->setFixedSize(width + (height > max_height ? style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0),
                      std::min(height, max_height));
  view_->setVerticalScrollBarPolicy(height > max_height ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}
