#pragma once
// Raw access to the controlling terminal (console on Windows): raw keyboard
// input, UTF-8 output with ANSI escape sequences, size, and waiting for input
// that another thread can interrupt.
#include <string>
#include <string_view>

namespace norvex::ui {

class TerminalIo {
 public:
  // Switches to raw input, the alternate screen and a hidden cursor.
  TerminalIo();
  // Restores everything.
  ~TerminalIo();
  TerminalIo(const TerminalIo&) = delete;
  TerminalIo& operator=(const TerminalIo&) = delete;

  void Write(std::string_view bytes);
  // Waits up to `timeoutMs` (negative: no limit) for input, a change of size
  // or Wake(); returns the bytes available (empty on timeout, resize or wake).
  std::string Read(int timeoutMs);
  void Wake();  // thread-safe
  int Columns() const;
  int Rows() const;

 private:
  struct State;
  State* state_;
};

}  // namespace norvex::ui
