#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/ui/system_shell.h"

extern char** environ;

namespace norvex::ui {

bool OpenWithSystem(const std::string& fileOrUrl) {
  if (fileOrUrl.empty()) return false;
  // "--" is not understood by xdg-open, so a leading '-' is made harmless.
  const std::string target = fileOrUrl[0] == '-' ? "./" + fileOrUrl : fileOrUrl;
  char program[] = "xdg-open";
  char* argv[] = {program, const_cast<char*>(target.c_str()), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0) return false;
  int status = 0;
  // xdg-open returns once it has handed the target to the right program.
  if (waitpid(pid, &status, 0) < 0) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool StdinIsTerminal() { return isatty(STDIN_FILENO) == 1 && isatty(STDOUT_FILENO) == 1; }

bool DisplayAvailable() {
  const char* display = std::getenv("DISPLAY");
  return display && *display;
}

}  // namespace norvex::ui
