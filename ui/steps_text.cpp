#include "ui/steps_text.h"

#include <dlfcn.h>

#include <QCoreApplication>

std::vector<std::string> StepsModulePlaces(const std::string& program_dir) {
  // The file's name as the build makes it.
  const std::string name = "/" FORMULAS_STEPS_MODULE_FILE;
  return {program_dir + name, program_dir + "/" FORMULAS_STEPS_MODULE_DIR_FROM_BINDIR + name};
}

StepsModule LoadStepsModule(const std::vector<std::string>& places) {
  StepsModule module;
  for (const std::string& place : places) {
    // Loaded for good: the window keeps calling it.
    void* handle = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
      const char* reason = dlerror();
      if (module.failure.empty() && reason) module.failure = reason;
      continue;
    }
    void* symbol = dlsym(handle, steps::kStepsTextSymbol);
    void* solution = dlsym(handle, steps::kSolutionTextSymbol);
    if (symbol && solution) {
      module.steps_text = reinterpret_cast<steps::StepsTextFunction*>(symbol);
      module.solution_text = reinterpret_cast<steps::SolutionTextFunction*>(solution);
      module.failure.clear();
      return module;
    }
    module.failure = place + ": no " + (symbol ? steps::kSolutionTextSymbol : steps::kStepsTextSymbol);
    dlclose(handle);
  }
  return module;
}

namespace {

const StepsModule& Module() {
  static const StepsModule module =
      LoadStepsModule(StepsModulePlaces(QCoreApplication::applicationDirPath().toStdString()));
  return module;
}

QString Written(steps::StepsTextFunction* function, const steps::Record& record) {
  if (!function) {
    return QStringLiteral("Ход вычисления недоступен: ") + QString::fromLocal8Bit(Module().failure.c_str());
  }
  std::string text;
  if (!function(record, text)) return QStringLiteral("Ход вычисления недоступен: не хватило памяти.");
  return QString::fromStdString(text);
}

}  // namespace

QString WindowStepsText(const steps::Record& record) { return Written(Module().steps_text, record); }

QString WindowSolutionText(const steps::Record& record) { return Written(Module().solution_text, record); }
