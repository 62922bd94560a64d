// formulas-cli: the calculation core for scripts.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "batch.h"
#include "exit_status.h"
#include "calc/command.h"
#include "calc/echoed_text.h"
#include "calc/failure.h"
#include "calc/floating_point.h"
#include "calc/standard_descriptors.h"
#include "calc/text_window.h"
#include "options.h"
#include "precise_text.h"
#include "regional/regional_settings.h"
#include "steps_mode.h"
#include "write_all.h"

namespace {

using cli::InputOutputFailure;
using cli::kExitFailure;
using cli::kExitUsage;
using cli::OutOfMemory;
using cli::WriteAll;
using cli::WriteOut;

// The window is filled from the two texts, calc::Run works on it, and the result is then read from
// window.answer() or calc::Answer, so nothing may be read before Run returns. A calc::Failure
// leaves standard output empty: its message goes to standard error, escaped, and kExitFailure is
// returned.
int RunSingle(const cli::Options& options, const calc::DecimalSeparator& separator) {
  calc::TextWindow window(options.a, options.b);
  try {
    calc::Run(options.kind, window, separator);
  } catch (const calc::Failure& failure) {
    WriteAll(STDERR_FILENO, "formulas-cli: " + calc::EchoedMessage(calc::BoxText(failure.message())) + "\n");
    return kExitFailure;
  }
  std::string line;
  if (options.sentence) line = window.sentence() + " ";
  // With --precise the text is made from the double in calc::Answer, not from the window's own
  // text, which is written for the answer field.
  line += options.precise ? cli::PreciseText(calc::Answer, separator) : window.answer();
  line += '\n';
  return WriteOut(line);
}

// A program may drive the batch a line at a time through a pipe, a socket
// or a terminal; from a file, answers go out in large blocks.
bool IsInteractive(int fd) {
  // The result only chooses how answers are flushed, so a descriptor that fstat cannot examine
  // simply counts as a file. isatty is asked as well because a terminal is a character device, as
  // /dev/null is, and the mode alone cannot tell them apart.
  struct stat s {};
  if (fstat(fd, &s) != 0) return false;
  return S_ISFIFO(s.st_mode) || S_ISSOCK(s.st_mode) || isatty(fd);
}

// One input of the batch, `name` as the messages name it.
int RunBatchInput(int in, const std::string& name, const cli::Options& options,
                  const calc::DecimalSeparator& separator) {
  const cli::AnswerStyle style{options.sentence, options.precise};
  const cli::BatchResult result = cli::RunBatch(in, STDOUT_FILENO, separator, IsInteractive(in), style);
  switch (result.end) {
    case cli::BatchResult::End::kInputEnded:
      return 0;
    case cli::BatchResult::End::kReadFailed:
      return InputOutputFailure(("read " + name).c_str(), result.error);
    case cli::BatchResult::End::kWriteFailed:
      return InputOutputFailure("write standard output", result.error);
    case cli::BatchResult::End::kOutOfMemory:
      return OutOfMemory();
  }
  return kExitFailure;
}

// Standard input, or each file in turn ("-" for standard input), as bc
// and the core utilities read them; stops at the first that fails.
int RunBatch(const cli::Options& options, const calc::DecimalSeparator& separator) {
  if (options.files.empty()) return RunBatchInput(STDIN_FILENO, "standard input", options, separator);
  for (const std::string& file : options.files) {
    if (file == "-") {
      // Standard input is left open, so "-" may be given twice; the second turn reads whatever is
      // left, which for a finished pipe is nothing.
      if (const int status = RunBatchInput(STDIN_FILENO, "standard input", options, separator)) return status;
      continue;
    }
    // The escaped name is for messages only; open gets the file's name as it was given.
    const std::string name = "'" + calc::EchoedText(file) + "'";
    const int in = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return InputOutputFailure(("open " + name).c_str(), errno);
    const int status = RunBatchInput(in, name, options, separator);
    // Closed before the status is looked at, so both a finished and a failed file give their
    // descriptor back.
    close(in);
    if (status != 0) return status;
  }
  return 0;
}

int Main(int argc, char** argv) {
  // argc can be 0 when a program is started with an empty argument list; both ends are then argv
  // and the vector is empty. With argc 3 it holds argv[1] and argv[2].
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const cli::ParsedOptions parsed = cli::ParseOptions(arguments);
  if (!parsed.options) {
    WriteAll(STDERR_FILENO, "formulas-cli: " + parsed.error + "\n\n");
    WriteAll(STDERR_FILENO, cli::Usage());
    return kExitUsage;
  }
  const cli::Options& options = *parsed.options;
  switch (options.mode) {
    case cli::Options::Mode::kHelp:
      return WriteOut(cli::Usage());
    case cli::Options::Mode::kVersion:
      return WriteOut(cli::kVersion);
    case cli::Options::Mode::kBatch:
      // value_or evaluates its argument first, so the regional setting is read even when
      // --separator was given; --help and --version return without reading it.
      return RunBatch(options, options.separator.value_or(regional::ReadDecimalSeparator()));
    case cli::Options::Mode::kSteps:
    case cli::Options::Mode::kSolution:
      return cli::RunStepsMode(options, options.separator.value_or(regional::ReadDecimalSeparator()), argv);
    case cli::Options::Mode::kSingle:
      break;
  }
  return RunSingle(options, options.separator.value_or(regional::ReadDecimalSeparator()));
}

}  // namespace

// The descriptors come first because open returns the lowest free number: with descriptor 1
// closed, a batch file could take its place and the answers would be written to it. The try block
// covers option parsing too, so running out of memory there also ends in OutOfMemory's status.
int main(int argc, char** argv) {
  calc::OpenMissingStandardDescriptors();
  calc::PrepareFloatingPoint();
  try {
    return Main(argc, argv);
  } catch (const std::bad_alloc&) {
    return OutOfMemory();
  }
}
