// What assistive technology sees of the main window, through QAccessible.

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QTest>

#include "app/application.h"
#include "ui/tform1.h"
#include "ui/window_fonts.h"

class AccessibilityTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TForm1> form_;

  static QAccessibleInterface* Of(QWidget* widget) { return QAccessible::queryAccessibleInterface(widget); }

 private slots:
  void init() {
    LoadWindowFonts();
    form_ = std::make_unique<TForm1>(WindowFont(1.0));
    form_->show();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
  }
  void cleanup() { form_.reset(); }

  void namesAndRoles_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("role");
    QTest::newRow("Edit1") << "Edit1" << "Значение A" << int(QAccessible::EditableText);
    QTest::newRow("Edit2") << "Edit2" << "Значение B" << int(QAccessible::EditableText);
    QTest::newRow("Edit3") << "Edit3" << "Ответ" << int(QAccessible::EditableText);
    QTest::newRow("Button1") << "Button1" << "Квадрат суммы" << int(QAccessible::Button);
    QTest::newRow("Button2") << "Button2" << "Квадрат разности" << int(QAccessible::Button);
    QTest::newRow("Button3") << "Button3" << "Куб суммы" << int(QAccessible::Button);
    QTest::newRow("Button4") << "Button4" << "Куб разности" << int(QAccessible::Button);
    QTest::newRow("Button5") << "Button5" << "Разность квадратов" << int(QAccessible::Button);
    QTest::newRow("Button6") << "Button6" << "Сумма кубов" << int(QAccessible::Button);
    QTest::newRow("Button7") << "Button7" << "Разность кубов" << int(QAccessible::Button);
    QTest::newRow("BitBtn1") << "BitBtn1" << "Close" << int(QAccessible::Button);
    QTest::newRow("Label1") << "Label1" << "Значение A" << int(QAccessible::StaticText);
    QTest::newRow("Label2") << "Label2" << "Значение B" << int(QAccessible::StaticText);
    QTest::newRow("Label3") << "Label3" << "Введите значения переменных" << int(QAccessible::StaticText);
    QTest::newRow("Calendar1") << "Calendar1" << "Календарь" << int(QAccessible::Client);
  }

  void namesAndRoles() {
    QFETCH(QString, control);
    QFETCH(QString, name);
    QFETCH(int, role);
    QAccessibleInterface* iface = Of(form_->findChild<QWidget*>(control));
    QVERIFY(iface);
    QCOMPARE(iface->text(QAccessible::Name), name);
    QCOMPARE(int(iface->role()), role);
  }

  void windowIsNamedByItsCaption() {
    QCOMPARE(Of(form_.get())->text(QAccessible::Name), QString("Формулы сокращённого умножения"));
  }

  void fieldsAndCalendarAreDescribed() {
    QVERIFY(!Of(form_->Edit1)->text(QAccessible::Description).isEmpty());
    QVERIFY(!Of(form_->Edit2)->text(QAccessible::Description).isEmpty());
    QVERIFY(!Of(form_->Calendar1)->text(QAccessible::Description).isEmpty());
  }

  void answerFieldDescribesItsAnswerWithTheSentence() {
    form_->Edit1->setText("3");
    form_->Edit2->setText("2");
    form_->Button7->click();
    QCoreApplication::processEvents();
    QAccessibleInterface* answer = Of(form_->Edit3);
    QCOMPARE(answer->text(QAccessible::Description), QString("Разность кубов равна"));
    QCOMPARE(answer->text(QAccessible::Value), QString("19"));
    form_->Button5->click();  // the sentence with a leading blank reads without it
    QCoreApplication::processEvents();
    QCOMPARE(answer->text(QAccessible::Description), QString("Разность квадратов равна"));
  }

  void closeButtonAnnouncesItsAccessKey() {
    QAccessibleActionInterface* actions = Of(form_->BitBtn1)->actionInterface();
    QVERIFY(actions);
    const QStringList keys = actions->keyBindingsForAction(QAccessibleActionInterface::pressAction());
    QVERIFY2(keys.contains("Alt+C"), qPrintable(keys.join(", ")));
  }

  void everyControlButTheLabelsTakesTheKeyboardFocus() {
    for (QWidget* child : form_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      const bool label = qobject_cast<QLabel*>(child) != nullptr;
      QCOMPARE(child->focusPolicy() == Qt::NoFocus, label);
      if (!label) QVERIFY2(child->focusPolicy() & Qt::TabFocus, qPrintable(child->objectName()));
    }
  }
};

int main(int argc, char** argv) {
  FormulasApplication app(argc, argv);
  AccessibilityTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "accessibility_test.moc"
