#pragma once
// Runs formulas-cli as a child process, with files for its standard streams.

#include <string>
#include <vector>

namespace testing_support {

struct Outcome {
  std::string out;
  std::string err;
  int status = -1;  // exit code, or -1 when the process did not exit normally
};

// `environment` entries ("NAME=value") are added to the test's own.
Outcome RunCli(const std::vector<std::string>& arguments, const std::string& input = "",
               const std::vector<std::string>& environment = {});

}  // namespace testing_support
