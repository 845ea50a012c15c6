/*
 * Runs a single UI loop around one lazily created renderer and a clock chosen at startup. Each
 * pass through RunOnce runs actions posted from other threads, fires timers that are due and polls
 * the renderer; when none of them made progress and waiting is allowed, it sleeps until the next
 * timer or renderer wake-up (or jumps a virtual clock there). ShowModal pushes a form on
 * modalForms_ and repeats that pass until the form may close, so modal forms nest through
 * recursive calls. Every handler runs through Dispatch, which sends errors to the innermost
 * installed exception handler while letting EUiFatal escape the loop. Timers and forms are kept as
 * non-owned pointers; only posted_ is shared across threads, under postedMutex_.
 */
#include "platform/ui/application.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <typeinfo>

#include "platform/text/type_name.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form.h"
#include "platform/ui/renderer_factory.h"
#include "platform/ui/timer.h"

namespace norvex::ui {

// HandleException swallows EAbort without calling any handler, so this abandons the current event
// silently.
void Abort() { throw EAbort(); }

namespace {

// Guarantees the modal form leaves the stack even when the loop unwinds.
struct ModalScope {
  std::vector<TForm*>& stack;
  TForm& form;
  Renderer& renderer;
  // The constructor and destructor mirror each other; because the destructor removes the form by
  // value, it works whatever was pushed above it.
  ModalScope(std::vector<TForm*>& s, TForm& f, Renderer& r) : stack(s), form(f), renderer(r) {
    form.BeginModal();
    stack.push_back(&form);
    renderer.FormShown(form);
  }
  ~ModalScope() {
    stack.erase(std::remove(stack.begin(), stack.end(), &form), stack.end());
    form.EndModal();
    renderer.FormHidden(form);
  }
};

}  // namespace

// typeid on a reference to a polymorphic type yields the dynamic type, so a derived exception
// reports its own class name.
std::string ExceptionClassName(const std::exception& error) { return text::ShortTypeName(typeid(error)); }

namespace {
// NORVEX_UI_CLOCK=virtual gives unattended runs (scripted headless) a clock
// that jumps to the next timer, so a 30-minute poll finishes at once.
std::unique_ptr<Clock> ClockFromEnvironment() {
  // Any other value, or no variable, gives the real clock.
  const char* kind = std::getenv("NORVEX_UI_CLOCK");
  if (kind && std::string_view(kind) == "virtual") return std::make_unique<VirtualClock>();
  return std::make_unique<RealClock>();
}
}  // namespace

// Only the clock is fixed here; the renderer waits for SetRenderer or the first GetRenderer.
TApplication::TApplication() : clock_(ClockFromEnvironment()) {
  DefaultExceptionHandler = [](const std::exception& error) {
    MessageDlg(error.what(), TMsgDlgType::mtError, mbOKOnly);
  };
}

// A function-local static: built on first call, with initialization that C++ makes thread-safe.
TApplication& TApplication::Instance() {
  static TApplication application;
  return application;
}

void TApplication::SetRenderer(std::unique_ptr<Renderer> renderer) {
  // Passing null is allowed; the next GetRenderer then builds one from the environment again.
  if (!modalForms_.empty()) throw EUiFatal("The renderer cannot change while a form is modal");
  renderer_ = std::move(renderer);
}

Renderer& TApplication::GetRenderer() {
  if (!renderer_) renderer_ = CreateRendererFromEnvironment();
  return *renderer_;
}

void TApplication::SetClock(std::unique_ptr<Clock> clock) {
  // Armed timers' due times are compared with this clock's NowMs, hence the refusal while any is
  // armed.
  if (!timers_.empty()) throw EUiFatal("The clock cannot change while timers are running");
  clock_ = std::move(clock);
}

TDialogs& TApplication::Dialogs() { return GetRenderer().Dialogs(); }

// Order: the scope marks the form modal and shows it, then layout, OnShow, focus on the first
// control if none is focused, OnActivate, and the loop; an exception from these propagates, and
// the scope still pops and hides the form.
TModalResult TApplication::ShowModal(TForm& form) {
  if (form.Modal()) throw EUiFatal("Cannot make a visible window modal: " + form.Name);
  Renderer& renderer = GetRenderer();
  ModalScope scope(modalForms_, form, renderer);
  form.Realign();
  if (form.OnShow) form.OnShow(&form);
  if (!form.ActiveControl()) form.SelectNext(true);
  if (form.OnActivate) form.OnActivate(&form);
  while (!form.CloseRequestedAndAllowed()) RunOnce(true);
  return form.ModalResult();
}

void TApplication::ProcessPendingEvents() {
  // Bounded, so that handlers that keep posting cannot hang the caller.
  for (int i = 0; i < 1000 && RunOnce(false); ++i) {
  }
}

// Each pass runs pending work first; when idle it sleeps until the next timer or the deadline,
// whichever comes first: at now 1000 with ms 500 and a timer due at 1200, it waits 200 ms.
void TApplication::WaitMs(std::uint64_t ms) {
  const std::uint64_t until = NowMs() + ms;
  while (NowMs() < until) {
    if (RunOnce(false)) continue;
    std::optional<std::uint64_t> wake = NextTimerDueMs();
    if (!wake || *wake > until) wake = until;
    if (clock_->IsVirtual()) clock_->AdvanceTo(*wake);
    else GetRenderer().WaitForInput(*wake - std::min(*wake, NowMs()));
  }
}

// The lock covers only the push; with no renderer yet nothing is woken, and the action runs at the
// next RunOnce.
void TApplication::PostToUiThread(std::function<void()> action) {
  {
    std::lock_guard<std::mutex> lock(postedMutex_);
    posted_.push_back(std::move(action));
  }
  if (renderer_) renderer_->Wake();
}

// `|=` evaluates all three steps on every call, so posted actions never starve timers or input.
bool TApplication::RunOnce(bool wait) {
  bool progress = RunPosted();
  progress |= FireDueTimers();
  progress |= GetRenderer().Poll();
  if (progress || !wait) return progress;
  WaitIdle();
  return false;
}

// With a virtual clock and a known wake time it jumps there instead of blocking; without a wake
// time it blocks on input with no timeout, and a time already past gives a timeout of 0.
void TApplication::WaitIdle() {
  Renderer& renderer = GetRenderer();
  std::optional<std::uint64_t> wake = NextTimerDueMs();
  if (auto own = renderer.NextWakeMs(); own && (!wake || *own < *wake)) wake = own;
  const std::uint64_t now = NowMs();
  if (clock_->IsVirtual() && wake) {
    clock_->AdvanceTo(*wake);
    return;
  }
  std::optional<std::uint64_t> timeout;
  if (wake) timeout = *wake > now ? *wake - now : 0;
  renderer.WaitForInput(timeout);
}

// The batch is swapped out under the lock, so actions posted while it runs, from any thread, wait
// for the next call, and handlers run without holding the mutex.
bool TApplication::RunPosted() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard<std::mutex> lock(postedMutex_);
    batch.swap(posted_);
  }
  for (auto& action : batch) Dispatch(action);
  return !batch.empty();
}

