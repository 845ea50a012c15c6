#pragma once
// Terminal renderer: the innermost modal form drawn as text (see
// terminal_layout.h) to the size of the terminal and drawn again when that
// size changes, keys read from the keyboard (arrows, digits, Enter, ESC,
// F-keys, Tab). Dialogs are drawn as forms; the clipboard is also offered to
// the terminal (OSC 52) so that a copied Pix code can be pasted elsewhere.
// The terminal is taken (raw keys, alternate screen) only while a form is
// modal, so the host program has it back between calls.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

#include "platform/ui/form_dialogs.h"
#include "platform/ui/renderer.h"

namespace norvex::ui {

class TerminalIo;

class TerminalRenderer : public Renderer {
 public:
  TerminalRenderer();
  ~TerminalRenderer() override;
  std::string_view Name() const override { return "terminal"; }

  void FormShown(TForm&) override;
  void FormHidden(TForm&) override;
  void ControlChanged(TControl&) override { dirty_ = true; }
  void ControlDestroyed(TControl&) override { dirty_ = true; }
  bool Poll() override;
  void WaitForInput(std::optional<std::uint64_t> timeoutMs) override;
  void Wake() override;
  TDialogs& Dialogs() override { return dialogs_; }

 private:
  class TerminalDialogs : public FormDialogs {
   public:
    explicit TerminalDialogs(TerminalRenderer& owner) : owner_(owner) {}
    void SetClipboardText(const std::string& text) override;

   private:
    TerminalRenderer& owner_;
  };
  void Redraw();
  bool Resized() const;  // since the last Redraw

  std::mutex ioMutex_;  // Wake() may come from another thread
  std::unique_ptr<TerminalIo> io_;
  std::condition_variable idle_;  // waits while no form is shown
  bool woken_ = false;
  TerminalDialogs dialogs_{*this};
  std::string pending_;
  bool dirty_ = true;
  int drawnColumns_ = 0;
  int drawnRows_ = 0;
};

}  // namespace norvex::ui
