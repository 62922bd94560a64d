// Loading the window's steps module: where it is looked for, the first
// place that loads, and what is said when none does.

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include "steps/record.h"
#include "steps/report_text.h"
#include "steps/solution.h"
#include "ui/steps_text.h"

class StepsModuleTest : public QObject {
  Q_OBJECT

 private slots:
  // Beside the program only in the build tree; from any prefix's bin, the
  // installed place, that prefix's module directory.
  // The file name is the one the build gives the module.
  void placesAreTheBuildTreesAndTheInstalled() {
    const QString name = QFileInfo(FORMULAS_STEPS_MODULE_PATH).fileName();
    for (const char* prefix : {"/usr", "/opt/formulas"}) {
      const std::string bin = std::string(prefix) + "/bin";
      const std::vector<std::string> places = StepsModulePlaces(bin);
      QCOMPARE(places.size(), std::size_t{1});
      QCOMPARE(QDir::cleanPath(QString::fromStdString(places[0])),
               QString(prefix) + "/" FORMULAS_STEPS_MODULE_DIR "/" + name);
    }
    const std::vector<std::string> places = StepsModulePlaces(FORMULAS_BUILD_DIR);
    QCOMPARE(places.size(), std::size_t{2});
    QCOMPARE(QString::fromStdString(places[0]), QString(FORMULAS_BUILD_DIR "/") + name);
  }

  // Installed in a prefix of its own, the window finds the module from its
  // bin directory.
  void loadsFromAnInstalledLayout() {
    QTemporaryDir prefix;
    QVERIFY(QDir(prefix.path()).mkpath("bin") && QDir(prefix.path()).mkpath(FORMULAS_STEPS_MODULE_DIR));
    QVERIFY(QFile::copy(FORMULAS_STEPS_MODULE_PATH, prefix.path() + "/" FORMULAS_STEPS_MODULE_DIR "/formulas-steps.so"));
    const StepsModule module = LoadStepsModule(StepsModulePlaces(prefix.path().toStdString() + "/bin"));
    QVERIFY2(module.steps_text != nullptr, module.failure.c_str());
  }

  // A place that does not load is passed over; the module's function writes
  // what the steps' own writer does.
  void loadsTheFirstPlaceThatLoads() {
    const StepsModule module = LoadStepsModule({"/nonexistent/formulas-steps.so", FORMULAS_STEPS_MODULE_PATH});
    QVERIFY2(module.steps_text != nullptr, module.failure.c_str());
    QVERIFY(module.failure.empty());
    const steps::Record record =
        steps::RecordSteps(calc::FormulaKind::DifferenceOfCubes, "3", "2", *calc::DecimalSeparator::FromCharacter("."));
    std::string text;
    QVERIFY(module.steps_text(record, text));
    QCOMPARE(text, steps::StepsText(record));
    QVERIFY(module.solution_text(record, text));
    QCOMPARE(text, steps::SolutionText(steps::MakeSolution(record)));
  }

  // Nothing loads: every place is named, with its reason.
  void saysWhyWhenNothingLoads() {
    const StepsModule module = LoadStepsModule({"/nonexistent/a/formulas-steps.so", "/nonexistent/b.so"});
    QVERIFY(module.steps_text == nullptr);
    QCOMPARE(module.failure, std::string("/nonexistent/a/formulas-steps.so: No such file or directory; "
                                         "/nonexistent/b.so: No such file or directory"));
  }

  // Only a file no one but root or the user can change is loaded: the file
  // and every directory above it owned by one of them and writable by no
  // one else, a sticky directory (as /tmp) excepted. Another owner is
  // made by chown, which needs root. Cases: the directory's mode and
  // owner, the file's mode and owner, the directory above's mode.
  void loadsOnlyWhatNoOneElseCanChange_data() {
    QTest::addColumn<int>("parent_mode");
    QTest::addColumn<int>("dir_mode");
    QTest::addColumn<int>("dir_owner");
    QTest::addColumn<int>("file_mode");
    QTest::addColumn<int>("file_owner");
    QTest::addColumn<QString>("refusal");  // empty: it loads
    const int me = static_cast<int>(geteuid()), other = 54321;
    QTest::newRow("safe") << 0755 << 0755 << me << 0644 << me << "";
    QTest::newRow("read-only everywhere") << 0555 << 0500 << me << 0400 << me << "";
    QTest::newRow("parent sticky, as /tmp") << 01777 << 0755 << me << 0644 << me << "";
    QTest::newRow("directory 1777") << 0755 << 01777 << me << 0644 << me << "dir is writable by others (mode 1777)";
    QTest::newRow("directory 0777") << 0755 << 0777 << me << 0644 << me << "dir is writable by others (mode 0777)";
    QTest::newRow("directory 0757, others only") << 0755 << 0757 << me << 0644 << me
                                                  << "dir is writable by others (mode 0757)";
    QTest::newRow("directory 1757, sticky") << 0755 << 01757 << me << 0644 << me
                                             << "dir is writable by others (mode 1757)";
    QTest::newRow("directory 0775") << 0755 << 0775 << me << 0644 << me << "dir is writable by its group (mode 0775)";
    QTest::newRow("directory another's") << 0755 << 0755 << other << 0644 << me
                                          << "dir is owned by user 54321, neither root nor the user running it";
    QTest::newRow("file 0666") << 0755 << 0755 << me << 0666 << me
                               << "formulas-steps.so is writable by others (mode 0666)";
    QTest::newRow("file 0646, others only") << 0755 << 0755 << me << 0646 << me
                                             << "formulas-steps.so is writable by others (mode 0646)";
    QTest::newRow("file 0664") << 0755 << 0755 << me << 0664 << me
                               << "formulas-steps.so is writable by its group (mode 0664)";
    QTest::newRow("file another's") << 0755 << 0755 << me << 0644 << other
                                     << "formulas-steps.so is owned by user 54321, neither root nor the user running it";
    QTest::newRow("parent 0777") << 0777 << 0755 << me << 0644 << me << "parent is writable by others (mode 0777)";
  }

