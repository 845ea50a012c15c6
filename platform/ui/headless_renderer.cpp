/*
 * Serves both as a driver for tests and as a renderer that draws nothing. Driver calls look up
 * controls on the modal forms, innermost first, and deliver clicks, keys and selections through
 * the application so handlers run as they would for real input. Each Poll does one piece of work:
 * a due script rule for the active form, or else the head queued step once it is ready. showings_
 * records, per shown form, when it appeared and which rules already fired; NextWakeMs derives the
 * next due time from it. WaitForInput blocks on a condition variable that Wake signals.
 */
#include "platform/ui/headless_renderer.h"

#include <chrono>

#include "platform/text/utf8.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

namespace norvex::ui {

TForm& HeadlessRenderer::ActiveForm() const {
  TForm* form = Application().ActiveForm();
  if (!form) throw EUiFatal("No modal form is showing");
  return *form;
}

// Walks the modal forms from the innermost; a form's own name is checked before its controls, and
// the first match wins, so an inner form shadows an outer one.
TControl& HeadlessRenderer::Control(std::string_view name) const {
  const auto& forms = Application().ModalForms();
  for (auto it = forms.rbegin(); it != forms.rend(); ++it) {
    if ((*it)->Name == name) return **it;
    if (auto* control = (*it)->Find<TControl>(name)) return *control;
  }
  throw EUiFatal("No control named " + std::string(name) + " on the showing forms");
}

TControl& HeadlessRenderer::Usable(std::string_view name) const {
  TControl& control = Control(name);
  if (!control.Showing() || !control.EnabledInChain())
    throw EUiFatal("Control " + std::string(name) + " is hidden or disabled");
  return control;
}

void HeadlessRenderer::Click(std::string_view name) { Application().DeliverClick(Usable(name)); }

// Focus is moved first, then each code point goes as a key press to the control's form: digits and
// capitals keep their code, lower-case letters map to the capital's code ('a' 97 gives 65), and
// any other character goes with key 0.
void HeadlessRenderer::Type(std::string_view name, std::string_view utf8Text) {
  TControl& control = Usable(name);
  TForm* form = control.Form();
  Application().Dispatch([&] { control.SetFocus(); });
  for (size_t pos = 0; pos < utf8Text.size();) {
    const char32_t ch = text::NextCodePoint(utf8Text, pos);
    Word key = 0;
    if ((ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z')) key = static_cast<Word>(ch);
    else if (ch >= 'a' && ch <= 'z') key = static_cast<Word>(ch - 32);
    Application().DeliverKey(*form, key, 0, ch);
  }
}

// A grid keeps its current column and takes the index as the row.
void HeadlessRenderer::Select(std::string_view name, int index) {
  TControl& control = Usable(name);
  Application().Dispatch([&] {
    if (control.CanFocus()) control.SetFocus();
    if (auto* items = dynamic_cast<TItemsControl*>(&control)) items->UserSelect(index);
    else if (auto* pages = dynamic_cast<TPageControl*>(&control)) pages->UserSelectPage(index);
    else if (auto* grid = dynamic_cast<TStringGrid*>(&control)) grid->SelectCell(grid->Col(), index);
    else throw EUiFatal("Control " + control.Name + " has no items to select");
  });
}

void HeadlessRenderer::PressKey(Word key, TShiftState shift) {
  Application().DeliverKey(ActiveForm(), key, shift, CharOfKey(key));
}

// Only the virtual clock can jump; pending events are processed afterwards, so anything that
// became due by the new time gets its turn.
void HeadlessRenderer::AdvanceClock(std::uint64_t ms) {
  Clock& clock = Application().GetClock();
  if (!clock.IsVirtual()) throw EUiFatal("AdvanceClock needs the virtual clock");
  clock.AdvanceTo(clock.NowMs() + ms);
  Application().ProcessPendingEvents();
}

void HeadlessRenderer::Then(std::function<void()> action) {
  steps_.push_back({std::nullopt, nullptr, std::move(action)});
}

void HeadlessRenderer::When(std::function<bool()> condition, std::function<void()> action) {
  steps_.push_back({std::nullopt, std::move(condition), std::move(action)});
}

void HeadlessRenderer::At(std::uint64_t clockMs, std::function<void()> action) {
  steps_.push_back({clockMs, nullptr, std::move(action)});
}

// Reassigning resets the fired rules, so each new showing of the same form runs the script again.
void HeadlessRenderer::FormShown(TForm& form) {
  showings_[&form] = {Application().NowMs(), {}};
  if (Transcript) Transcript("form shown: " + form.Caption());
}

void HeadlessRenderer::FormHidden(TForm& form) {
  showings_.erase(&form);
  if (Transcript) Transcript("form closed: " + form.Caption() + " (" + std::to_string(form.ModalResult()) + ")");
}

// Fires at most one rule per call. A form shown at 1000 ms with a 30 ms rule is due from 1030. A
// rule is marked fired before it runs, so a loop nested inside its action does not fire it again;
// a rule naming a control absent from this form stays unmarked.
bool HeadlessRenderer::RunRules() {
  TForm* form = Application().ActiveForm();
  if (!form || Rules.empty()) return false;
  Showing& showing = showings_[form];
  const std::uint64_t now = Application().NowMs();
  for (size_t i = 0; i < Rules.size(); ++i) {
    const ScriptRule& rule = Rules[i];
    if (showing.firedRules.count(i) || now < showing.shownMs + rule.DelayMs) continue;
    if (!rule.Control.empty()) {
      auto* control = form->Find<TControl>(rule.Control);
      if (!control) continue;  // a rule for another form
      showing.firedRules.insert(i);
      RunControlRule(rule, *control);
    } else {
      showing.firedRules.insert(i);
      if (Transcript) Transcript("script: key " + std::to_string(rule.Key));
      Application().DeliverKey(*form, rule.Key, 0, CharOfKey(rule.Key));
    }
    return true;
  }
  return false;
}

void HeadlessRenderer::RunControlRule(const ScriptRule& rule, TControl& control) {
  using A = ScriptRule::TAction;
  // Show only writes the value to the transcript.
  if (rule.Action == A::Show) {
    if (Transcript) Transcript("script: " + rule.Control + " = " + control.ValueText());
    return;
  }
  // A typed text may be a password: the transcript names the control only.
  if (Transcript)
    Transcript("script: " + std::string(rule.Action == A::Click ? "click " : rule.Action == A::Select ? "select " : "text ") +
               rule.Control + (rule.Action == A::Select ? " " + rule.Value : ""));
  // As an operator: only a control on screen and enabled takes it.
  if (!control.Showing() || !control.EnabledInChain()) return;
  Application().Dispatch([&] {
    switch (rule.Action) {
      case A::Click:
        Application().DeliverClick(control);
        break;
      case A::Select:
        // The select value is parsed with std::stoi; a control that is neither an items control
        // nor a page control ignores it.
        if (auto* items = dynamic_cast<TItemsControl*>(&control)) items->UserSelect(std::stoi(rule.Value));
        else if (auto* pages = dynamic_cast<TPageControl*>(&control)) pages->UserSelectPage(std::stoi(rule.Value));
        break;
      case A::SetText:
        if (auto* edit = dynamic_cast<TEdit*>(&control)) {
          edit->SetText(rule.Value);
        } else if (auto* memo = dynamic_cast<TMemo*>(&control)) {
          memo->Lines().SetText(rule.Value);
        }
        break;
      case A::Show:
        break;
    }
  });
}

// Rules come before steps. Steps run strictly in order: a head step that is not ready holds back
// all later ones. Its action is moved out and popped before running, so a nested loop polling from
// inside it cannot run it twice.
bool HeadlessRenderer::Poll() {
  if (RunRules()) return true;
  if (steps_.empty()) return false;
  const Step& head = steps_.front();
  if (head.atMs && Application().NowMs() < *head.atMs) return false;
  if (head.condition && !head.condition()) return false;
  std::function<void()> action = std::move(steps_.front().action);
  steps_.pop_front();
  action();
  return true;
}

// Earliest of the head step's time and the due times of unfired rules that apply to the active
// form; condition steps add no time, and an overdue rule yields a time already passed.
std::optional<std::uint64_t> HeadlessRenderer::NextWakeMs() {
  std::optional<std::uint64_t> next;
  if (!steps_.empty() && steps_.front().atMs) next = steps_.front().atMs;
  if (TForm* form = Application().ActiveForm(); form && !Rules.empty()) {
    const Showing& showing = showings_[form];
    for (size_t i = 0; i < Rules.size(); ++i) {
      if (showing.firedRules.count(i)) continue;
      if (!Rules[i].Control.empty() && !form->Find<TControl>(Rules[i].Control)) continue;
      const std::uint64_t due = showing.shownMs + Rules[i].DelayMs;
      if (!next || due < *next) next = due;
    }
  }
  return next;
}

// With the real clock and a timeout, expiry just returns. With the virtual clock or no timeout,
// only another thread can wake it, so after StallGraceMs it throws instead of hanging.
void HeadlessRenderer::WaitForInput(std::optional<std::uint64_t> timeoutMs) {
  std::unique_lock<std::mutex> lock(wakeMutex_);
  if (timeoutMs && !Application().GetClock().IsVirtual()) {
    wakeSignal_.wait_for(lock, std::chrono::milliseconds(*timeoutMs), [this] { return woken_; });
  } else if (!wakeSignal_.wait_for(lock, std::chrono::milliseconds(StallGraceMs), [this] { return woken_; })) {
    // Nothing is scheduled and nobody will ever press a key here: only another
    // thread could still post something. After a moment, report the dead end
    // instead of hanging.
    TForm* form = Application().ActiveForm();
    throw EUiFatal("The UI loop has nothing left to wait for" +
                   (form ? " (form " + form->Name + " \"" + form->Caption() + "\")" : std::string()));
  }
  // Reset after each wake, so the next wait blocks again.
  woken_ = false;
}

// The flag is set under the lock and the notify follows its release, so a waiter cannot miss the
// wake between its check and its wait.
void HeadlessRenderer::Wake() {
  {
    std::lock_guard<std::mutex> lock(wakeMutex_);
    woken_ = true;
  }
  wakeSignal_.notify_all();
}

}  // namespace norvex::ui
