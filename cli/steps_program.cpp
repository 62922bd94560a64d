// formulas-cli's --steps and --solution, handed to its twin
// formulas-cli-steps (see steps_mode.h). The twin is looked for beside this
// program (the build tree) and then in the program directory the install
// puts it in, and run only from a file and a directory owned by root or by
// the user running it and writable by nobody else: a program copied into
// /tmp never runs a formulas-cli-steps that another user put beside it.

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "calc/echoed_text.h"
#include "exit_status.h"
#include "steps_mode.h"
#include "write_all.h"

namespace cli {
namespace {

constexpr char kTwin[] = "formulas-cli-steps";

// The directory this program's file is in, "/usr/bin"; empty when the
// kernel does not say.
std::string ProgramDirectory() {
  char path[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
  if (length <= 0 || length == static_cast<ssize_t>(sizeof path)) return {};
  const std::string program(path, static_cast<std::size_t>(length));
  return program.substr(0, program.rfind('/'));
}

// Why a file or directory with status S may not hold a program to run, or
// nullptr when it may.
const char* Untrusted(const struct stat& s) {
  if (s.st_uid != 0 && s.st_uid != geteuid()) return "owned by another user";
  if (s.st_mode & (S_IWGRP | S_IWOTH)) return "writable by other users";
  return nullptr;
}

// Why PATH may not be run, or empty when it may; RESOLVED is then its real
// path, with no link left in it.
std::string Refusal(const std::string& path, std::string& resolved) {
  char real[PATH_MAX];
  if (!realpath(path.c_str(), real)) return std::strerror(errno);
  resolved = real;
  struct stat file {};
  struct stat directory {};
  const std::string parent = resolved.substr(0, resolved.rfind('/'));
  if (stat(real, &file) != 0) return std::strerror(errno);
  if (!S_ISREG(file.st_mode)) return "not a regular file";
  if (const char* why = Untrusted(file)) return why;
  if (stat(parent.empty() ? "/" : parent.c_str(), &directory) != 0) return std::strerror(errno);
  if (const char* why = Untrusted(directory)) return std::string("its directory is ") + why;
  return {};
}

}  // namespace

int RunStepsMode(const Options&, const calc::DecimalSeparator&, char** argv) {
  const std::string directory = ProgramDirectory();
  std::string tried;
  for (const std::string& place : {directory + "/" + kTwin,
                                   directory + "/" FORMULAS_STEPS_PROGRAM_DIR_FROM_BINDIR "/" + kTwin}) {
    std::string resolved;
    std::string why = Refusal(place, resolved);
    if (why.empty()) {
      std::vector<char*> arguments{resolved.data()};
      for (char** argument = argv[0] ? argv + 1 : argv; *argument; ++argument) arguments.push_back(*argument);
      arguments.push_back(nullptr);
      execv(resolved.c_str(), arguments.data());
      why = std::strerror(errno);
    }
    tried += "\n  " + calc::EchoedText(place) + ": " + why;
  }
  WriteAll(STDERR_FILENO, "formulas-cli: cannot run " + std::string(kTwin) + " for --steps and --solution; tried:" +
                              tried + "\n");
  return kExitInputOutput;
}

}  // namespace cli
