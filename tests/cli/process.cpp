/*
 * Starts the command-line program with posix_spawn and collects its exit status, output and
 * errors. The free functions connect the child to files or to descriptors the caller passes, then
 * poll for its exit. CliPipes keeps the child running between calls: its constructor builds the
 * pipes, Write and ReadLines exchange data, and Finish closes the input, drains the output and
 * then reaps the child. The methods share the two pipe ends and the process id, where -1 means
 * closed or already reaped, so the destructor cleans up just what is left.
 */
#include "process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace testing_support {
namespace {

using Clock = std::chrono::steady_clock;
// Bounds RunCli and InputReadBy; the other entry points take their limit from the caller.
constexpr std::chrono::seconds kRunDeadline{60};

// A file that cannot be opened gives an empty string, not an error; RunCli relies on this when its
// output went elsewhere.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The command that starts the binary: the emulator first when cross-built.
std::vector<std::string> Command(const std::vector<std::string>& arguments) {
  std::vector<std::string> command;
  std::string emulator = FORMULAS_CLI_EMULATOR;
  // Splits at semicolons, so "a;b" gives "a" and "b". An empty setting skips the loop, since it
  // would otherwise add an empty program name.
  for (std::size_t start = 0; !emulator.empty() && start <= emulator.size();) {
    const std::size_t end = emulator.find(';', start);
    command.push_back(emulator.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  command.push_back(FORMULAS_CLI_PATH);
  command.insert(command.end(), arguments.begin(), arguments.end());
  return command;
}

// The test's environment with `added` entries in place of those of the same name.
std::vector<std::string> Environment(const std::vector<std::string>& added) {
  std::vector<std::string> result;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    bool replaced = false;
    for (const std::string& a : added) {
      // The compared prefix includes the equals sign, so an added "A=1" replaces "A=0" but leaves
      // "AB=0" alone.
      replaced = replaced || entry.substr(0, entry.find('=') + 1) == a.substr(0, a.find('=') + 1);
    }
    if (!replaced) result.push_back(entry);
  }
  result.insert(result.end(), added.begin(), added.end());
  return result;
}

// The result borrows the strings' buffers, so `strings` must outlive it and stay unchanged. The
// closing null is the end marker that argv and envp need.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

pid_t Spawn(const posix_spawn_file_actions_t& actions, const std::vector<std::string>& arguments,
            const std::vector<std::string>& environment) {
  std::vector<std::string> command = Command(arguments);
  std::vector<std::string> env = Environment(environment);
  std::vector<char*> argv = Pointers(command);
  std::vector<char*> envp = Pointers(env);
  pid_t pid = 0;
  // posix_spawnp returns the error number instead of setting errno, and looks up a name without a
  // slash along PATH.
  if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) {
    throw std::runtime_error("cannot start " + command[0]);
  }
  return pid;
}

// Waits for the child until the deadline; kills it and throws past it.
// `peak_kib` gets the child's peak resident size.
int WaitFor(pid_t pid, Clock::time_point deadline, long* peak_kib = nullptr) {
  int wait_status = 0;
  rusage usage{};
  // With WNOHANG, wait4 returns 0 while the child is still running, which keeps the loop polling
  // about every 2 ms.
  while (wait4(pid, &wait_status, WNOHANG, &usage) == 0) {
    if (Clock::now() > deadline) {
      kill(pid, SIGKILL);
      // The killed child must still be reaped, or it would stay behind as a zombie.
      waitpid(pid, &wait_status, 0);
      throw std::runtime_error("formulas-cli did not end before its deadline");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  if (peak_kib) *peak_kib = usage.ru_maxrss;
  return WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1;
}

}  // namespace

Outcome RunCli(const std::vector<std::string>& arguments, const std::string& input,
               const std::vector<std::string>& environment, const std::string& output_path) {
  char dir_template[] = "/tmp/formulas-cli-test-XXXXXX";
  const std::string dir = mkdtemp(dir_template);
  const std::string in_path = dir + "/in", out_path = dir + "/out", err_path = dir + "/err";
  // The temporary stream is flushed and closed at the end of this statement, so the child finds
  // the complete input.
  std::ofstream(in_path, std::ios::binary) << input;

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, in_path.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, output_path.empty() ? out_path.c_str() : output_path.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const pid_t pid = Spawn(actions, arguments, environment);
  posix_spawn_file_actions_destroy(&actions);

  Outcome outcome;
  outcome.status = WaitFor(pid, Clock::now() + kRunDeadline);
  // Read only after the child has ended, when its output is complete. With an `output_path`, this
  // file was not created and `out` stays empty.
  outcome.out = ReadFile(out_path);
  outcome.err = ReadFile(err_path);
  for (const std::string& p : {in_path, out_path, err_path}) std::remove(p.c_str());
  rmdir(dir.c_str());
  return outcome;
}

int RunCliOn(const std::vector<std::string>& arguments, int in, int out, int err, std::chrono::seconds deadline,
             const std::function<void()>& during) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in, 0);
  posix_spawn_file_actions_adddup2(&actions, out, 1);
  posix_spawn_file_actions_adddup2(&actions, err, 2);
  const pid_t pid = Spawn(actions, arguments, {});
  posix_spawn_file_actions_destroy(&actions);
  // The limit counts from the start of the child, so time spent in `during` uses it up, though
  // `during` itself is not interrupted.
  const auto end = Clock::now() + deadline;
  try {
    if (during) during();
  } catch (...) {
    // End and reap the child before passing the exception on, so that a failing callback leaves no
    // process behind.
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    throw;
  }
  return WaitFor(pid, end);
}

