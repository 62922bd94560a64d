#include "steps_mode.h"

#include <unistd.h>

#include <string>
#include <string_view>

#include "exit_status.h"
#include "steps/record.h"
#include "steps/report_json.h"
#include "steps/report_text.h"
#include "steps/solution.h"
#include "steps/solution_json.h"
#include "write_all.h"

namespace cli {
namespace {

std::string StepsOutput(const Options& options, const steps::Record& record, const calc::DecimalSeparator& separator) {
  const bool json = options.steps_format == Options::StepsFormat::kJson;
  if (options.mode == Options::Mode::kSteps) return json ? steps::StepsJson(record) : steps::StepsText(record);
  const steps::Solution solution = steps::MakeSolution(record);
  return json ? steps::SolutionJson(solution, separator) : steps::SolutionText(solution);
}

}  // namespace

// Whether the calculation succeeds or not, the text is written; the exit
// status says which, as for a single answer.
int RunStepsMode(const Options& options, const calc::DecimalSeparator& separator, char**) {
  const steps::Record record = steps::RecordSteps(options.kind, options.a, options.b, separator);
  int written = 0;
  if (options.mode == Options::Mode::kSteps && options.steps_format == Options::StepsFormat::kText) {
    // Printed as it is made: a long mantissa's steps run to megabytes.
    steps::WriteStepsText(record, [&written](std::string_view piece) { return (written = WriteOut(piece)) == 0; });
  } else {
    written = WriteOut(StepsOutput(options, record, separator));
  }
  if (written != 0) return written;
  return record.outcome.answered() ? 0 : kExitFailure;
}

}  // namespace cli
