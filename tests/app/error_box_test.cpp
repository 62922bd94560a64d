// The error box as the user meets it: the error icon beside the message,
// a box owned by the window it stands over (transient for it), and the
// program's exit status when there is no display to open the window on.

#include <QApplication>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTextEdit>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "app/application.h"
#include "app/error_box.h"
#include "app/error_reporting.h"

namespace {

// The share of an image's opaque pixels that are red: red well above the
// other two channels. The error icon is red; the warning's is yellow, the
// information's and the question's blue.
double RedShare(const QImage& picture) {
  const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
  int opaque = 0, red = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.alpha() < 128) continue;
      ++opaque;
      if (c.red() >= 150 && c.green() <= c.red() / 2 && c.blue() <= c.red() / 2) ++red;
    }
  }
  return opaque == 0 ? 0 : static_cast<double>(red) / opaque;
}

// The box's icon: the label with a picture in it.
const QLabel* IconOf(const QWidget& box) {
  for (const QLabel* label : box.findChildren<QLabel*>()) {
    if (!label->pixmap().isNull()) return label;
  }
  return nullptr;
}

}  // namespace

class ErrorBoxTest : public QObject {
  Q_OBJECT

 private slots:
  void showsTheErrorIconBesideTheMessage() {
    ErrorBox box("app", "'x' is not a valid floating point value.");
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    const QLabel* icon = IconOf(box);
    QVERIFY(icon);
    const QImage picture = icon->pixmap().toImage();
    QVERIFY2(picture.width() >= 16 && picture.height() >= 16, qPrintable(QString::number(picture.width())));
    QVERIFY2(RedShare(picture) >= 0.2, qPrintable(QString::number(RedShare(picture))));
    // What the box shows, in its pixels: the icon, red, at its left.
    const QImage shown = box.grab().toImage();
    const QRect at = icon->geometry();
    QVERIFY2(at.right() < box.width() / 2, "the icon stands at the left");
    QVERIFY2(RedShare(shown.copy(at)) >= 0.1, qPrintable(QString::number(RedShare(shown.copy(at)))));
  }

  // For the keyboard and a screen reader: OK has the focus when the box
  // opens (Space closes it), and the message is said once, as the box's
  // description: the text view has no name that would say it again.
  void opensWithOkFocusedAndTheMessageOnce() {
    const QString message = "'x' is not a valid floating point value.";
    ErrorBox box("app", message);
    box.show();
    QVERIFY(QTest::qWaitForWindowActive(&box));
    auto* ok = qobject_cast<QPushButton*>(box.focusWidget());
    QVERIFY2(ok, box.focusWidget() ? box.focusWidget()->metaObject()->className() : "nothing focused");
    QCOMPARE(ok->text().remove('&'), QString("OK"));
    QCOMPARE(box.accessibleDescription(), box.displayedText());
    QVERIFY(box.displayedText().contains("is not a valid floating point value."));
    for (const QWidget* child : box.findChildren<QWidget*>()) {
      QVERIFY2(!child->accessibleName().contains("floating point"), child->metaObject()->className());
    }
    // A one-line message in a one-line view: no gap under it.
    const auto* view = box.findChild<QTextEdit*>();
    QVERIFY(view);
    QVERIFY2(view->height() < 2 * QFontMetrics(view->font()).lineSpacing(), qPrintable(QString::number(view->height())));
    QTest::keyClick(ok, Qt::Key_Space);
    QVERIFY(!box.isVisible());
  }

  // A failure reported while the window is active: the box's owner is the
  // window (for the window manager, transient for it), and it stands over it.
  void standsOverTheWindowItBelongsTo() {
    QWidget window;
    window.setWindowTitle("owner");
    window.setGeometry(100, 100, 377, 282);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    bool seen = false, modal = false;
    QWidget* owner = nullptr;
    QWindow* transient_parent = nullptr;
    QRect seen_geometry;
    // Looked at once it is shown, then closed; given up on after 10 s.
    QTimer look;
    int tries = 0;
    QObject::connect(&look, &QTimer::timeout, [&] {
      ErrorBox* box = nullptr;
      for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* b = qobject_cast<ErrorBox*>(w); b && b->isVisible()) box = b;
      }
      if (!box && ++tries < 1000) return;
      look.stop();
      if (!box) return;
      seen = true;
      modal = box->isModal();
      owner = box->parentWidget();
      transient_parent = box->windowHandle() ? box->windowHandle()->transientParent() : nullptr;
      seen_geometry = box->frameGeometry();
      box->close();
    });
    look.start(10);
    ReportError("Floating point overflow");
    QVERIFY2(seen, "the error box was shown");
    QVERIFY(modal);
    QCOMPARE(owner, &window);
    QCOMPARE(transient_parent, window.windowHandle());
    QVERIFY2(window.frameGeometry().contains(seen_geometry.center()),
             qPrintable(QString("box at %1,%2").arg(seen_geometry.center().x()).arg(seen_geometry.center().y())));
  }

  // No display at all: one line on standard error, nothing on standard
  // output, exit status 1; and the same when the display named cannot be
  // reached.
  void exitsWithStatusOneWithoutADisplay_data() {
    QTest::addColumn<QStringList>("environment");
    QTest::newRow("none named") << QStringList();
    QTest::newRow("a display no server serves") << QStringList{"DISPLAY=:65431", "QT_QPA_PLATFORM=xcb"};
  }

  void exitsWithStatusOneWithoutADisplay() {
    QFETCH(QStringList, environment);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(name);
    for (const QString& entry : environment) env.insert(entry.section('=', 0, 0), entry.section('=', 1));
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(FORMULAS_PATH, QStringList());
    QVERIFY(program.waitForFinished(30000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);
    QCOMPARE(program.readAllStandardOutput(), QByteArray());
    const QByteArray errors = program.readAllStandardError();
    QVERIFY2(errors.startsWith("formulas: ") && errors.count('\n') == 1 && errors.endsWith('\n'), errors.constData());
  }
};

int main(int argc, char** argv) {
  FormulasApplication app(argc, argv);
  ErrorBoxTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "error_box_test.moc"
