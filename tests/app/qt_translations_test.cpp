// Qt's own texts in the user's language, run once under ru_RU and once
// under en_US (FORMULAS_EXPECT says which): the fields' context menu and a
// button box's standard buttons from Debian's qtbase translation; the
// window's own texts Russian either way, and "Close" English.

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "app/application.h"
#include "app/qt_translations.h"
#include "ui/tform1.h"
#include "ui/window_fonts.h"

namespace {

bool Russian() { return qgetenv("FORMULAS_EXPECT") == "ru"; }

// A menu's entries as shown, without the access key's & and the shortcut.
QStringList Entries(QMenu& menu) {
  QStringList entries;
  for (const QAction* action : menu.actions()) {
    if (!action->isSeparator()) entries << action->text().remove('&').section('\t', 0, 0);
  }
  return entries;
}

}  // namespace

class QtTranslationsTest : public QObject {
  Q_OBJECT

 public:
  explicit QtTranslationsTest(bool loaded) : loaded_(loaded) {}

 private:
  bool loaded_;

 private slots:
  void loadedForRussianOnly() { QCOMPARE(loaded_, Russian()); }

  void fieldMenu() {
    QLineEdit field;
    std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
    // (Debian's Russian says "Отменить действие" for Undo.)
    const QStringList want = Russian() ? QStringList{"Отменить действие", "Вырезать", "Копировать", "Вставить"}
                                       : QStringList{"Undo", "Cut", "Copy", "Paste"};
    QStringList got;
    for (const QString& entry : Entries(*menu)) {
      if (want.contains(entry)) got << entry;
    }
    QVERIFY2(got == want, qPrintable(Entries(*menu).join(" / ")));
  }

  // Debian's Russian keeps "OK" as it is; "Cancel" shows that the standard
  // buttons are translated.
  void standardButtons() {
    QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QCOMPARE(box.button(QDialogButtonBox::Ok)->text().remove('&'), QString("OK"));
    QCOMPARE(box.button(QDialogButtonBox::Cancel)->text().remove('&'), Russian() ? QString("Отмена") : QString("Cancel"));
  }

  void windowTextsStayRussian() {
    LoadWindowFonts();
    TForm1 form(WindowFont(1.0));
    QCOMPARE(form.Button1->text(), QString("Квадрат суммы"));
    QCOMPARE(form.Label1->text(), QString("Значение A"));
    QCOMPARE(form.BitBtn1->text(), QString("&Close"));
    QCOMPARE(form.windowTitle(), QString("Формулы сокращённого умножения"));
  }
};

int main(int argc, char** argv) {
  FormulasApplication app(argc, argv);
  QtTranslationsTest test(LoadQtTranslations(app));
  return QTest::qExec(&test, argc, argv);
}
#include "qt_translations_test.moc"
