// Ctrl+1 to Ctrl+7 run the seven formulas from anywhere in the window; each
// button's tooltip and accessible description give its identity, the
// tooltip its key, and a screen reader is told the key as the binding of
// the button's press.

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QTest>

#include "app/application.h"
#include "app/error_reporting.h"
#include "input.h"
#include "ui/tform1.h"
#include "ui/window_fonts.h"

class FormulaKeysTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TForm1> form_;

  QPushButton* ButtonOf(int n) { return form_->findChild<QPushButton*>(QString("Button%1").arg(n)); }

 private slots:
  void initTestCase() { LoadWindowFonts(); }

  void init() {
    qputenv("LC_ALL", "C.UTF-8");
    SetErrorPresenter([](const QString&, const QString&) { QFAIL("no error was expected"); });
    form_ = std::make_unique<TForm1>(WindowFont(1.0));
    form_->show();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
  }
  void cleanup() {
    form_.reset();
    SetErrorPresenter({});
  }

  // The identities as the formula catalogue writes them, the answers for
  // A = 3 and B = 2 from its examples, and where the focus is when the key
  // is pressed.
  void keysRunTheFormulas_data() {
    QTest::addColumn<int>("formula");
    QTest::addColumn<QString>("identity");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("focus");
    QTest::newRow("1") << 1 << "(A + B)² = A² + 2AB + B²" << "25" << "Edit1";
    QTest::newRow("2") << 2 << "(A − B)² = A² − 2AB + B²" << "1" << "Edit2";
    QTest::newRow("3") << 3 << "(A + B)³ = A³ + 3A²B + 3AB² + B³" << "125" << "Edit3";
    QTest::newRow("4") << 4 << "(A − B)³ = A³ − 3A²B + 3AB² − B³" << "1" << "Calendar1";
    QTest::newRow("5") << 5 << "A² − B² = (A − B)(A + B)" << "5" << "BitBtn1";
    QTest::newRow("6") << 6 << "A³ + B³ = (A + B)(A² − AB + B²)" << "35" << "Button1";
    QTest::newRow("7") << 7 << "A³ − B³ = (A − B)(A² + AB + B²)" << "19" << "Edit1";
  }

  void keysRunTheFormulas() {
    QFETCH(int, formula);
    QFETCH(QString, identity);
    QFETCH(QString, answer);
    QFETCH(QString, focus);
    Type(form_->Edit1, "3");
    Type(form_->Edit2, "2");
    QWidget* from = form_->findChild<QWidget*>(focus);
    from->setFocus();
    QTest::keyClick(from, static_cast<Qt::Key>(Qt::Key_0 + formula), Qt::ControlModifier);
    QTRY_COMPARE_WITH_TIMEOUT(form_->Edit3->text(), answer, 5000);
    QCOMPARE(form_->Edit1->text(), QString("3"));  // the key typed nothing
    QCOMPARE(QApplication::focusWidget(), from);

    QPushButton* button = ButtonOf(formula);
    const QString key = QString("Ctrl+%1").arg(formula);
    QCOMPARE(button->toolTip(), identity + "  (" + key + ")");
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(button);
    QCOMPARE(iface->text(QAccessible::Description), identity);
    QAccessibleActionInterface* actions = iface->actionInterface();
    QVERIFY(actions);
    QCOMPARE(actions->keyBindingsForAction(QAccessibleActionInterface::pressAction()), QStringList{key});
  }
};

int main(int argc, char** argv) {
  FormulasApplication app(argc, argv);
  FormulaKeysTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "formula_keys_test.moc"
