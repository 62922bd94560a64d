#include "ui/steps_text.h"

#include <dlfcn.h>
#include <link.h>

#include <QCoreApplication>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "ui/module_trust.h"

namespace {

// The same directory, whatever links either path goes through.
bool SameDirectory(const std::string& a, const std::string& b) {
  const std::unique_ptr<char, decltype(&std::free)> real_a(realpath(a.c_str(), nullptr), &std::free);
  const std::unique_ptr<char, decltype(&std::free)> real_b(realpath(b.c_str(), nullptr), &std::free);
  return real_a && real_b && std::strcmp(real_a.get(), real_b.get()) == 0;
}

// Why `symbol`, found in the module `handle` under `name`, is not a
// function of the module's own; empty when it is.
std::string NotItsFunction(void* handle, void* symbol, const char* name) {
  Dl_info info{};
  void* entry_address = nullptr;
  link_map* module = nullptr;
  if (!dladdr1(symbol, &info, &entry_address, RTLD_DL_SYMENT) || !entry_address || !info.dli_fname ||
      dlinfo(handle, RTLD_DI_LINKMAP, &module) != 0 || !module || std::strcmp(info.dli_fname, module->l_name) != 0) {
    return std::string(name) + " is not defined in it";
  }
  const auto* entry = static_cast<const ElfW(Sym)*>(entry_address);
  // The symbol's type, in the same place of the st_info byte in both classes.
  if (ELF64_ST_TYPE(entry->st_info) != STT_FUNC) return std::string(name) + " is not a function";
  return {};
}

// The module's two functions from `path`, which has passed CheckModuleFile;
// why not, when they cannot be had.
std::string Load(const std::string& path, StepsModule& module) {
  // Loaded for good: the window keeps calling it.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* reason = dlerror();
    return reason ? reason : "dlopen failed";
  }
  std::string refusal;
  void* functions[2] = {};
  const char* names[2] = {steps::kStepsTextSymbol, steps::kSolutionTextSymbol};
  for (int i = 0; i < 2 && refusal.empty(); ++i) {
    functions[i] = dlsym(handle, names[i]);
    refusal = functions[i] ? NotItsFunction(handle, functions[i], names[i]) : std::string("no ") + names[i];
  }
  if (!refusal.empty()) {
    dlclose(handle);
    return refusal;
  }
  module.steps_text = reinterpret_cast<steps::StepsTextFunction*>(functions[0]);
  module.solution_text = reinterpret_cast<steps::SolutionTextFunction*>(functions[1]);
  return {};
}

}  // namespace

std::vector<std::string> StepsModulePlaces(const std::string& program_dir) {
  // The file's name as the build makes it.
  const std::string name = "/" FORMULAS_STEPS_MODULE_FILE;
  std::vector<std::string> places;
  if (SameDirectory(program_dir, FORMULAS_BUILD_MODULE_DIR)) places.push_back(program_dir + name);
  places.push_back(program_dir + "/" FORMULAS_STEPS_MODULE_DIR_FROM_BINDIR + name);
  return places;
}

StepsModule LoadStepsModule(const std::vector<std::string>& places) {
  StepsModule module;
  for (const std::string& place : places) {
    const ModuleCheck check = CheckModuleFile(place);
    const std::string refusal = check.refusal.empty() ? Load(check.path, module) : check.refusal;
    if (refusal.empty()) {
      module.failure.clear();
      return module;
    }
    module.failure += (module.failure.empty() ? "" : "; ") + place + ": " + refusal;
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
