/*
 * Turns a failure message into a caption and text and hands both to a replaceable presenter, or to
 * a modal box while the presenter is empty.
 */
#include "app/error_reporting.h"

#include <QApplication>

#include "app/error_box.h"
#include "app/title.h"
#include "calc/failure.h"

namespace {

ErrorPresenter& Presenter() {
  // Built on first use, so it is ready even if called during static initialisation.
  static ErrorPresenter presenter;
  return presenter;
}

void ShowBox(const QString& caption, const QString& text) {
  ErrorBox box(caption, text, QApplication::activeWindow());
  box.exec();
}

}  // namespace

void SetErrorPresenter(ErrorPresenter presenter) { Presenter() = std::move(presenter); }

void ReportError(std::string_view message) {
  const std::string text = calc::BoxText(message);
  const QString shown = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  const QString caption = ApplicationTitle();
  if (Presenter()) {
    Presenter()(caption, shown);
  } else {
    ShowBox(caption, shown);
  }
}
