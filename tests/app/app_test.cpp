/*
 * Tests the application's shell: the title taken from the executable's path, the choice and
 * loading of a platform plugin, the way from a throwing event handler to the error presenter, and
 * the error box's text and size. Qt Test calls the private slots in turn, and a slot ending in
 * _data fills the rows for the test of the same name. The presenter and the environment belong to
 * the whole process, so tests that change them put them back before a later check can return
 * early.
 */
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QLibraryInfo>
#include <QScreen>
#include <QTest>
#include <QTextLayout>
#include <memory>

#include "app/application.h"
#include "app/error_box.h"
#include "app/error_reporting.h"
#include "app/platform_preload.h"
#include "app/title.h"
#include "calc/failure.h"

namespace {

// Throws from its event handler, as a failing command does.
class Thrower : public QObject {
 public:
  // Two posted types give two kinds of exception, calc::Failure and a plain std::runtime_error;
  // other events take the usual path.
  bool event(QEvent* event) override {
    if (event->type() == QEvent::User) throw calc::Failure("Floating point overflow");
    if (event->type() == QEvent::User + 1) throw std::runtime_error("Done.");
    return QObject::event(event);
  }
};

// The environment of a row: "NAME=value" for each variable set.
EnvironmentLookup Environment(const QStringList& settings) {
  // The lookup returned outlives this function and hands out pointers into the table, so it shares
  // ownership; a pointer stays good while a copy of the lookup lives.
  auto values = std::make_shared<QHash<QByteArray, QByteArray>>();
  for (const QString& setting : settings) {
    // "DISPLAY=" becomes a variable set to an empty text, which the lookup tells apart from an
    // unset one, answered with nullptr.
    const qsizetype equals = setting.indexOf('=');
    values->insert(setting.left(equals).toUtf8(), setting.mid(equals + 1).toUtf8());
  }
  return [values](const char* name) -> const char* {
    const auto found = values->constFind(QByteArray(name));
    return found == values->constEnd() ? nullptr : found->constData();
  };
}

// Whether this process has mapped a library whose path ends so.
bool Mapped(const QByteArray& ending) {
  QFile maps("/proc/self/maps");
  if (!maps.open(QIODevice::ReadOnly)) return false;
  // On Linux a line of the map ends in the mapped file's path, so comparing line ends finds the
  // library wherever it is installed.
  for (const QByteArray& line : maps.readAll().split('\n')) {
    if (line.endsWith(ending)) return true;
  }
  return false;
}

}  // namespace

class AppTest : public QObject {
  Q_OBJECT

