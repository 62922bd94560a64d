#pragma once
// The window as the UI tests open it: the bitmap font at a device pixel
// ratio of 1, the "C.UTF-8" locale, shown and active, with every error box
// it would show collected instead. Open in a test's init(), Close in its
// cleanup():
//   void init() { QVERIFY(window_.Open()); }
//   void cleanup() { window_.Close(); }

#include <QList>
#include <QString>
#include <QTest>
#include <memory>

#include "app/error_reporting.h"
#include "ui/tform1.h"
#include "ui/window_fonts.h"

struct ShownError {
  QString caption;
  QString text;
};

class WindowFixture {
 public:
  std::unique_ptr<TForm1> form;
  QList<ShownError> errors;

  // True once the window is shown and active.
  bool Open() {
    qputenv("LC_ALL", "C.UTF-8");
    errors.clear();
    SetErrorPresenter([this](const QString& caption, const QString& text) { errors.append({caption, text}); });
    form = std::make_unique<TForm1>(WindowFont(1.0));
    form->show();
    return QTest::qWaitForWindowActive(form.get());
  }

  void Close() {
    form.reset();
    SetErrorPresenter({});
  }
};
