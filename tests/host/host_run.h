#pragma once

// Runs the built norva-host as a user would: a child process with its own
// standard output and error, waited for, its exit status read (128 + the
// signal number when a signal ended it), in the test's working folder or in
// one given. Needs NORVA_HOST_FILE, the path of the built binary. Start() and
// Wait() let several runs overlap.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "database/scratch_dir.h"

extern char** environ;

namespace host_test {

struct HostRun {
  int status = -1;
  std::string out;
  std::string err;
};

inline std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// One run of norva-host; its output goes to files of a scratch folder, so that
// runs at the same time never wait on a pipe. Standard input is `input`, or
// the file `input_file` names when it is given (/dev/null when neither is);
// it runs in `directory` when one is given.
class HostProcess {
 public:
  explicit HostProcess(std::vector<std::string> args, const std::string& input = "",
                       const std::string& input_file = "", const std::string& directory = "")
      : args_(std::move(args)) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!directory.empty()) posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
    if (!input.empty()) std::ofstream(scratch_.File("in"), std::ios::binary) << input;
    const std::string stdin_file = !input_file.empty() ? input_file
                                   : input.empty()     ? "/dev/null"
                                                       : scratch_.File("in");
    posix_spawn_file_actions_addopen(&actions, 0, stdin_file.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, scratch_.File("out").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, scratch_.File("err").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> argv;
    static std::string program = NORVA_HOST_FILE;
    argv.push_back(program.data());
    for (std::string& arg : args_) argv.push_back(arg.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ) != 0)
      pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~HostProcess() {
    if (pid_ > 0) Wait();
  }
  HostProcess(const HostProcess&) = delete;
  HostProcess& operator=(const HostProcess&) = delete;

  HostRun Wait() {
    HostRun run;
    int status = 0;
    if (pid_ > 0 && ::waitpid(pid_, &status, 0) == pid_)
      run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    pid_ = -1;
    run.out = ReadText(scratch_.File("out"));
    run.err = ReadText(scratch_.File("err"));
    return run;
  }

 private:
  std::vector<std::string> args_;
  database_test::ScratchDir scratch_;
  pid_t pid_ = -1;
};

inline HostRun Host(std::vector<std::string> args, const std::string& input = "",
                    const std::string& input_file = "", const std::string& directory = "") {
  return HostProcess(std::move(args), input, input_file, directory).Wait();
}

}  // namespace host_test