long InputReadBy(const std::vector<std::string>& arguments, const std::string& input,
                 const std::string& output_path, Outcome& outcome) {
  char dir_template[] = "/tmp/formulas-cli-test-XXXXXX";
  const std::string dir = mkdtemp(dir_template);
  const std::string in_path = dir + "/in", err_path = dir + "/err";
  std::ofstream(in_path, std::ios::binary) << input;
  // Opened here and handed down: the file offset is shared.
  const int in = open(in_path.c_str(), O_RDONLY);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in, 0);
  // There is no O_CREAT here, so `output_path` must already exist.
  posix_spawn_file_actions_addopen(&actions, 1, output_path.c_str(), O_WRONLY, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const pid_t pid = Spawn(actions, arguments, {});
  posix_spawn_file_actions_destroy(&actions);
  outcome.status = WaitFor(pid, Clock::now() + kRunDeadline);
  outcome.err = ReadFile(err_path);
  // The child's reads moved this shared offset, so it counts bytes taken from the file, including
  // any the child buffered but did not use.
  const long read = static_cast<long>(lseek(in, 0, SEEK_CUR));
  close(in);
  for (const std::string& p : {in_path, err_path}) std::remove(p.c_str());
  rmdir(dir.c_str());
  return read;
}

CliPipes::CliPipes(const std::vector<std::string>& arguments) {
  // Makes a write to a closed pipe return an error instead of ending the test. The setting is
  // process-wide and stays in force after this object is gone.
  signal(SIGPIPE, SIG_IGN);
  int in[2], out[2];
  // Close-on-exec keeps the original pipe ends out of the child; the duplicates made on 0 and 1 do
  // stay open. A child holding the write end of its own input would not see that input end.
  if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
  char error_template[] = "/tmp/formulas-cli-errors-XXXXXX";
  const int error_fd = mkstemp(error_template);
  if (error_fd < 0) throw std::runtime_error("mkstemp");
  close(error_fd);
  error_path_ = error_template;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addopen(&actions, 2, error_path_.c_str(), O_WRONLY | O_TRUNC, 0600);
  pid_ = Spawn(actions, arguments, {});
  posix_spawn_file_actions_destroy(&actions);
  // The child's ends must be closed here too: while this process holds out[1], reading cannot
  // reach the end of the output, and while it holds in[0], writing cannot report that the child
  // stopped reading.
  close(in[0]);
  close(out[1]);
  in_ = in[1];
  out_ = out[0];
  // A full pipe now gives EAGAIN, which lets Write turn to reading. The child's end is a separate
  // open file and remains blocking.
  fcntl(in_, F_SETFL, O_NONBLOCK);
}