  void loadsOnlyWhatNoOneElseCanChange() {
    QFETCH(int, parent_mode);
    QFETCH(int, dir_mode);
    QFETCH(int, dir_owner);
    QFETCH(int, file_mode);
    QFETCH(int, file_owner);
    QFETCH(QString, refusal);
    const int me = static_cast<int>(geteuid());
    if ((dir_owner != me || file_owner != me) && me != 0) QSKIP("another owner needs root");
    QTemporaryDir temporary;
    QVERIFY(temporary.isValid());
    const std::string parent = temporary.path().toStdString() + "/parent", dir = parent + "/dir";
    const std::string file = dir + "/formulas-steps.so";
    // The module whose constructor leaves a mark, so that "not loaded" is
    // seen to mean its code never ran.
    const std::string mark = temporary.path().toStdString() + "/loaded";
    qputenv("FORMULAS_TEST_LOADED_MARK", QByteArray::fromStdString(mark));
    QVERIFY(mkdir(parent.c_str(), 0700) == 0 && mkdir(dir.c_str(), 0700) == 0);
    QVERIFY(QFile::copy(FORMULAS_CONSTRUCTOR_MODULE_PATH, QString::fromStdString(file)));
    QVERIFY(chown(file.c_str(), static_cast<uid_t>(file_owner), static_cast<gid_t>(-1)) == 0 || file_owner == me);
    QVERIFY(chmod(file.c_str(), static_cast<mode_t>(file_mode)) == 0);
    QVERIFY(chown(dir.c_str(), static_cast<uid_t>(dir_owner), static_cast<gid_t>(-1)) == 0 || dir_owner == me);
    QVERIFY(chmod(dir.c_str(), static_cast<mode_t>(dir_mode)) == 0);
    QVERIFY(chmod(parent.c_str(), static_cast<mode_t>(parent_mode)) == 0);

    const StepsModule module = LoadStepsModule({file});
    chmod(parent.c_str(), 0700);
    chmod(dir.c_str(), 0700);
    QVERIFY(module.steps_text == nullptr);  // it has no steps functions
    if (refusal.isEmpty()) {
      QVERIFY2(QFile::exists(QString::fromStdString(mark)), module.failure.c_str());
      QCOMPARE(module.failure, file + ": no formulas_steps_text");
    } else {
      QVERIFY2(!QFile::exists(QString::fromStdString(mark)), "the refused module's code ran");
      const std::string named = refusal.startsWith("dir ")         ? dir + refusal.mid(3).toStdString()
                                : refusal.startsWith("parent ")    ? parent + refusal.mid(6).toStdString()
                                                                   : dir + "/" + refusal.toStdString();
      QCOMPARE(module.failure, file + ": " + named);
    }
  }

  // A copy cut short (as by a full disk) is refused before it is mapped:
  // loading it would fault on the missing pages. So is a file that is not
  // a shared object.
  void anIncompleteFileIsNotLoaded_data() {
    QTest::addColumn<qint64>("kept");  // bytes of the module kept
    QTest::addColumn<QString>("refusal");
    QTest::newRow("4096 bytes") << qint64(4096) << "truncated: a segment needs";
    QTest::newRow("all but one byte") << qint64(-1) << "truncated: its section headers end past";
    QTest::newRow("the ELF header only") << qint64(64) << "truncated: its program headers end past its 64 bytes";
    QTest::newRow("10 bytes") << qint64(10) << "not an ELF file";
    QTest::newRow("empty") << qint64(0) << "not an ELF file";
  }

  void anIncompleteFileIsNotLoaded() {
    QFETCH(qint64, kept);
    QFETCH(QString, refusal);
    QTemporaryDir temporary;
    const QString file = temporary.path() + "/formulas-steps.so";
    QVERIFY(QFile::copy(FORMULAS_STEPS_MODULE_PATH, file));
    QFile copy(file);
    QVERIFY(copy.open(QIODevice::ReadWrite));
    QVERIFY(copy.resize(kept >= 0 ? kept : copy.size() + kept));
    copy.close();
    QVERIFY(chmod(file.toLocal8Bit().constData(), 0644) == 0);
    const StepsModule module = LoadStepsModule({file.toStdString()});
    QVERIFY(module.steps_text == nullptr);
    QVERIFY2(module.failure.rfind(file.toStdString() + ": " + refusal.toStdString(), 0) == 0, module.failure.c_str());
  }

  // The steps' names bound to data, not code: not taken.
  void dataUnderTheFunctionsNamesIsNotTaken() {
    const StepsModule module = LoadStepsModule({FORMULAS_DATA_SYMBOL_MODULE_PATH});
    QVERIFY(module.steps_text == nullptr);
    QCOMPARE(module.failure, std::string(FORMULAS_DATA_SYMBOL_MODULE_PATH) + ": formulas_steps_text is not a function");
  }

  // A shared object that loads but has no steps function is not taken.
  void aLibraryWithoutTheFunctionIsNotTaken() {
    const StepsModule module = LoadStepsModule({FORMULAS_EMPTY_MODULE_PATH});
    QVERIFY(module.steps_text == nullptr);
    QVERIFY2(module.failure.find("no formulas_steps_text") != std::string::npos, module.failure.c_str());
  }
};

QTEST_GUILESS_MAIN(StepsModuleTest)
#include "steps_module_test.moc"
