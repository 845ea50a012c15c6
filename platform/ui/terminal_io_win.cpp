/*
 * Windows console counterpart of TerminalIo. The constructor saves the input mode, output mode and
 * output code page. It then enables VT key sequences, window events, VT output processing and
 * UTF-8 output, and creates the event that Wake sets. Read waits on the console input handle and
 * that event together, and turns key-down characters into UTF-8 bytes. The destructor restores the
 * saved modes and code page.
 */
#include <windows.h>

#include "platform/ui/terminal_io.h"

namespace norvex::ui {

struct TerminalIo::State {
  HANDLE input = INVALID_HANDLE_VALUE;
  HANDLE output = INVALID_HANDLE_VALUE;
  HANDLE wake = nullptr;
  DWORD savedInputMode = 0;
  DWORD savedOutputMode = 0;
  UINT savedOutputCp = 0;
};

TerminalIo::TerminalIo() : state_(new State) {
  state_->input = GetStdHandle(STD_INPUT_HANDLE);
  state_->output = GetStdHandle(STD_OUTPUT_HANDLE);
  // Auto-reset (bManualReset FALSE): one Wake ends one wait and is consumed by it.
  state_->wake = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  GetConsoleMode(state_->input, &state_->savedInputMode);
  GetConsoleMode(state_->output, &state_->savedOutputMode);
  state_->savedOutputCp = GetConsoleOutputCP();
  // Keys arrive as the same VT sequences as on a Unix terminal; a resize
  // arrives as a buffer-size event that ends the wait in Read.
  SetConsoleMode(state_->input, ENABLE_VIRTUAL_TERMINAL_INPUT | ENABLE_WINDOW_INPUT);
  SetConsoleMode(state_->output, state_->savedOutputMode | ENABLE_PROCESSED_OUTPUT |
                                     ENABLE_VIRTUAL_TERMINAL_PROCESSING);
  SetConsoleOutputCP(CP_UTF8);
  Write("\x1b[?1049h\x1b[?25l\x1b[2J");
}

TerminalIo::~TerminalIo() {
  Write("\x1b[0m\x1b[?25h\x1b[?1049l");
  SetConsoleMode(state_->input, state_->savedInputMode);
  SetConsoleMode(state_->output, state_->savedOutputMode);
  SetConsoleOutputCP(state_->savedOutputCp);
  if (state_->wake) CloseHandle(state_->wake);
  delete state_;
}

void TerminalIo::Write(std::string_view bytes) {
  DWORD written = 0;
  WriteFile(state_->output, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

std::string TerminalIo::Read(int timeoutMs) {
  HANDLE handles[2] = {state_->input, state_->wake};
  // A negative timeout becomes INFINITE.
  const DWORD wait = WaitForMultipleObjects(2, handles, FALSE, timeoutMs < 0 ? INFINITE : static_cast<DWORD>(timeoutMs));
  // Only a signalled input handle (index 0) leads to reading. A wake, a timeout or a failure
  // returns empty.
  if (wait != WAIT_OBJECT_0) return {};
  std::string bytes;
  DWORD events = 0;
  // Drains every queued event. Non-key events, such as a buffer-size change, are consumed without
  // producing bytes, so a resize returns an empty string.
  while (GetNumberOfConsoleInputEvents(state_->input, &events) && events > 0) {
    INPUT_RECORD record;
    DWORD read = 0;
    if (!ReadConsoleInputW(state_->input, &record, 1, &read) || read == 0) break;
    // Key-up records are skipped, so each press yields its character once.
    if (record.EventType != KEY_EVENT || !record.Event.KeyEvent.bKeyDown) continue;
    const wchar_t ch = record.Event.KeyEvent.uChar.UnicodeChar;
    // Keys that type no character, such as a bare Shift, report 0 and are skipped.
    if (ch == 0) continue;
    char utf8[8];
    const int n = WideCharToMultiByte(CP_UTF8, 0, &ch, 1, utf8, sizeof utf8, nullptr, nullptr);
    bytes.append(utf8, static_cast<size_t>(n > 0 ? n : 0));
  }
  return bytes;
}

void TerminalIo::Wake() { SetEvent(state_->wake); }

int TerminalIo::Columns() const {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!GetConsoleScreenBufferInfo(state_->output, &info)) return 80;
  // Measures the visible window rather than the whole screen buffer; falls back to 80×24 when the
  // console cannot be queried.
  return info.srWindow.Right - info.srWindow.Left + 1;
}

int TerminalIo::Rows() const {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!GetConsoleScreenBufferInfo(state_->output, &info)) return 24;
  return info.srWindow.Bottom - info.srWindow.Top + 1;
}

}  // namespace norvex::ui
