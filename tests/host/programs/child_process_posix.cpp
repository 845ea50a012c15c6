#include "child_process.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

extern char** environ;

namespace norvex::testing {
namespace {

// Starts the program with its standard output (and error, when asked) going
// into a pipe; returns the pid and the pipe's reading end.
int Spawn(const std::vector<std::string>& args, bool mergeErrors, int& readEnd) {
  int fds[2];
  if (pipe(fds) != 0) throw std::runtime_error("pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  if (mergeErrors) posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, fds[1]);

  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  if (rc != 0) {
    close(fds[0]);
    throw std::runtime_error("cannot start " + args[0]);
  }
  readEnd = fds[0];
  return pid;
}

int Reap(int pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

ProgramRun RunProgram(const std::vector<std::string>& args) {
  int out = -1;
  const int pid = Spawn(args, true, out);
  ProgramRun run;
  char chunk[4096];
  for (;;) {
    const ssize_t n = read(out, chunk, sizeof chunk);
    if (n > 0) {
      run.output.append(chunk, static_cast<std::size_t>(n));
    } else if (n == 0 || errno != EINTR) {
      break;
    }
  }
  close(out);
  run.exitCode = Reap(pid);
  return run;
}

BackgroundProgram::BackgroundProgram(const std::vector<std::string>& args) { pid_ = Spawn(args, false, out_); }

BackgroundProgram::~BackgroundProgram() {
  kill(pid_, SIGTERM);
  Reap(pid_);
  close(out_);
}

std::string BackgroundProgram::ReadLine() {
  std::string line;
  char c;
  for (;;) {
    const ssize_t n = read(out_, &c, 1);
    if (n == 1) {
      if (c == '\n') break;
      line.push_back(c);
    } else if (n == 0 || errno != EINTR) {
      break;
    }
  }
  return line;
}

}  // namespace norvex::testing
