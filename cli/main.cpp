// formulas-cli: the calculation core for scripts.

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "batch.h"
#include "calc/command.h"
#include "calc/failure.h"
#include "calc/floating_point.h"
#include "calc/text_window.h"
#include "locale_separator.h"
#include "options.h"

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

// Writes bytes as they are: a message may quote text with NULs in it.
void Write(std::FILE* stream, std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stream);
}

int RunSingle(const cli::Options& options, const calc::DecimalSeparator& separator) {
  calc::TextWindow window(options.a, options.b);
  try {
    calc::Run(options.kind, window, separator);
  } catch (const calc::Failure& failure) {
    Write(stderr, calc::BoxText(failure.message()));
    Write(stderr, "\n");
    return kExitFailure;
  }
  std::string line;
  if (options.sentence) line = window.sentence() + " ";
  line += window.answer();
  line += '\n';
  Write(stdout, line);
  return std::fflush(stdout) == 0 ? 0 : kExitFailure;
}

}  // namespace

int main(int argc, char** argv) {
  calc::PrepareFloatingPoint();
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const cli::ParsedOptions parsed = cli::ParseOptions(arguments);
  if (!parsed.options) {
    Write(stderr, "formulas-cli: " + parsed.error + "\n\n");
    Write(stderr, cli::kUsage);
    return kExitUsage;
  }
  const cli::Options& options = *parsed.options;
  if (options.mode == cli::Options::Mode::kHelp) {
    Write(stdout, cli::kUsage);
    return 0;
  }
  const calc::DecimalSeparator separator = options.separator.value_or(cli::LocaleSeparator());
  if (options.mode == cli::Options::Mode::kBatch) {
    return cli::RunBatch(stdin, stdout, separator) ? 0 : kExitFailure;
  }
  return RunSingle(options, separator);
}
