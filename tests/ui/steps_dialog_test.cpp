// "Ход вычисления" in the window: the answer field's context menu and F1
// open it on the learner's view of the last command, as formulas-cli
// --solution writes it, with "Подробно" one click away showing the steps as
// formulas-cli --steps writes them; it lists every command since the
// start, newest first, follows later presses, copies as plain text, and a
// screen reader can read either text line by line. The window itself keeps
// its controls.

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>

#include "app/application.h"
#include "app/error_reporting.h"
#include "steps/record.h"
#include "steps/report_text.h"
#include "steps/solution.h"
#include "ui/steps_dialog.h"
#include "input.h"
#include "support/window_fixture.h"
#include "ui/tform1.h"
#include "ui/window_fonts.h"

class StepsDialogTest : public QObject {
  Q_OBJECT

 private:
  WindowFixture window_;

  static steps::Record Recorded(calc::FormulaKind kind, const char* a, const char* b) {
    return steps::RecordSteps(kind, a, b, *calc::DecimalSeparator::FromCharacter("."));
  }
  // The steps as formulas-cli --steps gives them, for the same texts.
  static QString CliSteps(calc::FormulaKind kind, const char* a, const char* b) {
    return QString::fromStdString(steps::StepsText(Recorded(kind, a, b)));
  }
  // The learner's view as formulas-cli --solution gives it, without its
  // last line feed (a text view holds lines, not line ends).
  static QString CliSolution(calc::FormulaKind kind, const char* a, const char* b) {
    QString text = QString::fromStdString(steps::SolutionText(steps::MakeSolution(Recorded(kind, a, b))));
    text.chop(1);
    return text;
  }

  StepsDialog* Dialog() { return window_.form->stepsDialog(); }
  QString Shown() { return Dialog() && Dialog()->isVisible() ? Dialog()->text() : QString(); }
  QTextEdit* SolutionView() { return Dialog()->findChild<QTextEdit*>(); }

  void Press(QPushButton* button, const char* a, const char* b) {
    Type(window_.form->Edit1, a);
    Type(window_.form->Edit2, b);
    PressWithSpace(button);
  }

  // The size a line's text is drawn at.
  static qreal PointSize(const QTextBlock& line) {
    const QTextCharFormat format = line.begin().fragment().charFormat();
    return format.hasProperty(QTextFormat::FontPointSize) ? format.fontPointSize()
                                                          : line.document()->defaultFont().pointSizeF();
  }

