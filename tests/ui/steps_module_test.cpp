// Loading the window's steps module: where it is looked for, the first
// place that loads, and what is said when none does.

#include <QDir>
#include <QTest>

#include "steps/record.h"
#include "steps/report_text.h"
#include "steps/solution.h"
#include "ui/steps_text.h"

class StepsModuleTest : public QObject {
  Q_OBJECT

 private slots:
  // Beside the program first (the build tree), then the installed place,
  // which from any prefix's bin is that prefix's module directory.
  void placesAreBesideTheProgramThenInstalled() {
    for (const char* prefix : {"/usr", "/opt/formulas"}) {
      const std::string bin = std::string(prefix) + "/bin";
      const std::vector<std::string> places = StepsModulePlaces(bin);
      QCOMPARE(places.size(), std::size_t{2});
      QCOMPARE(places[0], bin + "/formulas-steps.so");
      QCOMPARE(QDir::cleanPath(QString::fromStdString(places[1])),
               QString(prefix) + "/" FORMULAS_STEPS_MODULE_DIR "/formulas-steps.so");
    }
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

  // Nothing loads: the first reason is kept, naming the place.
  void saysWhyWhenNothingLoads() {
    const StepsModule module = LoadStepsModule({"/nonexistent/a/formulas-steps.so", "/nonexistent/b.so"});
    QVERIFY(module.steps_text == nullptr);
    QVERIFY2(module.failure.find("/nonexistent/a/formulas-steps.so") != std::string::npos, module.failure.c_str());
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
