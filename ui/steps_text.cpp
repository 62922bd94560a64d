#include "ui/steps_text.h"

#include <dlfcn.h>

#include <QCoreApplication>

std::vector<std::string> StepsModulePlaces(const std::string& program_dir) {
  const std::string name = std::string("/") + steps::kStepsModuleName;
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
    if (void* symbol = dlsym(handle, steps::kStepsTextSymbol)) {
      module.steps_text = reinterpret_cast<steps::StepsTextFunction*>(symbol);
      module.failure.clear();
      return module;
    }
    module.failure = place + ": no " + steps::kStepsTextSymbol;
    dlclose(handle);
  }
  return module;
}

QString WindowStepsText(const steps::Record& record) {
  static const StepsModule module =
      LoadStepsModule(StepsModulePlaces(QCoreApplication::applicationDirPath().toStdString()));
  if (!module.steps_text) {
    return QStringLiteral("Ход вычисления недоступен: ") + QString::fromLocal8Bit(module.failure.c_str());
  }
  std::string text;
  if (!module.steps_text(record, text)) return QStringLiteral("Ход вычисления недоступен: не хватило памяти.");
  return QString::fromStdString(text);
}
