/*
 * POSIX terminal access. The constructor saves the termios settings and switches to raw input,
 * then creates a non-blocking pipe that both Wake and the SIGWINCH handler write to, then enters
 * the alternate screen. The destructor undoes these steps. Read polls stdin and the pipe together,
 * so a wake or a resize ends the wait. resizeWakeFd is global, so resize wake-ups go to the most
 * recently constructed TerminalIo until its destructor clears it.
 */
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>

#include "platform/ui/terminal_io.h"

namespace norvex::ui {

namespace {
// The wake pipe of the terminal in use: a resize wakes the waiting reader,
// which then finds the new size.
std::atomic<int> resizeWakeFd{-1};

// Runs as a signal handler, so it only calls write. It restores errno so the interrupted code
// never sees it changed.
void OnResize(int) {
  const int saved = errno;
  const int fd = resizeWakeFd.load();
  if (fd >= 0) {
    const char byte = 1;
    [[maybe_unused]] ssize_t ignored = write(fd, &byte, 1);
  }
  errno = saved;
}
}  // namespace

struct TerminalIo::State {
  termios saved{};
  bool restored = false;
  int wakePipe[2] = {-1, -1};
  struct sigaction savedResize {};
};

TerminalIo::TerminalIo() : state_(new State) {
  if (tcgetattr(STDIN_FILENO, &state_->saved) == 0) {
    termios raw = state_->saved;
    // With ICRNL off, Enter arrives as '\r'. With ISIG off (below), Ctrl+C arrives as byte 3
    // instead of raising a signal.
    raw.c_iflag &= ~static_cast<tcflag_t>(ICRNL | IXON | BRKINT | ISTRIP | INPCK);
    raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON | IEXTEN | ISIG);
    // VMIN = VTIME = 0 makes read return at once with whatever is available, possibly nothing; the
    // waiting is done by poll.
    raw.c_cc[VMIN] = 0;
    raw.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  } else {
    state_->restored = true;  // not a terminal: nothing to restore
  }
  if (pipe(state_->wakePipe) == 0) {
    // Non-blocking ends lets the signal handler never block on a full pipe, and lets the drain
    // loop in Read stop when the pipe is empty.
    fcntl(state_->wakePipe[0], F_SETFL, O_NONBLOCK);
    fcntl(state_->wakePipe[1], F_SETFL, O_NONBLOCK);
    resizeWakeFd = state_->wakePipe[1];
  }
  struct sigaction resize {};
  resize.sa_handler = OnResize;
  sigemptyset(&resize.sa_mask);
  // SA_RESTART lets most system calls interrupted by a resize resume instead of failing with
  // EINTR.
  resize.sa_flags = SA_RESTART;
  sigaction(SIGWINCH, &resize, &state_->savedResize);
  // Enters the alternate screen, hides the cursor and clears the screen; the destructor reverses
  // these.
  Write("\x1b[?1049h\x1b[?25l\x1b[2J");
}

TerminalIo::~TerminalIo() {
  // Resets text attributes, shows the cursor and leaves the alternate screen.
  Write("\x1b[0m\x1b[?25h\x1b[?1049l");
  if (!state_->restored) tcsetattr(STDIN_FILENO, TCSANOW, &state_->saved);
  sigaction(SIGWINCH, &state_->savedResize, nullptr);
  resizeWakeFd = -1;
  for (int fd : state_->wakePipe)
    if (fd >= 0) close(fd);
  delete state_;
}

void TerminalIo::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

std::string TerminalIo::Read(int timeoutMs) {
  pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {state_->wakePipe[0], POLLIN, 0}};
  // A timeout or a poll error, including an interruption, returns empty. If the pipe could not be
  // created, only stdin is watched.
  if (poll(fds, state_->wakePipe[0] >= 0 ? 2 : 1, timeoutMs) <= 0) return {};
  char buffer[256];
  // Drains every pending wake byte, so several wakes end just one wait.
  if (fds[1].revents & POLLIN)
    while (read(state_->wakePipe[0], buffer, sizeof buffer) > 0) {
    }
  std::string bytes;
  if (fds[0].revents & POLLIN) {
    // Reads at most 256 bytes per call; the rest stays for the next Read. An escape sequence cut
    // in two is completed by the key decoder.
    const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
    if (n > 0) bytes.assign(buffer, static_cast<size_t>(n));
  }
  return bytes;
}

void TerminalIo::Wake() {
  if (state_->wakePipe[1] >= 0) {
    const char byte = 1;
    [[maybe_unused]] ssize_t ignored = write(state_->wakePipe[1], &byte, 1);
  }
}

int TerminalIo::Columns() const {
  winsize size{};
  // Falls back to 80 columns (and 24 rows below) when stdout is not a terminal or reports a size
  // of 0.
  return ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 ? size.ws_col : 80;
}

int TerminalIo::Rows() const {
  winsize size{};
  return ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 ? size.ws_row : 24;
}

}  // namespace norvex::ui
