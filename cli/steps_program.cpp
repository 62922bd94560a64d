// formulas-cli's --steps and --solution, handed to its twin
// formulas-cli-steps (see steps_mode.h). The twin is looked for beside this
// program (the build tree) and then in the program directory the install
// puts it in, and run only from a file and a directory owned by root or by
// the user running it and writable by nobody else, as are the directories
// above it (trust/trusted_path.h): a program copied into /tmp never runs a
// formulas-cli-steps that another user put beside it.

#include <fcntl.h>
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
#include "trust/trusted_path.h"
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

// Opens the file at PATH to run it; returns the descriptor, or -1 with
// WHY saying why it may not be run: it and the directories above it must
// be trusted (trust/trusted_path.h). The checks are made on the open file,
// which is then run itself, so that it cannot be swapped in between.
int OpenTrusted(const std::string& path, std::string& why) {
  char real[PATH_MAX];
  if (!realpath(path.c_str(), real)) {
    why = std::strerror(errno);
    return -1;
  }
  const int descriptor = open(real, O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  struct stat status {};
  if (descriptor < 0 || fstat(descriptor, &status) != 0) {
    why = std::strerror(errno);
  } else {
    why = trust::Refusal(real, status);
  }
  if (why.empty()) return descriptor;
  if (descriptor >= 0) close(descriptor);
  return -1;
}

}  // namespace

int RunStepsMode(const Options&, const calc::DecimalSeparator&, char** argv) {
  const std::string directory = ProgramDirectory();
  std::string tried;
  for (const std::string& place : {directory + "/" + kTwin,
                                   directory + "/" FORMULAS_STEPS_PROGRAM_DIR_FROM_BINDIR "/" + kTwin}) {
    std::string why;
    if (const int descriptor = OpenTrusted(place, why); descriptor >= 0) {
      std::string name = place;
      std::vector<char*> arguments{name.data()};
      for (char** argument = argv[0] ? argv + 1 : argv; *argument; ++argument) arguments.push_back(*argument);
      arguments.push_back(nullptr);
      fexecve(descriptor, arguments.data(), environ);
      why = std::strerror(errno);
      close(descriptor);
    }
    tried += "\n  " + calc::EchoedText(place) + ": " + why;
  }
  WriteAll(STDERR_FILENO, "formulas-cli: cannot run " + std::string(kTwin) + " for --steps and --solution; tried:" +
                              tried + "\n");
  return kExitInputOutput;
}

}  // namespace cli