 private slots:
  void title_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::newRow("plain") << "/usr/bin/formulas" << "formulas";
    QTest::newRow("capitals lowered after the first") << "/opt/ALGEBRA.EXE" << "Algebra";
    QTest::newRow("cut at the first full stop") << "/home/u/my.calc.exe" << "my";
    QTest::newRow("no folder") << "Formulas" << "Formulas";
    QTest::newRow("Cyrillic") << "/x/ФОРМУЛЫ" << "Формулы";
    // The folder has to be left out of the search for a full stop, or this path would be cut
    // inside "a.b".
    QTest::newRow("dot in a folder") << "/a.b/Calc" << "Calc";
    QTest::newRow("starts with a dot") << "/x/.hidden" << "";
  }

  void title() {
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(TitleFromPath(path), title);
  }

  void titleComesFromTheRunningExecutable() {
    QCOMPARE(ApplicationTitle(), QString("app_test"));
    // Qt's display name stays unset (it falls back to the application name),
    // or Qt would append it to every caption on X11.
    QCOMPARE(QGuiApplication::applicationDisplayName(), QString("formulas"));
  }

  // The rows together describe when the plugin is expected: DISPLAY is not empty, neither plugin
  // path is set, and the platform is either xcb by name, with or without arguments after a colon,
  // or left open with no sign of Wayland. A named xcb outweighs the Wayland variables, while a
  // longer name or a list does not count as xcb.
  void platformPluginToPreload_data() {
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<bool>("preloaded");
    QTest::newRow("an X display") << QStringList{"DISPLAY=:0"} << true;
    QTest::newRow("in an X11 session") << QStringList{"DISPLAY=:0", "XDG_SESSION_TYPE=x11"} << true;
    QTest::newRow("xcb named") << QStringList{"DISPLAY=:0", "QT_QPA_PLATFORM=xcb"} << true;
    QTest::newRow("xcb with arguments") << QStringList{"QT_QPA_PLATFORM=xcb:nograb", "DISPLAY=:0"} << true;
    QTest::newRow("xcb named in a Wayland session")
        << QStringList{"QT_QPA_PLATFORM=xcb", "DISPLAY=:0", "WAYLAND_DISPLAY=wayland-0", "XDG_SESSION_TYPE=wayland"}
        << true;
    QTest::newRow("an empty platform is Qt's own choice") << QStringList{"QT_QPA_PLATFORM=", "DISPLAY=:0"} << true;
    QTest::newRow("another platform") << QStringList{"DISPLAY=:0", "QT_QPA_PLATFORM=offscreen"} << false;
    QTest::newRow("a platform whose name begins xcb") << QStringList{"DISPLAY=:0", "QT_QPA_PLATFORM=xcbx"} << false;
    QTest::newRow("a list of platforms") << QStringList{"DISPLAY=:0", "QT_QPA_PLATFORM=wayland;xcb"} << false;
    QTest::newRow("a Wayland display") << QStringList{"DISPLAY=:0", "WAYLAND_DISPLAY=wayland-0"} << false;
    QTest::newRow("a Wayland session") << QStringList{"DISPLAY=:0", "XDG_SESSION_TYPE=wayland"} << false;
    QTest::newRow("the user's plugins") << QStringList{"DISPLAY=:0", "QT_PLUGIN_PATH=/opt/plugins"} << false;
    QTest::newRow("the user's platform plugins")
        << QStringList{"QT_QPA_PLATFORM=xcb", "DISPLAY=:0", "QT_QPA_PLATFORM_PLUGIN_PATH=/opt/platforms"} << false;
    QTest::newRow("an empty display") << QStringList{"DISPLAY="} << false;
    QTest::newRow("nothing set") << QStringList{} << false;
  }

  void platformPluginToPreload() {
    QFETCH(QStringList, environment);
    QFETCH(bool, preloaded);
    const QString expected = preloaded ? QString("/usr/lib/qt/plugins/platforms/libqxcb.so") : QString();
    // The plugin folder is a fixed text, so the expected path does not depend on the Qt installed
    // here.
    QCOMPARE(PlatformPluginToPreload(Environment(environment), "/usr/lib/qt/plugins"), expected);
  }

  // The file is the one Qt's own plugin loader takes for xcb, and it loads:
  // this process runs offscreen, and has no X plugin until it is preloaded.
  void thePreloadedPluginIsQtsXcbPlugin() {
    // Without this check the last one could pass on a plugin that was mapped before the call.
    QVERIFY(!Mapped("/platforms/libqxcb.so"));
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    // The offscreen platform would rule the plugin out, as a row above shows, so xcb is named just
    // for the call.
    qputenv("QT_QPA_PLATFORM", "xcb");
    PreloadPlatformPlugin();
    qputenv("QT_QPA_PLATFORM", platform);
    QVERIFY(Mapped(QFile::encodeName(QLibraryInfo::path(QLibraryInfo::PluginsPath)) + "/platforms/libqxcb.so"));
  }

  void failuresEscapingHandlersAreReportedAndTheLoopGoesOn() {
    QList<QPair<QString, QString>> shown;
    SetErrorPresenter([&](const QString& caption, const QString& text) { shown.append({caption, text}); });
    Thrower thrower;
    // Both events are queued before processEvents runs, so the second report shows that the first
    // exception did not end the delivery. postEvent takes ownership, hence new.
    QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
    QCoreApplication::postEvent(&thrower, new QEvent(QEvent::Type(QEvent::User + 1)));
    QCoreApplication::processEvents();
    // The presenter refers to the local list, so it must be gone before this function returns,
    // which a failed comparison does at once.
    SetErrorPresenter({});
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown[0].first, QString("app_test"));
    QCOMPARE(shown[0].second, QString("Floating point overflow."));
    QCOMPARE(shown[1].second, QString("Done."));  // ends in a full stop already
  }

  // The quoted part is wrapped in FSI and PDI. An override left open is closed inside by PDF, and
  // a typed PDI with nothing to close gets an extra FSI in front. In the second row the typed PDI
  // ends the inner FSI, PDF ends the typed RLO, and the last PDI ends the outer FSI.
  void quotedTextIsIsolated_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    const QString fsi(QChar(0x2068)), pdi(QChar(0x2069)), rlo(QChar(0x202E)), pdf(QChar(0x202C));
    QTest::newRow("bidi override typed")
        << "'1" + rlo + "2' is not a valid floating point value"
        << "'" + fsi + "1" + rlo + "2" + pdf + pdi + "' is not a valid floating point value.";
    QTest::newRow("isolate ended early")
        << "'12" + pdi + rlo + "abc' is not a valid floating point value"
        << "'" + fsi + fsi + "12" + pdi + rlo + "abc" + pdf + pdi + "' is not a valid floating point value.";
    // The quote runs from the first apostrophe to the last, so the typed ones stay inside.
    QTest::newRow("apostrophes typed") << "''x'' is not a valid floating point value"
                                       << "'" + fsi + "'x'" + pdi + "' is not a valid floating point value.";
    QTest::newRow("empty") << "'' is not a valid floating point value"
                           << "'" + fsi + pdi + "' is not a valid floating point value.";
    QTest::newRow("no quote") << "Floating point overflow" << "Floating point overflow.";
  }

  void quotedTextIsIsolated() {
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QString given;
    SetErrorPresenter([&given](const QString&, const QString& text) { given = text; });
    ReportError(message.toStdString());
    SetErrorPresenter({});
    ErrorBox box("app_test", given);
    QCOMPARE(box.text(), given);  // the message itself is kept as given
    QCOMPARE(box.displayedText(), shown);
  }

  // What the box shows, laid out as it draws it: the message around the
  // quote reads left to right after the quote, whatever was typed.
  void quotedTextCannotReorderTheMessage_data() {
    QTest::addColumn<QString>("quoted");
    const QChar lri(0x2066), rli(0x2067), fsi(0x2068), pdi(0x2069);
    const QChar lre(0x202A), rle(0x202B), pdf(0x202C), lro(0x202D), rlo(0x202E);
    QTest::newRow("isolate ended, then an override") << QString("12") + pdi + rlo + "abc";
    QTest::newRow("override left open") << QString("ab") + rlo + "cd";
    QTest::newRow("two pops, an embedding") << QString(pdi) + pdi + rle + "x";
    // A PDI ends the innermost open isolate, so one alone would leave the rest of the message
    // inside the typed ones.
    QTest::newRow("isolates left open") << QString(rli) + "a" + lri + "b" + fsi;
    QTest::newRow("formatting pops first") << QString(pdf) + pdf + lro + "a" + pdi + rlo + "b";
    QTest::newRow("Arabic digits") << QString::fromUtf8("١٢") + pdi + lre + rlo + QString::fromUtf8("٣");
  }

  void quotedTextCannotReorderTheMessage() {
    QFETCH(QString, quoted);
    const QString message = "'" + quoted + "' is not a valid floating point value.";
    ErrorBox box("app_test", message);
    const QString shown = box.displayedText();
    QTextLayout layout(shown, box.font());
    QTextOption option;
    // A fixed base direction keeps typed letters from choosing the paragraph's.
    option.setTextDirection(Qt::LeftToRight);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    // Wide enough for a single line, since positions are compared by x alone.
    line.setLineWidth(100000);
    layout.endLayout();
    // The wording after the quote has no apostrophe, so the last one is the closing one.
    const int tail = static_cast<int>(shown.lastIndexOf('\''));
    qreal previous = line.cursorToX(tail + 1);
    // Typed characters may be reordered among themselves; they only have to stay left of the
    // position after the closing apostrophe.
    for (int i = 0; i < tail; ++i) {
      const qreal x = line.cursorToX(i);
      QVERIFY2(x < previous, qPrintable(QString("quoted character %1 at x %2, the message's at %3").arg(i).arg(x).arg(previous)));
    }
    // From here each position must lie further right than the one before, up to the one after the
    // last character.
    for (int i = tail + 2; i <= shown.size(); ++i) {
      const qreal x = line.cursorToX(i);
      QVERIFY2(x > previous, qPrintable(QString("the message's character %1 at x %2, before %3").arg(i).arg(x).arg(previous)));
      previous = x;
    }
  }

  void boxShowsTheMessageWholeAndFitsOnTheScreen_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("short") << "Floating point overflow.";
    QTest::newRow("one 32767-character word")
        << "'" + QString(32767, '9') + "' is not a valid floating point value.";
    QTest::newRow("many words") << "'" + QString("1 ").repeated(16000) + "' is not a valid floating point value.";
  }

  void boxShowsTheMessageWholeAndFitsOnTheScreen() {
    QFETCH(QString, text);
    ErrorBox box("app_test", text);
    box.show();
    QCOMPARE(box.windowTitle(), QString("app_test"));
    QCOMPARE(box.text(), text);
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    QVERIFY2(box.width() <= screen.width(), qPrintable(QString::number(box.width())));
    QVERIFY2(box.height() <= screen.height(), qPrintable(QString::number(box.height())));
    QVERIFY(box.isModal());
    // The masked flags are zero only if both buttons are absent.
    QVERIFY(!(box.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QVERIFY(box.windowFlags() & Qt::WindowCloseButtonHint);
  }
};

int main(int argc, char** argv) {
  // The application object comes before the tests, since fonts, screens and widgets need it.
  FormulasApplication app(argc, argv);
  AppTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "app_test.moc"
