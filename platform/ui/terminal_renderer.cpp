/*
 * Connects the application's forms to a terminal. FormShown opens a TerminalIo and FormHidden
 * closes it once no modal form is left. Poll and WaitForInput read bytes into pending_, decode
 * whole keys for the active form, and redraw when a change or a new terminal size calls for it.
 * pending_ keeps partial sequences between reads. io_ is guarded by ioMutex_ wherever Wake may run
 * on another thread.
 */
#include "platform/ui/terminal_renderer.h"

#include <chrono>

#include "platform/text/base64.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/ui/terminal_io.h"
#include "platform/ui/terminal_keys.h"
#include "platform/ui/terminal_layout.h"

namespace norvex::ui {

TerminalRenderer::TerminalRenderer() = default;

TerminalRenderer::~TerminalRenderer() = default;

void TerminalRenderer::TerminalDialogs::SetClipboardText(const std::string& text) {
  FormDialogs::SetClipboardText(text);
  // OSC 52: clipboard "c" set to the base64 of the text, ended by BEL.
  if (owner_.io_) owner_.io_->Write("\x1b]52;c;" + text::Base64Encode(text) + "\x07");
}

void TerminalRenderer::FormShown(TForm&) {
  dirty_ = true;
  std::lock_guard<std::mutex> lock(ioMutex_);
  if (!io_) io_ = std::make_unique<TerminalIo>();
}

void TerminalRenderer::FormHidden(TForm&) {
  dirty_ = true;
  // Another modal form still needs the terminal.
  if (!Application().ModalForms().empty()) return;
  std::lock_guard<std::mutex> lock(ioMutex_);
  io_.reset();
  // Partial key bytes from the closed screen are not delivered to a later form.
  pending_.clear();
}

void TerminalRenderer::Redraw() {
  dirty_ = false;
  drawnColumns_ = io_->Columns();
  drawnRows_ = io_->Rows();
  TForm* form = Application().ActiveForm();
  // Draws from the home position without clearing first, then clears below the last line.
  std::string screen = "\x1b[H";
  if (form) {
    const auto lines = LayoutFormForTerminal(*form, drawnColumns_, drawnRows_);
    // No line break after the last line, so a full screen does not scroll.
    for (size_t i = 0; i < lines.size(); ++i) screen += lines[i] + (i + 1 < lines.size() ? "\r\n" : "");
  }
  screen += "\x1b[0m\x1b[J";
  io_->Write(screen);
}

bool TerminalRenderer::Resized() const { return io_->Columns() != drawnColumns_ || io_->Rows() != drawnRows_; }

bool TerminalRenderer::Poll() {
  if (!io_) return false;
  pending_ += io_->Read(0);
  const auto keys = DecodeTerminalKeys(pending_);
  for (const TerminalKey& key : keys) {
    TForm* form = Application().ActiveForm();
    if (form) Application().DeliverKey(*form, key.Key, key.Shift, key.Char);
  }
  if (dirty_ || Resized()) Redraw();
  return !keys.empty();
}

void TerminalRenderer::WaitForInput(std::optional<std::uint64_t> timeoutMs) {
  if (!io_) {  // no form: only timers or posted events can come
    std::unique_lock<std::mutex> lock(ioMutex_);
    const auto limit = std::chrono::milliseconds(timeoutMs ? *timeoutMs : 1000);
    idle_.wait_for(lock, limit, [this] { return woken_; });
    woken_ = false;
    return;
  }
  if (dirty_ || Resized()) Redraw();
  // The timeout is capped at 2^30 ms to fit an int; no timeout waits with -1. The bytes read are
  // decoded by the next Poll.
  const int timeout = timeoutMs ? static_cast<int>(std::min<std::uint64_t>(*timeoutMs, 1u << 30)) : -1;
  pending_ += io_->Read(timeout);
}

void TerminalRenderer::Wake() {
  std::lock_guard<std::mutex> lock(ioMutex_);
  if (io_) {
    io_->Wake();
  } else {
    woken_ = true;
    idle_.notify_all();
  }
}

}  // namespace norvex::ui
