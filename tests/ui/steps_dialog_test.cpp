// "Ход вычисления" in the window: the answer field's context menu and F1
// open it, it shows the steps of the last successful command as
// formulas-cli --steps writes them, it follows later presses, and a screen
// reader can read it line by line. The window itself keeps its controls.

#include <QAccessible>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include "app/application.h"
#include "app/error_reporting.h"
#include "steps/record.h"
#include "steps/report_text.h"
#include "ui/steps_dialog.h"
#include "input.h"
#include "ui/tform1.h"
#include "ui/window_fonts.h"

class StepsDialogTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TForm1> form_;
  int errors_ = 0;

  // The steps as formulas-cli --steps gives them, for the same texts.
  static QString CliSteps(calc::FormulaKind kind, const char* a, const char* b) {
    const auto record = steps::RecordSteps(kind, a, b, *calc::DecimalSeparator::FromCharacter("."));
    return QString::fromStdString(steps::StepsText(record));
  }

  QString Shown() {
    StepsDialog* dialog = form_->stepsDialog();
    return dialog && dialog->isVisible() ? dialog->text() : QString();
  }

 private slots:
  void initTestCase() { LoadWindowFonts(); }

  void init() {
    qputenv("LC_ALL", "C.UTF-8");
    errors_ = 0;
    SetErrorPresenter([this](const QString&, const QString&) { ++errors_; });
    form_ = std::make_unique<TForm1>(WindowFont(1.0));
    form_->show();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
  }
  void cleanup() {
    form_.reset();
    SetErrorPresenter({});
  }

  void f1OnAFormulaButtonShowsTheLastSuccess() {
    Type(form_->Edit1, "1.3");
    Type(form_->Edit2, "1.3");
    PressWithSpace(form_->Button4);
    QTest::keyClick(form_->Button4, Qt::Key_F1);
    QCOMPARE(Shown(), CliSteps(calc::FormulaKind::CubeOfDifference, "1.3", "1.3"));
    QVERIFY(Shown().startsWith("Ход вычисления: Куб разности"));
    QVERIFY(Shown().endsWith("Ответ: -2.16840434497101E-19\n"));
    StepsDialog* dialog = form_->stepsDialog();
    QVERIFY(!dialog->isModal());
    QCOMPARE(dialog->findChild<QPlainTextEdit*>()->font(), form_->font());
    QCOMPARE(dialog->windowTitle(), QString("Ход вычисления"));
  }

  // F1 opens the steps on the seven formula buttons and the answer field
  // only.
  void f1Where_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("opens");
    for (int i = 1; i <= 7; ++i) QTest::newRow(qPrintable(QString("Button%1").arg(i))) << QString("Button%1").arg(i) << true;
    QTest::newRow("Edit3") << "Edit3" << true;
    QTest::newRow("Edit1") << "Edit1" << false;
    QTest::newRow("Edit2") << "Edit2" << false;
    QTest::newRow("BitBtn1") << "BitBtn1" << false;
    QTest::newRow("Calendar1") << "Calendar1" << false;
  }

  void f1Where() {
    QFETCH(QString, control);
    QFETCH(bool, opens);
    auto* widget = form_->findChild<QWidget*>(control);
    widget->setFocus();
    QTest::keyClick(widget, Qt::Key_F1);
    QCOMPARE(form_->stepsDialog() != nullptr && form_->stepsDialog()->isVisible(), opens);
    QVERIFY(form_->isVisible());
  }

  // The answer field's menu keeps its editing actions and ends with the
  // steps.
  void answerFieldMenuOpensTheSteps() {
    Type(form_->Edit1, "3");
    Type(form_->Edit2, "2");
    PressWithSpace(form_->Button7);
    QStringList seen;
    QTimer::singleShot(0, this, [&seen] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!menu) return;
      for (QAction* action : menu->actions()) {
        if (!action->isSeparator()) seen << action->text();
      }
      menu->actions().last()->trigger();
      menu->close();
    });
    const QPoint inside = form_->Edit3->rect().center();
    QContextMenuEvent request(QContextMenuEvent::Mouse, inside, form_->Edit3->mapToGlobal(inside));
    QCoreApplication::sendEvent(form_->Edit3, &request);
    QCoreApplication::processEvents();
    QVERIFY2(seen.size() > 3, qPrintable(seen.join(" | ")));
    QCOMPARE(seen.last(), QString("Ход вычисления…"));
    QCOMPARE(Shown(), CliSteps(calc::FormulaKind::DifferenceOfCubes, "3", "2"));
  }

  // A failure keeps the steps of the success before it; a new success
  // replaces them, in the open dialog too.
  void followsTheLastSuccess() {
    QTest::keyClick(form_->Button1, Qt::Key_F1);
    QCOMPARE(Shown(), QString("Ещё ничего не вычислено: нажмите кнопку формулы."));
    Type(form_->Edit1, "3");
    Type(form_->Edit2, "2");
    PressWithSpace(form_->Button7);
    QCOMPARE(Shown(), CliSteps(calc::FormulaKind::DifferenceOfCubes, "3", "2"));
    Type(form_->Edit1, "x");
    PressWithSpace(form_->Button1);
    QCOMPARE(errors_, 1);
    QCOMPARE(Shown(), CliSteps(calc::FormulaKind::DifferenceOfCubes, "3", "2"));
    form_->stepsDialog()->close();
    QTest::keyClick(form_->Button1, Qt::Key_F1);  // opened anew after the failure
    QCOMPARE(Shown(), CliSteps(calc::FormulaKind::DifferenceOfCubes, "3", "2"));
    Type(form_->Edit1, "1e126");
    Type(form_->Edit2, "0");
    PressWithSpace(form_->Button1);
    QCOMPARE(Shown(), CliSteps(calc::FormulaKind::SquareOfSum, "1e126", "0"));
  }

  // The window keeps its fifteen controls; the dialog is a window of its own.
  void theWindowKeepsItsControls() {
    QTest::keyClick(form_->Button1, Qt::Key_F1);
    int controls = 0;
    for (QWidget* child : form_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (!child->isWindow()) ++controls;
    }
    QCOMPARE(controls, 15);
    QCOMPARE(form_->size(), QSize(377, 282));
  }

  // Each line of the steps is one line for a screen reader.
  void aScreenReaderReadsItLineByLine() {
    Type(form_->Edit1, "3");
    Type(form_->Edit2, "2");
    PressWithSpace(form_->Button7);
    QTest::keyClick(form_->Button7, Qt::Key_F1);
    auto* view = form_->stepsDialog()->findChild<QPlainTextEdit*>();
    view->setLineWrapMode(QPlainTextEdit::NoWrap);  // a wrapped line would read in parts
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(view);
    QCOMPARE(iface->text(QAccessible::Name), QString("Ход вычисления"));
    QAccessibleTextInterface* text = iface->textInterface();
    QVERIFY(text);
    int offset = 0;
    const QStringList lines = Shown().split('\n');
    for (const QString& line : lines.mid(0, lines.size() - 1)) {
      int start = 0, end = 0;
      QString read = text->textAtOffset(offset, QAccessible::LineBoundary, &start, &end);
      if (read.endsWith('\n')) read.chop(1);
      QCOMPARE(read, line);
      offset += static_cast<int>(line.size()) + 1;
    }
  }
};

int main(int argc, char** argv) {
  FormulasApplication app(argc, argv);
  StepsDialogTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "steps_dialog_test.moc"
