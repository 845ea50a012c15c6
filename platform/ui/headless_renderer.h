#pragma once
// Headless renderer: draws nothing. Tests and automation drive the forms
// through its driver API (find controls by name, click, type, press keys,
// read values, answer dialogs, run steps when the loop is idle). An
// unattended script (NORVEX_UI_SCRIPT) can answer dialogs and press keys or
// click buttons a given time after each modal form is shown.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/ui/application.h"
#include "platform/ui/component.h"
#include "platform/ui/renderer.h"
#include "platform/ui/scripted_dialogs.h"

namespace norvex::ui {

// One rule of the unattended script: `Delay` ms after a modal form is shown,
// press `Key` or act on the control `Control` (once per showing): click it,
// or, when `Text` is set, type that text into it, or, when `Index` is set,
// select that item or page of it.
struct ScriptRule {
  std::uint64_t DelayMs = 0;
  Word Key = 0;
  std::string Control;
  std::optional<std::string> Text;
  std::optional<int> Index;
};

// Parses "confirm=ok;input=texto;file=/tmp/a.pfx;esc=30;key=F3@2;click=btPagar@1;
// select=pgPaginas:2@1;type=edtSenha:1234@1" (a typed text holds no ';').
// Throws std::invalid_argument naming the item it does not understand.
void ApplyHeadlessScript(std::string_view script, ScriptedDialogs& dialogs, std::vector<ScriptRule>& rules);
// "ESC", "ENTER", "TAB", "SPACE", "BACKSPACE", "UP", "DOWN", "LEFT", "RIGHT",
// "HOME", "END", "DELETE", "F1".."F12", or one letter or digit. 0 if unknown.
Word KeyFromName(std::string_view name);
// The character a key produces (Enter 13, ESC 27, Backspace 8, Space ' ').
char32_t CharOfKey(Word key);

class HeadlessRenderer : public Renderer {
 public:
  HeadlessRenderer() = default;
  std::string_view Name() const override { return "headless"; }

  // ---- driver ----
  TForm& ActiveForm() const;  // the innermost modal form; EUiFatal when none
  // Looked up in the modal forms, innermost first.
  TControl& Control(std::string_view name) const;
  template <class T>
  T& Control(std::string_view name) const;
  std::string Text(std::string_view name) const { return Control(name).ValueText(); }
  // As an operator would: the control must be visible and enabled.
  void Click(std::string_view name);
  void Type(std::string_view name, std::string_view utf8Text);
  void Select(std::string_view name, int index);
  void PressKey(Word key, TShiftState shift = 0);
  void AdvanceClock(std::uint64_t ms);
  ScriptedDialogs& Scripted() { return dialogs_; }

  // Steps run one per loop iteration, in order, when ready: `Then` at once,
  // `When` once its condition holds, `At` once the clock reaches the time.
  // Nested loops and handlers that process pending events run them too, so a
  // step meant for a given form should wait for it with `When`.
  void Then(std::function<void()> action);
  void When(std::function<bool()> condition, std::function<void()> action);
  void At(std::uint64_t clockMs, std::function<void()> action);
  size_t PendingSteps() const { return steps_.size(); }

  std::vector<ScriptRule> Rules;
  // How long (real time) an idle loop with nothing scheduled waits for another
  // thread to post something before it fails with EUiFatal.
  int StallGraceMs = 1000;
  // Receives a line per form shown or closed and per dialog (scripted runs).
  std::function<void(const std::string&)> Transcript;

  // ---- renderer ----
  void FormShown(TForm& form) override;
  void FormHidden(TForm& form) override;
  bool Poll() override;
  void WaitForInput(std::optional<std::uint64_t> timeoutMs) override;
  std::optional<std::uint64_t> NextWakeMs() override;
  void Wake() override;
  TDialogs& Dialogs() override { return dialogs_; }

 private:
  struct Step {
    std::optional<std::uint64_t> atMs;
    std::function<bool()> condition;
    std::function<void()> action;
  };
  struct Showing {
    std::uint64_t shownMs = 0;
    std::set<size_t> firedRules;
  };
  bool RunRules();
  TControl& Usable(std::string_view name) const;

  ScriptedDialogs dialogs_;
  std::deque<Step> steps_;
  std::map<const TForm*, Showing> showings_;
  std::mutex wakeMutex_;
  std::condition_variable wakeSignal_;
  bool woken_ = false;
};

template <class T>
T& HeadlessRenderer::Control(std::string_view name) const {
  auto* typed = dynamic_cast<T*>(&Control(name));
  if (!typed) throw EUiFatal("Control " + std::string(name) + " has another type");
  return *typed;
}

}  // namespace norvex::ui