  // Every line of `view`'s text as a screen reader asks for it, at each
  // line's start.
  static void ExpectReadLineByLine(QWidget* view, const QString& shown) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(view);
    QAccessibleTextInterface* text = iface->textInterface();
    QVERIFY(text);
    int offset = 0;
    for (const QString& line : shown.split('\n')) {
      if (line.isEmpty()) break;  // the steps' last line feed
      int start = 0, end = 0;
      QString read = text->textAtOffset(offset, QAccessible::LineBoundary, &start, &end);
      if (read.endsWith('\n')) read.chop(1);
      QCOMPARE(read, line);
      offset += static_cast<int>(line.size()) + 1;
    }
  }

 private slots:
  void initTestCase() { LoadWindowFonts(); }

  void init() { QVERIFY(window_.Open()); }
  void cleanup() { window_.Close(); }

  // F1 opens the learner's view, its identity's line larger than the rest;
  // "Подробно" shows the steps in the window's font, and F1 again the view.
  void f1ShowsTheLearnersViewAndDetailsAreOneClickAway() {
    Press(window_.form->Button4, "1.3", "1.3");
    QTest::keyClick(window_.form->Button4, Qt::Key_F1);
    QCOMPARE(Shown(), CliSolution(calc::FormulaKind::CubeOfDifference, "1.3", "1.3"));
    QVERIFY(Shown().startsWith(QString("Куб разности:  (A − B)³ = A³ − 3A²B + 3AB² − B³\nA = 1.3;  B = 1.3\n")));
    QVERIFY(Shown().contains("Проверка: (A − B)³ = (1.3 − 1.3)³ = 0³ = 0, а правая часть дала -2.16840434497101E-19."));
    QVERIFY(!Dialog()->isModal());
    QVERIFY(!Dialog()->detailed());
    QCOMPARE(Dialog()->windowTitle(), QString("Ход вычисления"));
    const QTextBlock identity = SolutionView()->document()->firstBlock();
    const qreal larger = PointSize(identity);
    for (QTextBlock line = identity.next(); line.isValid(); line = line.next()) {
      QVERIFY2(PointSize(line) * 1.2 < larger, qPrintable(line.text()));
    }
    QCOMPARE(Dialog()->detailsButton()->text(), QString("Подробно"));
    QTest::mouseClick(Dialog()->detailsButton(), Qt::LeftButton);
    QVERIFY(Dialog()->detailed());
    QCOMPARE(Shown(), CliSteps(calc::FormulaKind::CubeOfDifference, "1.3", "1.3"));
    QVERIFY(Shown().endsWith("Ответ: -2.16840434497101E-19\n"));
    QCOMPARE(Dialog()->findChild<QPlainTextEdit*>()->font(), window_.form->font());
    Dialog()->close();
    QTest::keyClick(window_.form->Edit3, Qt::Key_F1);
    QVERIFY(!Dialog()->detailed());
    QCOMPARE(Shown(), CliSolution(calc::FormulaKind::CubeOfDifference, "1.3", "1.3"));
  }

  // F1 opens the dialog on the seven formula buttons and the answer field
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
    auto* widget = window_.form->findChild<QWidget*>(control);
    widget->setFocus();
    QTest::keyClick(widget, Qt::Key_F1);
    QCOMPARE(window_.form->stepsDialog() != nullptr && window_.form->stepsDialog()->isVisible(), opens);
    QVERIFY(window_.form->isVisible());
  }

  // The answer field's menu keeps its editing actions and ends with the
  // dialog, which opens on the learner's view.
  void answerFieldMenuOpensTheLearnersView() {
    Press(window_.form->Button7, "3", "2");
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
    const QPoint inside = window_.form->Edit3->rect().center();
    QContextMenuEvent request(QContextMenuEvent::Mouse, inside, window_.form->Edit3->mapToGlobal(inside));
    QCoreApplication::sendEvent(window_.form->Edit3, &request);
    QCoreApplication::processEvents();
    QVERIFY2(seen.size() > 3, qPrintable(seen.join(" | ")));
    QCOMPARE(seen.last(), QString("Ход вычисления…"));
    QCOMPARE(Shown(), CliSolution(calc::FormulaKind::DifferenceOfCubes, "3", "2"));
  }

  // Every command since the start, newest first, a failure with its text
  // as the error box gives it; the open dialog follows each press in the
  // way it shows, and any earlier one can be chosen again.
  void keepsEveryCalculationNewestFirst() {
    QTest::keyClick(window_.form->Button1, Qt::Key_F1);
    QCOMPARE(Shown(), QString("Ещё ничего не вычислено: нажмите кнопку формулы."));
    Press(window_.form->Button7, "3", "2");
    QCOMPARE(Shown(), CliSolution(calc::FormulaKind::DifferenceOfCubes, "3", "2"));
    Press(window_.form->Button1, "x", "2");
    QCOMPARE(window_.errors.size(), 1);
    QCOMPARE(Shown(), QString("Квадрат суммы:  (A + B)² = A² + 2AB + B²\n'x' is not a valid floating point value."));
    QTest::mouseClick(Dialog()->detailsButton(), Qt::LeftButton);
    Press(window_.form->Button1, "1e126", "0");
    QVERIFY(Dialog()->detailed());
    QCOMPARE(Shown(), CliSteps(calc::FormulaKind::SquareOfSum, "1e126", "0"));
    QListWidget* list = Dialog()->calculationList();
    QCOMPARE(list->count(), 3);
    QCOMPARE(list->item(0)->text(), QString("Квадрат суммы: A = 1e126, B = 0 → 1E252"));
    QCOMPARE(list->item(1)->text(), QString("Квадрат суммы: A = x, B = 2 → ошибка"));
    QCOMPARE(list->item(2)->text(), QString("Разность кубов: A = 3, B = 2 → 19"));
    QCOMPARE(list->currentRow(), 0);
    list->setCurrentRow(2);
    QCOMPARE(Shown(), CliSteps(calc::FormulaKind::DifferenceOfCubes, "3", "2"));
    QTest::mouseClick(Dialog()->detailsButton(), Qt::LeftButton);
    QCOMPARE(Shown(), CliSolution(calc::FormulaKind::DifferenceOfCubes, "3", "2"));
    QCOMPARE(window_.errors.size(), 1);
  }

  // Following a press leaves the focus where it was, in the main window.
  void followingKeepsTheFocus() {
    Press(window_.form->Button7, "3", "2");
    QTest::keyClick(window_.form->Button7, Qt::Key_F1);
    window_.form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.form.get()));
    Press(window_.form->Button2, "3", "2");
    QCOMPARE(QApplication::focusWidget(), window_.form->Button2);
    QCOMPARE(Shown(), CliSolution(calc::FormulaKind::SquareOfDifference, "3", "2"));
  }

  // The view copies as plain UTF-8: superscripts, "·" and "−" as they are.
  void copiesAsPlainText() {
    Press(window_.form->Button3, "1.5", "2.5");
    QTest::keyClick(window_.form->Button3, Qt::Key_F1);
    SolutionView()->selectAll();
    SolutionView()->copy();
    QCOMPARE(QGuiApplication::clipboard()->text(), CliSolution(calc::FormulaKind::CubeOfSum, "1.5", "2.5"));
    QVERIFY(QGuiApplication::clipboard()->text().contains(QString("3A²B = 3 · 1.5² · 2.5 = 16.875")));
  }

  // The window keeps its fifteen controls; the dialog is a window of its own.
  void theWindowKeepsItsControls() {
    QTest::keyClick(window_.form->Button1, Qt::Key_F1);
    int controls = 0;
    for (QWidget* child : window_.form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (!child->isWindow()) ++controls;
    }
    QCOMPARE(controls, 15);
    QCOMPARE(window_.form->size(), QSize(377, 282));
  }

  // Each line of either text is one line for a screen reader, and the
  // view and the list are named.
  void aScreenReaderReadsItLineByLine() {
    Press(window_.form->Button7, "3", "2");
    QTest::keyClick(window_.form->Button7, Qt::Key_F1);
    SolutionView()->setLineWrapMode(QTextEdit::NoWrap);  // a wrapped line would read in parts
    QCOMPARE(QAccessible::queryAccessibleInterface(SolutionView())->text(QAccessible::Name), QString("Решение"));
    QCOMPARE(QAccessible::queryAccessibleInterface(Dialog()->calculationList())->text(QAccessible::Name),
             QString("Вычисления"));
    QVERIFY(QTest::qWaitForWindowActive(Dialog()));
    QCOMPARE(Dialog()->focusWidget(), SolutionView());
    ExpectReadLineByLine(SolutionView(), Shown());
    QTest::mouseClick(Dialog()->detailsButton(), Qt::LeftButton);
    auto* steps = Dialog()->findChild<QPlainTextEdit*>();
    steps->setLineWrapMode(QPlainTextEdit::NoWrap);
    QCOMPARE(QAccessible::queryAccessibleInterface(steps)->text(QAccessible::Name), QString("Ход вычисления"));
    ExpectReadLineByLine(steps, Shown());
  }
};

int main(int argc, char** argv) {
  FormulasApplication app(argc, argv);
  StepsDialogTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "steps_dialog_test.moc"
