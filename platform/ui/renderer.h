#pragma once
// What turns the form model into something a person (or a test) sees, and
// feeds input back. Nothing here assumes a particular windowing system: a
// renderer gets notified of changes, is polled by the application's loop and
// may block waiting for input.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace norvex::ui {

class TControl;
class TDialogs;
class TForm;

class Renderer {
 public:
  virtual ~Renderer() = default;
  virtual std::string_view Name() const = 0;

  virtual void FormShown(TForm&) {}
  virtual void FormHidden(TForm&) {}
  virtual void ControlChanged(TControl&) {}
  virtual void ControlDestroyed(TControl&) {}

  // Delivers input that is already available, without blocking, to the
  // application (keys, clicks). True when anything happened.
  virtual bool Poll() = 0;
  // Blocks until input arrives, Wake() is called or the timeout (ms of the
  // application's clock; nullopt: no timeout) passes.
  virtual void WaitForInput(std::optional<std::uint64_t> timeoutMs) = 0;
  // A moment (application clock) at which the renderer wants to act by itself.
  virtual std::optional<std::uint64_t> NextWakeMs() { return std::nullopt; }
  // Thread-safe: interrupts WaitForInput.
  virtual void Wake() = 0;

  virtual TDialogs& Dialogs() = 0;

  // Saves what the form looks like on screen as a PNG file; false when the
  // renderer draws no pictures.
  virtual bool SaveScreenshot(TForm&, const std::string& /*pngPath*/) { return false; }
};

}  // namespace norvex::ui
