// The main window on the offscreen platform: layout, keyboard, the seven
// buttons, failures, and the painted sentence.

#include <QColorSpace>
#include <QScreen>
#include <QProcess>
#include <QStyle>
#include <cmath>
#include <QSignalSpy>
#include <QTest>

#include "input.h"
#include "support/designed_layout.h"
#include "support/window_fixture.h"
#include "app/application.h"
#include "app/error_reporting.h"
#include "app/title.h"
#include "calc/formula_table.h"
#include "ui/system_colours.h"
#include "ui/tform1.h"
#include "ui/window_fonts.h"

class TForm1Test : public QObject {
  Q_OBJECT

 private:
  WindowFixture window_;

  QWidget* Control(const QString& name) { return window_.form->findChild<QWidget*>(name); }

  // Clicks a formula button and lets what it leaves queued (a failure's
  // report) run.
  void Press(QPushButton* button) {
    QTest::mouseClick(button, Qt::LeftButton);
    QCoreApplication::processEvents();
  }

  // The C library's locale for the program's regional settings, from the
  // locales compiled into the build tree.
  static void UseLocale(const char* name) {
    qputenv("LOCPATH", FORMULAS_TEST_LOCALE_DIR);
    qputenv("LC_ALL", name);
  }

  // A picture's pixels. The file's sRGB tag is dropped: the program's
  // compiled-in pixels carry none (Qt takes untagged pixels as sRGB), and
  // QImage's == compares the tags too.
  static QImage SourceImage(const char* path) {
    QImage image(QString(FORMULAS_SOURCE_DIR "/") + path);
    [&] { QVERIFY2(!image.isNull(), path); }();
    image.setColorSpace(QColorSpace());
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  }

  static QImage Picture(const QIcon& icon, int size) {
    return icon.pixmap(QSize(size, size)).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
  }

  // The colour of the window at a client point, as painted now.
  QColor PixelAt(QPoint p) { return window_.form->grab().toImage().pixelColor(p); }

  // The window as it stands on the screen: what its repaints have left
  // there, not a fresh painting of the whole window as grab() makes.
  QImage OnScreen() {
    return window_.form->screen()->grabWindow(window_.form->winId()).toImage().convertToFormat(QImage::Format_RGB32);
  }

  // Whether any pixel of a row band differs from `ground`.
  static bool Inked(const QImage& image, const QRect& band, const QColor& ground) {
    for (int x = band.left(); x <= band.right(); ++x) {
      for (int y = band.top(); y <= band.bottom(); ++y) {
        if (image.pixelColor(x, y) != ground) return true;
      }
    }
    return false;
  }

 private slots:
  void initTestCase() { LoadWindowFonts(); }

  void init() { QVERIFY(window_.Open()); }
  void cleanup() { window_.Close(); }

  void startsWithEmptyFieldsAndTheInvitation() {
    QCOMPARE(window_.form->Edit1->text(), QString());
    QCOMPARE(window_.form->Edit2->text(), QString());
    QCOMPARE(window_.form->Edit3->text(), QString(14, ' ') + "ОТВЕТ");
    QCOMPARE(QApplication::focusWidget(), window_.form->Edit1);
    QCOMPARE(window_.form->windowTitle(), QString("Формулы сокращённого умножения"));
    QCOMPARE(window_.form->Label3->text(), QString(33, ' ') + "Введите значения переменных" + QString(40, ' '));
    QCOMPARE(window_.form->BitBtn1->text(), QString("&Close"));
    QCOMPARE(window_.form->Calendar1->selectedDate(), QDate::currentDate());
  }

  // The buttons as the window shows them: one for each formula of the
  // table, top to bottom, with its caption, and no more.
  void eachButtonShowsItsFormulasCaption() {
    for (const calc::Formula& formula : calc::kFormulas) {
      const auto* button = window_.form->findChild<QPushButton*>(QString("Button%1").arg(formula.number));
      QVERIFY2(button, qPrintable(QString("Button%1").arg(formula.number)));
      const auto caption = QString::fromUtf8(formula.caption.data(), static_cast<qsizetype>(formula.caption.size()));
      QCOMPARE(button->text(), caption);
    }
    QVERIFY(!window_.form->findChild<QPushButton*>(QString("Button%1").arg(calc::kFormulaCount + 1)));
  }