CliPipes::~CliPipes() {
  if (in_ >= 0) close(in_);
  if (out_ >= 0) close(out_);
  std::remove(error_path_.c_str());
  // Finish sets the id to -1, so this handles a child that was not waited for; a result of 0 means
  // it is still running.
  if (pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

void CliPipes::CloseOutput() {
  if (out_ >= 0) close(out_);
  out_ = -1;
}

bool CliPipes::ReadAvailable(int timeout_ms) {
  if (out_ < 0) {
    // Sleeping in place of poll keeps a loop such as the one in Write from spinning once the
    // output is closed.
    std::this_thread::sleep_for(std::chrono::milliseconds(timeout_ms));
    return false;
  }
  pollfd p{out_, POLLIN, 0};
  // A timeout counts as true, meaning that more may still come. The end of the output also wakes
  // poll, and the read below then returns 0.
  if (poll(&p, 1, timeout_ms) <= 0) return true;
  char buffer[65536];
  const ssize_t got = read(out_, buffer, sizeof buffer);
  if (got <= 0) return false;
  output_.append(buffer, static_cast<std::size_t>(got));
  return true;
}

bool CliPipes::Write(const std::string& input, std::chrono::seconds deadline) {
  const auto end = Clock::now() + deadline;
  std::size_t written = 0;
  while (written < input.size()) {
    if (Clock::now() > end) throw std::runtime_error("formulas-cli did not take its input before the deadline");
    // May take less than offered. Of 100000 bytes, the first call offers 65536; if they are
    // accepted, the next offers 34464.
    const ssize_t n = write(in_, input.data() + written, std::min<std::size_t>(input.size() - written, 65536));
    if (n > 0) {
      written += static_cast<std::size_t>(n);
    } else if (n < 0 && errno != EAGAIN) {
      return false;  // the child has closed its input
    }
    // After progress, just collect what is ready; with the pipe full, wait up to 10 ms for output.
    // The result is ignored because the child may close its output and still read.
    ReadAvailable(n > 0 ? 0 : 10);
  }
  return true;
}

// An unfinished last line is not counted: "a\nb" gives 1.
std::size_t CliPipes::LinesRead() const { return static_cast<std::size_t>(std::count(output_.begin(), output_.end(), '\n')); }

void CliPipes::ReadLines(std::size_t lines, std::chrono::seconds deadline) {
  const auto end = Clock::now() + deadline;
  // Ends without an error at the deadline or the end of the output, so callers must check
  // LinesRead. It may also read past the requested lines.
  while (LinesRead() < lines && Clock::now() < end && ReadAvailable(10)) {
  }
}

void CliPipes::CloseInput() {
  if (in_ >= 0) close(in_);
  in_ = -1;
}

int CliPipes::Finish(std::chrono::seconds deadline) {
  const auto end = Clock::now() + deadline;
  CloseInput();
  // Drain before waiting: a child blocked on a full pipe could not exit. The same `end` then
  // limits the wait.
  while (ReadAvailable(10)) {
    if (Clock::now() > end) throw std::runtime_error("formulas-cli did not finish its output before the deadline");
  }
  const int status = WaitFor(pid_, end, &peak_kib_);
  // The process is reaped and its id may be reused, so the destructor must not signal it.
  pid_ = -1;
  errors_ = ReadFile(error_path_);
  return status;
}

}  // namespace testing_support