// Due timers are snapshotted, then fired earliest first; the stable sort keeps arming order for
// equal due times. The result is true when any was due, even if all were later skipped.
bool TApplication::FireDueTimers() {
  const std::uint64_t now = NowMs();
  std::vector<TTimer*> due;
  for (TTimer* t : timers_)
    if (t->DueMs() <= now) due.push_back(t);
  std::stable_sort(due.begin(), due.end(), [](TTimer* a, TTimer* b) { return a->DueMs() < b->DueMs(); });
  for (TTimer* t : due) {
    // An earlier handler may have stopped or destroyed this one.
    if (std::find(timers_.begin(), timers_.end(), t) == timers_.end() || t->DueMs() > now) continue;
    Dispatch([t] { t->Fire(); });
  }
  return !due.empty();
}

// Only EUiFatal leaves here; everything else, EAbort included, goes to HandleException.
void TApplication::Dispatch(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const EUiFatal&) {
    throw;
  } catch (...) {
    HandleException(std::current_exception());
  }
}

// The exception handler is the last one installed, or DefaultExceptionHandler when none is; an
// error thrown by it is printed to stderr rather than handled again, and a non-std exception is
// wrapped in runtime_error and handled once more.
void TApplication::HandleException(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const EAbort&) {
  } catch (const EUiFatal&) {
    throw;
  } catch (const std::exception& e) {
    const ExceptionHandler& handler = handlers_.empty() ? DefaultExceptionHandler : handlers_.back().second;
    try {
      if (handler) handler(e);
    } catch (const EUiFatal&) {
      throw;
    } catch (const std::exception& inner) {
      std::fprintf(stderr, "norvex: error in the error handler: %s\n", inner.what());
    } catch (...) {
      std::fprintf(stderr, "norvex: unknown error in the error handler\n");
    }
  } catch (...) {
    HandleException(std::make_exception_ptr(std::runtime_error("Exceção desconhecida")));
  }
}