  // The icons by their pictures, compared with the files in the source tree
  // (not with the resources, which would match even when both are missing).
  void iconsAreTheirPictures() {
    // The launcher's sizes come as soon as the window has been painted.
    QCoreApplication::processEvents();
    QCOMPARE(window_.form->windowIcon().availableSizes(),
             QList<QSize>({{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}, {128, 128}, {256, 256}}));
    const QImage close = SourceImage("ui/icons/close-16.png");
    QCOMPARE(Picture(window_.form->BitBtn1->icon(), 16), close);
    const QImage window = SourceImage("ui/icons/window-32.png");
    QCOMPARE(Picture(window_.form->windowIcon(), 32), window);
    const QImage application = SourceImage("app/icons/formulas-32.png");
    QCOMPARE(Picture(QApplication::windowIcon(), 32), application);
    QVERIFY(window != application);  // two different pictures
    // Every size the window's icon has is its own picture, as the window
    // publishes it; a size between two is the larger scaled down, as Qt's
    // own icons give it, and a disabled one is greyed by the style.
    const QIcon icon = window_.form->windowIcon();
    for (const int size : {16, 24, 48, 64, 128, 256}) {
      const QImage picture = SourceImage(qPrintable(QString("app/icons/formulas-%1.png").arg(size)));
      QCOMPARE(Picture(icon, size), picture);
    }
    QCOMPARE(icon.actualSize(QSize(40, 40)), QSize(40, 40));
    QCOMPARE(Picture(icon, 40), SourceImage("app/icons/formulas-48.png").scaled(40, 40, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    QCOMPARE(icon.actualSize(QSize(512, 512)), QSize(256, 256));
    QVERIFY(icon.pixmap(QSize(32, 32), QIcon::Disabled).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied) != window);
    // And the button draws its glyph.
    const QImage with_glyph = window_.form->BitBtn1->grab().toImage();
    const QIcon glyph = window_.form->BitBtn1->icon();
    window_.form->BitBtn1->setIcon(QIcon());
    const QImage without = window_.form->BitBtn1->grab().toImage();
    window_.form->BitBtn1->setIcon(glyph);
    QVERIFY(with_glyph != without);
  }

  // Before it is first shown the window has its own icon for its title bar,
  // and nothing else yet. Shown but never painted (here: its updates
  // held back), it still publishes the launcher's sizes.
  void publishesTheLauncherIconsWhenNeverPainted() {
    TForm1 form(WindowFont(1.0));
    QCOMPARE(form.windowIcon().availableSizes(), QList<QSize>({{32, 32}}));
    QCOMPARE(Picture(form.windowIcon(), 32), SourceImage("ui/icons/window-32.png"));
    form.setUpdatesEnabled(false);
    form.show();
    QCOMPARE(form.windowIcon().availableSizes().size(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(form.windowIcon().availableSizes().size(), 7, 2000);
  }

  // A light and a dark scheme, the dark one with light tooltips: every text
  // the window draws keeps 4.5:1 against what it stands on, the painted
  // sentence measured in its pixels.
  void textKeepsItsContrastInEveryScheme_data() {
    QTest::addColumn<QPalette>("scheme");
    QTest::newRow("light") << QApplication::style()->standardPalette();
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(53, 53, 53));
    dark.setColor(QPalette::WindowText, QColor(240, 240, 240));
    dark.setColor(QPalette::Base, QColor(42, 42, 42));
    dark.setColor(QPalette::Text, QColor(240, 240, 240));
    dark.setColor(QPalette::Button, QColor(53, 53, 53));
    dark.setColor(QPalette::ButtonText, QColor(240, 240, 240));
    dark.setColor(QPalette::Highlight, QColor(21, 83, 158));
    dark.setColor(QPalette::HighlightedText, QColor(255, 255, 255));
    dark.setColor(QPalette::ToolTipBase, QColor(255, 255, 220));
    dark.setColor(QPalette::ToolTipText, QColor(0, 0, 0));
    QTest::newRow("dark, light tooltips") << dark;
    dark.setColor(QPalette::ToolTipBase, QColor(30, 30, 30));
    dark.setColor(QPalette::ToolTipText, QColor(230, 230, 230));
    QTest::newRow("dark") << dark;
  }

  void textKeepsItsContrastInEveryScheme() {
    QFETCH(QPalette, scheme);
    const QPalette before = QApplication::palette();
    QApplication::setPalette(scheme);
    TForm1 form(WindowFont(1.0));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto contrast = [](QWidget* w, QPalette::ColorRole text, QPalette::ColorRole back) {
      return ContrastRatio(w->palette().color(text), w->palette().color(back));
    };
    QVERIFY(contrast(&form, QPalette::WindowText, QPalette::Window) >= 4.5);
    QVERIFY(contrast(form.Label1, QPalette::WindowText, QPalette::Window) >= 4.5);
    QVERIFY(contrast(form.Label2, QPalette::WindowText, QPalette::Window) >= 4.5);
    QVERIFY(contrast(form.Label3, QPalette::WindowText, QPalette::Window) >= 4.5);
    QVERIFY(contrast(form.Edit1, QPalette::Text, QPalette::Base) >= 4.5);
    // The sentence as painted: its most distinct pixel against the window.
    form.Edit1->setText("3");
    form.Edit2->setText("2");
    form.Button2->click();
    QCoreApplication::processEvents();
    const QImage image = form.grab().toImage();
    const QColor ground = image.pixelColor(10, 275);
    double best = 1;
    for (int x = 20; x < 150; ++x) {
      for (int y = 270; y < 282; ++y) best = std::max(best, ContrastRatio(image.pixelColor(x, y), ground));
    }
    QVERIFY2(best >= 4.5, qPrintable(QString::number(best)));
    QApplication::setPalette(before);
  }

  void followsTheSchemeWhenItChanges() {
    const QPalette before = QApplication::palette();
    QPalette other = before;
    other.setColor(QPalette::Window, QColor(30, 60, 90));
    other.setColor(QPalette::WindowText, QColor(250, 250, 250));
    QApplication::setPalette(other);
    QCoreApplication::processEvents();
    const QColor window = window_.form->palette().color(QPalette::Window);
    QApplication::setPalette(before);
    QCOMPARE(window, ColourOf(SystemColour::ActiveBorder, other));
    QVERIFY(window != ColourOf(SystemColour::ActiveBorder, before));
  }

  void geometry_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("rect");
    QTest::newRow("Label3") << "Label3" << QRect(0, 0, 377, 13);
    for (const DesignedControl& c : kDesignedLayout) {
      QTest::newRow(c.name) << c.name << QRect(c.left, c.top, c.width, c.height);
    }
  }

  void geometry() {
    QFETCH(QString, name);
    QFETCH(QRect, rect);
    QCOMPARE(Control(name)->geometry(), rect);
  }

  void fitsItsControlsAndKeepsItsSize() {
    QCOMPARE(window_.form->size(), QSize(377, 282));
    QCOMPARE(window_.form->minimumSize(), window_.form->maximumSize());
    window_.form->resize(500, 400);
    QCOMPARE(window_.form->size(), QSize(377, 282));
    // The labels sit under their fields, left edges kept, sized to their text.
    QCOMPARE(window_.form->Label1->pos(), QPoint(32, 40));
    QCOMPARE(window_.form->Label2->pos(), QPoint(272, 40));
    QCOMPARE(window_.form->Label1->height(), 13);
  }

  void stacksControlsInCreationOrder() {
    QStringList names;
    for (QObject* child : window_.form->children()) {
      if (child->isWidgetType()) names << child->objectName();
    }
    QCOMPARE(names, QStringList({"Label1", "Label2", "Label3", "Edit1", "Edit2", "Button1", "Edit3",
                                 "Button2", "Button3", "Button4", "Button5", "Button6", "Button7",
                                 "BitBtn1", "Calendar1"}));
  }

  void tabWrapsRoundBothWays() {
    const QStringList order = {"Edit1",   "Edit2",   "Button1", "Edit3",   "Button2", "Button3",
                               "Button4", "Button5", "Button6", "Button7", "BitBtn1", "Calendar1"};
    for (int i = 1; i <= order.size(); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget()->objectName(), order[i % order.size()]);
    }
    QCOMPARE(QApplication::focusWidget(), window_.form->Edit1);
    QTest::keyClick(window_.form->Edit1, Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), window_.form->Calendar1);
  }

  void arrowKeysOnAButtonMoveAlongTheTabOrder_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("to");
    QTest::newRow("right") << "Button1" << int(Qt::Key_Right) << "Edit3";
    QTest::newRow("down") << "Button2" << int(Qt::Key_Down) << "Button3";
    QTest::newRow("left") << "Button1" << int(Qt::Key_Left) << "Edit2";
    QTest::newRow("up") << "Button2" << int(Qt::Key_Up) << "Edit3";
    QTest::newRow("wraps") << "BitBtn1" << int(Qt::Key_Down) << "Calendar1";
  }

  void arrowKeysOnAButtonMoveAlongTheTabOrder() {
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(QString, to);
    Control(from)->setFocus();
    QTest::keyClick(Control(from), Qt::Key(key));
    QCOMPARE(QApplication::focusWidget()->objectName(), to);
  }

  void buttons_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("sentence");
    QTest::newRow("1") << "Button1" << "25" << "Квадрат суммы двух чисел равен";
    QTest::newRow("2") << "Button2" << "1" << "Квадрат разности двух чисел равен";
    QTest::newRow("3") << "Button3" << "125" << "Куб суммы двух чисел равен";
    QTest::newRow("4") << "Button4" << "1" << "Куб разности двух чисел равен";
    QTest::newRow("5") << "Button5" << "5" << " Разность квадратов равна";
    QTest::newRow("6") << "Button6" << "35" << "Сумма кубов равна";
    QTest::newRow("7") << "Button7" << "19" << "Разность кубов равна";
  }

  void buttons() {
    QFETCH(QString, button);
    QFETCH(QString, answer);
    QFETCH(QString, sentence);
    Type(window_.form->Edit1, "3");
    Type(window_.form->Edit2, "2");
    Press(qobject_cast<QPushButton*>(Control(button)));
    QCOMPARE(window_.form->Edit3->text(), answer);
    QCOMPARE(window_.form->sentence(), sentence);
    QVERIFY(window_.errors.isEmpty());
    // The sentence stands wholly to the left of the answer field.
    const int width = QFontMetrics(window_.form->font()).horizontalAdvance(sentence);
    QVERIFY2(20 + width <= window_.form->Edit3->x(), qPrintable(QString::number(20 + width)));
  }

  void spaceAndEnterPressTheFocusedButton() {
    Type(window_.form->Edit1, "3");
    Type(window_.form->Edit2, "2");
    window_.form->Button7->setFocus();
    QTest::keyClick(window_.form->Button7, Qt::Key_Space);
    QCoreApplication::processEvents();
    QCOMPARE(window_.form->Edit3->text(), QString("19"));
    window_.form->Button1->setFocus();
    QTest::keyClick(window_.form->Button1, Qt::Key_Return);
    QCoreApplication::processEvents();
    QCOMPARE(window_.form->Edit3->text(), QString("25"));
  }

  void enterInAFieldOrTheCalendarPressesNothing() {
    Type(window_.form->Edit1, "3");
    Type(window_.form->Edit2, "2");
    QTest::keyClick(window_.form->Edit2, Qt::Key_Return);
    window_.form->Calendar1->setFocus();
    QTest::keyClick(window_.form->Calendar1, Qt::Key_Enter);
    QTest::keyClick(window_.form->Calendar1, Qt::Key_Escape);
    QCoreApplication::processEvents();
    QCOMPARE(window_.form->Edit3->text(), QString(14, ' ') + "ОТВЕТ");
    QVERIFY(window_.form->isVisible());
  }

  void escapeDoesNotClose() {
    window_.form->Button1->setFocus();
    QTest::keyClick(window_.form->Button1, Qt::Key_Escape);
    QVERIFY(window_.form->isVisible());
  }

  void closeKeys_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("closes");
    QTest::newRow("Alt+C in a field") << "Edit1" << int(Qt::AltModifier) << true;
    QTest::newRow("Alt+Shift+C in a field") << "Edit2" << int(Qt::AltModifier | Qt::ShiftModifier) << true;
    QTest::newRow("Alt+Shift+C in the answer field") << "Edit3" << int(Qt::AltModifier | Qt::ShiftModifier) << true;
    QTest::newRow("Alt+Shift+C on a button") << "Button5" << int(Qt::AltModifier | Qt::ShiftModifier) << true;
    QTest::newRow("Alt+Shift+C on the calendar") << "Calendar1" << int(Qt::AltModifier | Qt::ShiftModifier) << true;
    QTest::newRow("c on a button") << "Button3" << int(Qt::NoModifier) << true;
    QTest::newRow("C on the calendar") << "Calendar1" << int(Qt::ShiftModifier) << true;
    QTest::newRow("c in a field types") << "Edit1" << int(Qt::NoModifier) << false;
    QTest::newRow("c in the answer field types") << "Edit3" << int(Qt::NoModifier) << false;
  }

  void closeKeys() {
    QFETCH(QString, focus);
    QFETCH(int, modifiers);
    QFETCH(bool, closes);
    QWidget* target = Control(focus);
    target->setFocus();
    // Through the window, as the system delivers keys, so shortcuts apply.
    QTest::keyClick(window_.form->windowHandle(), Qt::Key_C, Qt::KeyboardModifiers(modifiers));
    // An access key presses its button with the short animation of a click.
    if (closes) QTRY_VERIFY(!window_.form->isVisible());
    QTest::qWait(150);
    QCOMPARE(window_.form->isVisible(), !closes);
    if (!closes) QVERIFY(qobject_cast<QLineEdit*>(target)->text().endsWith('c'));
  }

  void aFieldTypesNothingWithAlt() {
    for (QLineEdit* edit : {window_.form->Edit1, window_.form->Edit2, window_.form->Edit3}) {
      edit->setFocus();
      const QString before = edit->text();
      for (Qt::Key key : {Qt::Key_X, Qt::Key_5, Qt::Key_E}) {
        QTest::keyClick(window_.form->windowHandle(), key, Qt::AltModifier);
        QTest::keyClick(window_.form->windowHandle(), key, Qt::AltModifier | Qt::ShiftModifier);
      }
      QCOMPARE(edit->text(), before);
      QVERIFY(window_.form->isVisible());
    }
  }

  void enterOnTheCloseButtonCloses() {
    window_.form->BitBtn1->setFocus();
    QTest::keyClick(window_.form->BitBtn1, Qt::Key_Return);
    QVERIFY(!window_.form->isVisible());
  }

  void failures_data() {
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("shown");
    QTest::newRow("empty A") << "" << "2" << "'' is not a valid floating point value.";
    QTest::newRow("A with a comma") << "1,5" << "2" << "'1,5' is not a valid floating point value.";
    QTest::newRow("both invalid") << "x" << "y" << "'x' is not a valid floating point value.";
    QTest::newRow("B invalid") << "3" << " 2 2 " << "' 2 2 ' is not a valid floating point value.";
    QTest::newRow("A overflow") << "1e400" << "2" << "Floating point overflow.";
    QTest::newRow("result overflow") << "1e200" << "1e200" << "Floating point overflow.";
  }

  void failures() {
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(QString, shown);
    Type(window_.form->Edit1, "3");
    Type(window_.form->Edit2, "2");
    Press(window_.form->Button7);
    Type(window_.form->Edit1, a);
    Type(window_.form->Edit2, b);
    // Reported from the event loop once the click is over, not thrown
    // through the button's own click handling (which would lose clicked()).
    qsizetype errors_at_click = -1;
    const auto clicked = connect(window_.form->Button1, &QPushButton::clicked, window_.form.get(),
                                 [&] { errors_at_click = window_.errors.size(); });
    Press(window_.form->Button1);
    disconnect(clicked);
    QCOMPARE(errors_at_click, 0);
    QCOMPARE(window_.errors.size(), 1);
    QCOMPARE(window_.errors[0].caption, ApplicationTitle());
    QCOMPARE(window_.errors[0].text, shown);
    // The answer and the sentence stay as they were, and the window goes on.
    QCOMPARE(window_.form->Edit3->text(), QString("19"));
    QCOMPARE(window_.form->sentence(), QString("Разность кубов равна"));
    Type(window_.form->Edit1, "3");
    Type(window_.form->Edit2, "2");
    Press(window_.form->Button1);
    QCOMPARE(window_.form->Edit3->text(), QString("25"));
  }

  void readsTheSeparatorAgainWhenTheLocaleChanges() {
    UseLocale("de_DE.UTF-8");
    QEvent change(QEvent::LocaleChange);
    QCoreApplication::sendEvent(window_.form.get(), &change);
    Type(window_.form->Edit1, "0,5");
    Type(window_.form->Edit2, "0");
    Press(window_.form->Button1);
    QCOMPARE(window_.form->Edit3->text(), QString("0,25"));
    UseLocale("C.UTF-8");
    QCoreApplication::sendEvent(window_.form.get(), &change);
    Press(window_.form->Button1);
    QCOMPARE(window_.errors.value(0).text, QString("'0,5' is not a valid floating point value."));
  }

  // The window and formulas-cli take the separator from the same place:
  // in each locale, 1.3 cubed (typed as 13e-1) reads the same in both.
  void agreesWithTheCommandLineOnTheSeparator_data() {
    QTest::addColumn<QString>("locale");
    for (const char* l : {"C", "C.UTF-8", "de_DE.UTF-8", "ps_AF.UTF-8", "fa_IR.UTF-8", "ar_SA.UTF-8", "ar_EG.UTF-8",
                          "ru_RU.UTF-8", "ru_UA.UTF-8" /* not compiled: C */}) {
      QTest::newRow(l) << QString(l);
    }
  }

  void agreesWithTheCommandLineOnTheSeparator() {
    QFETCH(QString, locale);
    UseLocale(locale.toUtf8().constData());
    QEvent change(QEvent::LocaleChange);
    QCoreApplication::sendEvent(window_.form.get(), &change);
    Type(window_.form->Edit1, "13e-1");
    Type(window_.form->Edit2, "0");
    Press(window_.form->Button3);
    const QString window = window_.form->Edit3->text();
    QProcess cli;
    cli.start(FORMULAS_CLI_PATH, {"3", "13e-1", "0"});  // inherits LC_ALL and LOCPATH
    QVERIFY(cli.waitForFinished(10000));
    const QString command_line = QString::fromUtf8(cli.readAllStandardOutput()).trimmed();
    UseLocale("C.UTF-8");
    QCoreApplication::sendEvent(window_.form.get(), &change);
    QCOMPARE(window, command_line);
    QVERIFY2(window.startsWith("2") && window.endsWith("197") && window.size() >= 5, qPrintable(window));
  }

  void keepsTheSentenceAcrossRepaintsAndReplacesItWhole() {
    const QColor window = window_.form->palette().color(QPalette::Window);
    Type(window_.form->Edit1, "3");
    Type(window_.form->Edit2, "2");
    Press(window_.form->Button2);  // the longest sentence
    const int long_end = 20 + QFontMetrics(window_.form->font()).horizontalAdvance(window_.form->sentence());
    auto inked = [&](int from, int to) {
      const QImage image = window_.form->grab().toImage();
      for (int x = from; x < to; ++x) {
        for (int y = 270; y < 282; ++y) {
          if (image.pixelColor(x, y) != window) return true;
        }
      }
      return false;
    };
    QVERIFY(inked(20, long_end));
    window_.form->hide();
    window_.form->show();
    window_.form->repaint();
    QVERIFY(inked(20, long_end));  // a repaint shows it again
    Press(window_.form->Button3);  // a shorter sentence
    const int short_end = 20 + QFontMetrics(window_.form->font()).horizontalAdvance(window_.form->sentence());
    QVERIFY(short_end < long_end);
    QVERIFY(inked(20, short_end));
    QVERIFY(!inked(short_end + 1, long_end));  // nothing of the longer one is left
    QCOMPARE(PixelAt(QPoint(10, 275)), window);
  }

  // What a press repaints reaches the screen: the answer each time, the
  // sentence whole when it changes (its last letters too), nothing of a
  // longer sentence left behind, and the sentence kept when only the
  // answer changes or a button beside it is repainted.
  void repaintsWhatChangedOnTheScreen() {
    const QColor window = window_.form->palette().color(QPalette::Window);
    const QFontMetrics metrics(window_.form->font());
    auto sentence_end = [&] { return 20 + metrics.horizontalAdvance(window_.form->sentence()); };
    auto answer = [&] { return window_.form->Edit3->grab().toImage(); };
    Type(window_.form->Edit1, "3");
    Type(window_.form->Edit2, "2");
    Press(window_.form->Button2);  // the longest sentence
    QCoreApplication::processEvents();
    const int long_end = sentence_end();
    QImage screen = OnScreen();
    QVERIFY(Inked(screen, QRect(20, 270, 8, 12), window));
    QVERIFY(Inked(screen, QRect(long_end - 6, 270, 6, 12), window));
    QCOMPARE(screen.copy(window_.form->Edit3->geometry()), answer().convertToFormat(QImage::Format_RGB32));

    Type(window_.form->Edit2, "5");  // the same formula, a new answer
    Press(window_.form->Button2);
    QCoreApplication::processEvents();
    QCOMPARE(window_.form->Edit3->text(), QString("4"));
    screen = OnScreen();
    QCOMPARE(screen.copy(window_.form->Edit3->geometry()), answer().convertToFormat(QImage::Format_RGB32));
    QVERIFY(Inked(screen, QRect(long_end - 6, 270, 6, 12), window));

    window_.form->Button4->repaint();
    QVERIFY(Inked(OnScreen(), QRect(long_end - 6, 270, 6, 12), window));

    Press(window_.form->Button3);  // a shorter sentence
    QCoreApplication::processEvents();
    const int short_end = sentence_end();
    QVERIFY(short_end + 8 < long_end);
    screen = OnScreen();
    QVERIFY(Inked(screen, QRect(short_end - 6, 270, 6, 12), window));
    QVERIFY(!Inked(screen, QRect(short_end + 1, 270, long_end - short_end - 1, 12), window));
  }

  // A press's answer and sentence are on the screen together by the time
  // its handler returns, before the event loop runs again (the steps kept
  // and the screen reader told come after).
  void showsTheAnswerAndSentenceTogetherOncePressed() {
    const QColor window = window_.form->palette().color(QPalette::Window);
    const QFontMetrics metrics(window_.form->font());
    Type(window_.form->Edit1, "3");
    Type(window_.form->Edit2, "2");
    Press(window_.form->Button3);  // a short sentence, "Куб суммы двух чисел равен"
    QCOMPARE(window_.form->Edit3->text(), QString("125"));
    const int short_end = 20 + metrics.horizontalAdvance(window_.form->sentence());
    window_.form->Button2Click();  // a longer one, and another answer; no event handled since
    QCOMPARE(window_.form->Edit3->text(), QString("1"));
    const int long_end = 20 + metrics.horizontalAdvance(window_.form->sentence());
    QVERIFY(short_end + 8 < long_end);
    const QImage screen = OnScreen();
    QCOMPARE(screen.copy(window_.form->Edit3->geometry()),
             window_.form->Edit3->grab().toImage().convertToFormat(QImage::Format_RGB32));
    QVERIFY(Inked(screen, QRect(long_end - 6, 270, 6, 12), window));
  }

  // A press's answer is on the screen by the time its button has been drawn
  // up again (released() comes just after that repaint), from the mouse and
  // from the space bar alike: not a frame after the button.
  void showsTheAnswerBeforeTheButtonComesUp_data() {
    QTest::addColumn<bool>("keyboard");
    QTest::newRow("mouse") << false;
    QTest::newRow("space bar") << true;
  }

  void showsTheAnswerBeforeTheButtonComesUp() {
    QFETCH(bool, keyboard);
    QLineEdit* answer = window_.form->Edit3;
    Type(window_.form->Edit1, "3");
    Type(window_.form->Edit2, "2");
    QPushButton* button = window_.form->Button6;
    QString text;
    QImage shown, drawn;
    connect(button, &QPushButton::released, window_.form.get(), [&] {
      text = answer->text();
      shown = OnScreen().copy(answer->geometry());
      drawn = answer->grab().toImage().convertToFormat(QImage::Format_RGB32);
    });
    if (keyboard) {
      button->setFocus();
      QTest::keyClick(button, Qt::Key_Space);
    } else {
      QTest::mouseClick(button, Qt::LeftButton);
    }
    QCOMPARE(text, QString("35"));
    QCOMPARE(shown, drawn);
  }

  // The fields' text cursor comes once the window has been painted.
  void givesTheFieldsTheirTextCursorOncePainted() {
    TForm1 form(WindowFont(1.0));
    for (QLineEdit* field : {form.Edit1, form.Edit2, form.Edit3}) QCOMPARE(field->cursor().shape(), Qt::ArrowCursor);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTRY_COMPARE(form.Edit3->cursor().shape(), Qt::IBeamCursor);
    QCOMPARE(form.Edit1->cursor().shape(), Qt::IBeamCursor);
    QCOMPARE(form.Edit2->cursor().shape(), Qt::IBeamCursor);
  }
};

int main(int argc, char** argv) {
  FormulasApplication app(argc, argv);
  TForm1Test test;
  return QTest::qExec(&test, argc, argv);
}

#include "tform1_test.moc"
