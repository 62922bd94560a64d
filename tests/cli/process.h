#pragma once
// Runs formulas-cli as a child process: with files for its standard streams,
// or with pipes to drive it while it runs. Every wait has a deadline.

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace testing_support {

struct Outcome {
  std::string out;
  std::string err;
  int status = -1;  // exit code, or -1 when the process did not exit normally
};

// `environment` entries ("NAME=value") are added to the test's own;
// standard output goes to `output_path` when one is given (such as
// "/dev/full"), and is then not read back. Throws when the program has not
// ended within a minute.
Outcome RunCli(const std::vector<std::string>& arguments, const std::string& input = "",
               const std::vector<std::string>& environment = {}, const std::string& output_path = "");

// As RunCli, with standard input a file holding `input` that the child
// shares with the test, and standard output to `output_path`: returns how
// many bytes of the input the child had read when it ended.
long InputReadBy(const std::vector<std::string>& arguments, const std::string& input,
                 const std::string& output_path, Outcome& outcome);

// formulas-cli with its three standard streams on the given descriptors
// (which stay open here), ended and waited for within `deadline`: returns
// its exit status, or -1 when it did not exit normally. `during` runs while
// the child does, with its process id; the child is killed if it throws.
int RunCliOn(const std::vector<std::string>& arguments, int in, int out, int err, std::chrono::seconds deadline,
             const std::function<void()>& during = {});

// formulas-cli with a pipe on standard input and one on standard output;
// standard error goes to a file, read by Finish. SIGPIPE is ignored, by
// the test and so by the child.
class CliPipes {
 public:
  explicit CliPipes(const std::vector<std::string>& arguments);
  ~CliPipes();
  CliPipes(const CliPipes&) = delete;
  CliPipes& operator=(const CliPipes&) = delete;

  // Writes all of `input` while reading what comes back meanwhile, so that
  // neither side can block the other. Returns false when the child stopped
  // reading first; throws past the deadline.
  bool Write(const std::string& input, std::chrono::seconds deadline);
  // Reads until at least `lines` lines have come, or the deadline passes.
  void ReadLines(std::size_t lines, std::chrono::seconds deadline);
  void CloseInput();
  // Reads to the end and returns the exit status. Throws past the deadline.
  int Finish(std::chrono::seconds deadline);
  // Stops reading: the child's next write fails.
  void CloseOutput();

  const std::string& output() const { return output_; }
  const std::string& errors() const { return errors_; }
  long peak_kib() const { return peak_kib_; }  // the child's peak resident size, after Finish
  std::size_t LinesRead() const;

 private:
  bool ReadAvailable(int timeout_ms);  // false at the end of the output

  pid_t pid_ = -1;
  int in_ = -1;   // the child's standard input
  int out_ = -1;  // the child's standard output
  std::string error_path_;
  std::string output_;
  std::string errors_;
  long peak_kib_ = 0;
};

}  // namespace testing_support
