#pragma once
// TApplication: the single-threaded UI loop. It runs modal forms (nested
// freely), window timers, events posted from other threads, processing of
// pending events from inside handlers, and the unhandled-error handler.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ui/clock.h"
#include "platform/ui/renderer.h"
#include "platform/ui/types.h"

namespace norvex::ui {

class TControl;
class TDialogs;
class TForm;
class TTimer;

// Silent abandonment (Delphi's Abort): neither logged nor shown.
class EAbort : public std::exception {
 public:
  const char* what() const noexcept override { return "Operation aborted"; }
};
[[noreturn]] void Abort();

// Errors of the UI layer itself (a test driver misused, a loop with nothing
// left to wait for). They are never given to the unhandled-error handler.
class EUiFatal : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

using ExceptionHandler = std::function<void(const std::exception&)>;

class TApplication {
 public:
  static TApplication& Instance();

  // Setup. Without a renderer one is chosen from NORVEX_UI on first use.
  void SetRenderer(std::unique_ptr<Renderer> renderer);
  Renderer& GetRenderer();
  bool HasRenderer() const { return renderer_ != nullptr; }
  // The clock starts real, or virtual when NORVEX_UI_CLOCK=virtual (for
  // unattended scripted runs). Changing it needs no timer running.
  void SetClock(std::unique_ptr<Clock> clock);
  Clock& GetClock() { return *clock_; }
  std::uint64_t NowMs() const { return clock_->NowMs(); }
  TDialogs& Dialogs();

  // Modal loop (used by TForm::ShowModal).
  TModalResult ShowModal(TForm& form);
  const std::vector<TForm*>& ModalForms() const { return modalForms_; }
  TForm* ActiveForm() const { return modalForms_.empty() ? nullptr : modalForms_.back(); }

  // Runs whatever is pending now (posted events, due timers, input) without
  // waiting; for handlers that must keep the window responsive.
  void ProcessPendingEvents();
  // Keeps the loop running for `ms` of the application's clock (the host's
  // Aguardar). On a virtual clock it returns as soon as the time is reached.
  void WaitMs(std::uint64_t ms);
  // Thread-safe: runs `action` on the UI thread at the next loop iteration.
  void PostToUiThread(std::function<void()> action);

  // Runs an event handler; errors go to the unhandled-error handler.
  void Dispatch(const std::function<void()>& handler);
  void HandleException(std::exception_ptr error);
  // The innermost installed handler is active; removal restores the previous.
  void InstallExceptionHandler(const void* owner, ExceptionHandler handler);
  void RemoveExceptionHandlers(const void* owner);
  bool HasExceptionHandler(const void* owner) const;
  // Called when no handler is installed (default: an error message box).
  ExceptionHandler DefaultExceptionHandler;

  // Input from renderers and drivers. A key goes to the form (key preview),
  // then to the focused control's handlers, then to its default behaviour
  // and finally to the form's default and cancel buttons and Tab navigation.
  void DeliverKey(TForm& form, Word key, TShiftState shift, char32_t ch);
  // An operator click: focuses the control and runs its click behaviour.
  void DeliverClick(TControl& control);

  // Used by TTimer and the controls.
  void ArmTimer(TTimer* timer);
  void DisarmTimer(TTimer* timer);
  std::optional<std::uint64_t> NextTimerDueMs() const;
  void NotifyChanged(TControl& control);
  void NotifyDestroyed(TControl& control);

 private:
  TApplication();
  bool RunOnce(bool wait);
  bool RunPosted();
  bool FireDueTimers();
  void WaitIdle();

  std::unique_ptr<Clock> clock_;
  std::unique_ptr<Renderer> renderer_;
  std::vector<TForm*> modalForms_;
  std::vector<TTimer*> timers_;
  std::vector<std::pair<const void*, ExceptionHandler>> handlers_;
  std::mutex postedMutex_;
  std::vector<std::function<void()>> posted_;
};

inline TApplication& Application() { return TApplication::Instance(); }

// Class name of an exception without namespaces ("EZOZuPixException").
std::string ExceptionClassName(const std::exception& error);

}  // namespace norvex::ui
