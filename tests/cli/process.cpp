#include "process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace testing_support {
namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The command that starts the binary: the emulator first when cross-built.
std::vector<std::string> Command() {
  std::vector<std::string> command;
  std::string emulator = FORMULAS_CLI_EMULATOR;
  for (std::size_t start = 0; !emulator.empty() && start <= emulator.size();) {
    const std::size_t end = emulator.find(';', start);
    command.push_back(emulator.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  command.push_back(FORMULAS_CLI_PATH);
  return command;
}

}  // namespace

Outcome RunCli(const std::vector<std::string>& arguments, const std::string& input,
               const std::vector<std::string>& environment) {
  char dir_template[] = "/tmp/formulas-cli-test-XXXXXX";
  const std::string dir = mkdtemp(dir_template);
  const std::string in_path = dir + "/in", out_path = dir + "/out", err_path = dir + "/err";
  std::ofstream(in_path, std::ios::binary) << input;

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, in_path.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);

  std::vector<std::string> command = Command();
  command.insert(command.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& a : command) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> env_strings;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    bool replaced = false;
    for (const std::string& added : environment) {
      replaced = replaced || entry.substr(0, entry.find('=') + 1) == added.substr(0, added.find('=') + 1);
    }
    if (!replaced) env_strings.push_back(entry);
  }
  env_strings.insert(env_strings.end(), environment.begin(), environment.end());
  std::vector<char*> envp;
  for (std::string& e : env_strings) envp.push_back(e.data());
  envp.push_back(nullptr);

  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) throw std::runtime_error("cannot start " + command[0]);
  int wait_status = 0;
  waitpid(pid, &wait_status, 0);

  Outcome outcome;
  outcome.out = ReadFile(out_path);
  outcome.err = ReadFile(err_path);
  outcome.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1;
  for (const std::string& p : {in_path, out_path, err_path}) std::remove(p.c_str());
  rmdir(dir.c_str());
  return outcome;
}

}  // namespace testing_support