// One owner may install several handlers; RemoveExceptionHandlers drops all of them, wherever they
// sit, so the one installed before becomes active again.
void TApplication::InstallExceptionHandler(const void* owner, ExceptionHandler handler) {
  handlers_.emplace_back(owner, std::move(handler));
}

void TApplication::RemoveExceptionHandlers(const void* owner) {
  handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(),
                                 [owner](const auto& h) { return h.first == owner; }),
                  handlers_.end());
}

bool TApplication::HasExceptionHandler(const void* owner) const {
  return std::any_of(handlers_.begin(), handlers_.end(), [owner](const auto& h) { return h.first == owner; });
}

void TApplication::DeliverKey(TForm& form, Word key, TShiftState shift, char32_t ch) {
  Dispatch([&] {
    // A character without a virtual key (punctuation) comes with key 0: only
    // a handler that zeroes a real key swallows it.
    const bool comTecla = key != 0;
    // Handlers receive key and ch by reference through the lambda, and setting either to 0 stops
    // delivery at that step.
    if (form.KeyPreview && form.OnKeyDown) {
      form.OnKeyDown(&form, key, shift);
      if (comTecla && key == 0) return;
    }
    TControl* target = form.ActiveControl();
    if (target && target->OnKeyDown) {
      target->OnKeyDown(target, key, shift);
      if (comTecla && key == 0) return;
    }
    if (ch != 0) {
      if (form.KeyPreview && form.OnKeyPress) {
        form.OnKeyPress(&form, ch);
        if (ch == 0) return;
      }
      if (target && target->OnKeyPress) {
        target->OnKeyPress(target, ch);
        if (ch == 0) return;
      }
    }
    // Only when no handler swallowed the key does the control's own HandleKey run, then Tab moves
    // focus, backwards with Shift.
    if (target && target->HandleKey(key, shift, ch)) return;
    if (key == vkTab) {
      form.SelectNext((shift & ssShift) == 0);
      return;
    }
    if (key != vkReturn && key != vkEscape) return;
    std::function<void(TControl*)> findButton;
    TButton* found = nullptr;
    // Depth-first in Controls() order, parents before children; the first showing, enabled Default
    // (for Return) or Cancel (for Escape) button is kept, and later matches are ignored.
    findButton = [&](TControl* parent) {
      for (TControl* c : parent->Controls()) {
        auto* button = dynamic_cast<TButton*>(c);
        if (button && !found && button->Showing() && button->EnabledInChain() &&
            (key == vkReturn ? button->Default : button->Cancel))
          found = button;
        findButton(c);
      }
    };
    findButton(&form);
    if (found) found->Click();
  });
}

void TApplication::DeliverClick(TControl& control) {
  Dispatch([&] {
    // Focus is moved before the click so focus-change handlers run first; both run inside
    // Dispatch.
    if (control.CanFocus()) control.SetFocus();
    control.Click();
  });
}

void TApplication::ArmTimer(TTimer* timer) {
  // Arming twice keeps one entry; the wake lets a renderer blocked in WaitForInput recompute its
  // timeout.
  if (std::find(timers_.begin(), timers_.end(), timer) == timers_.end()) timers_.push_back(timer);
  if (renderer_) renderer_->Wake();
}

void TApplication::DisarmTimer(TTimer* timer) {
  timers_.erase(std::remove(timers_.begin(), timers_.end(), timer), timers_.end());
}

// Linear scan for the earliest due time; empty when no timer is armed.
std::optional<std::uint64_t> TApplication::NextTimerDueMs() const {
  std::optional<std::uint64_t> next;
  for (TTimer* t : timers_)
    if (!next || t->DueMs() < *next) next = t->DueMs();
  return next;
}

void TApplication::NotifyChanged(TControl& control) {
  // Without a renderer yet there is nothing to notify, and the change is dropped.
  if (renderer_) renderer_->ControlChanged(control);
}

void TApplication::NotifyDestroyed(TControl& control) {
  if (renderer_) renderer_->ControlDestroyed(control);
}

}  // namespace norvex::ui
