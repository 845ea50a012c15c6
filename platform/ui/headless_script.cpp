/*
 * Turns a semicolon-separated unattended script, as read from NORVEX_UI_SCRIPT, into answers for
 * the scripted dialogs and timed rules for the headless renderer. Each item is NAME=VALUE.
 * CONFIRM, INPUT and FILE set the ScriptedDialogs defaults, and ESC, KEY, CLICK, SHOW, SELECT and
 * TEXT each append one ScriptRule whose delay comes from the seconds after the value's last '@'.
 * KeyFromName and CharOfKey translate between key names, key codes and typed characters. A
 * malformed item throws std::invalid_argument quoting that item, and items before it have already
 * been applied.
 */
#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string>

#include "platform/text/text_ops.h"
#include "platform/ui/headless_renderer.h"

namespace norvex::ui {

namespace {

// Matching ignores ASCII case, so "yes" and "Yes" both give mrYes. An unknown name gives mrNone,
// which the CONFIRM branch rejects.
TModalResult ResultFromName(std::string_view name) {
  const std::string n = text::UpperAscii(name);
  if (n == "OK") return mrOk;
  if (n == "CANCEL") return mrCancel;
  if (n == "YES") return mrYes;
  if (n == "NO") return mrNo;
  if (n == "ABORT") return mrAbort;
  if (n == "RETRY") return mrRetry;
  if (n == "IGNORE") return mrIgnore;
  return mrNone;
}

// Converts decimal seconds into whole milliseconds, dropping any fraction of a millisecond: "1.5"
// gives 1500 and "0.0004" gives 0. A non-number, a negative value or trailing text such as "2s"
// all end in the same invalid_argument naming the whole item, because the catch turns stod's own
// exceptions into that single throw.
std::uint64_t Seconds(std::string_view text, std::string_view item) {
  try {
    size_t used = 0;
    const double seconds = std::stod(std::string(text), &used);
    // Requiring `used == text.size()` rejects text left after the number; stod alone would accept
    // "3abc" as 3.
    if (used == text.size() && seconds >= 0) return static_cast<std::uint64_t>(seconds * 1000);
  } catch (const std::exception&) {
  }
  throw std::invalid_argument("NORVEX_UI_SCRIPT: bad time in \"" + std::string(item) + "\"");
}

// Keystroke rules pass a key and no control. Control rules pass key 0 together with the control's
// name.
ScriptRule Rule(std::uint64_t delayMs, Word key, std::string control = {},
                ScriptRule::TAction action = ScriptRule::TAction::Click, std::string value = {}) {
  ScriptRule rule;
  rule.DelayMs = delayMs;
  rule.Key = key;
  rule.Control = std::move(control);
  rule.Action = action;
  rule.Value = std::move(value);
  return rule;
}

}  // namespace

// Names match regardless of ASCII case. "F1" to "F12" map onto consecutive codes starting at vkF1,
// so "f5" gives f = 5 and vkF1 + 4. A single letter or digit maps to its uppercased character
// code. Anything else, including "F0" and "F13", returns 0, which callers treat as unknown.
Word KeyFromName(std::string_view name) {
  const std::string n = text::UpperAscii(name);
  static const std::pair<const char*, Word> kNames[] = {
      {"ESC", vkEscape}, {"ESCAPE", vkEscape}, {"ENTER", vkReturn}, {"RETURN", vkReturn},
      {"TAB", vkTab}, {"SPACE", vkSpace}, {"BACKSPACE", vkBack}, {"UP", vkUp}, {"DOWN", vkDown},
      {"LEFT", vkLeft}, {"RIGHT", vkRight}, {"HOME", vkHome}, {"END", vkEnd}, {"DELETE", vkDelete}};
  for (const auto& [text, key] : kNames)
    if (n == text) return key;
  // The size check leaves a bare "F" to the single-character case below, which returns the code of
  // 'F'.
  if (n.size() >= 2 && n[0] == 'F' && std::all_of(n.begin() + 1, n.end(), ::isdigit)) {
    const int f = std::stoi(n.substr(1));
    if (f >= 1 && f <= 12) return static_cast<Word>(vkF1 + f - 1);
  }
  // The name was uppercased above, so "a" yields the code of 'A'.
  if (n.size() == 1 && std::isalnum(static_cast<unsigned char>(n[0]))) return static_cast<Word>(n[0]);
  return 0;
}

// Enter, Escape, Backspace and Space type 13, 27, 8 and ' ', and digit and capital-letter codes
// type themselves. Every other key types nothing (0).
char32_t CharOfKey(Word key) {
  switch (key) {
    case vkReturn: return 13;
    case vkEscape: return 27;
    case vkBack: return 8;
    case vkSpace: return ' ';
    default: break;
  }
  if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) return key;
  return 0;
}

// Empty items, such as those from ";;" or a trailing ';', are skipped. Looping while start <= size
// lets a final item without ';' be read; afterwards start moves one past the end and the loop
// stops.
void ApplyHeadlessScript(std::string_view script, ScriptedDialogs& dialogs, std::vector<ScriptRule>& rules) {
  size_t start = 0;
  while (start <= script.size()) {
    size_t end = script.find(';', start);
    if (end == std::string_view::npos) end = script.size();
    const std::string_view item = script.substr(start, end - start);
    start = end + 1;
    if (item.empty()) continue;
    const size_t eq = item.find('=');
    if (eq == std::string_view::npos)
      throw std::invalid_argument("NORVEX_UI_SCRIPT: \"" + std::string(item) + "\" has no '='");
    const std::string key = text::UpperAscii(item.substr(0, eq));
    const std::string_view value = item.substr(eq + 1);
    // Only the last '@' divides the target from the delay, so a value may itself contain '@'. For
    // example, "TEXT=Name:a@b@2" has the target "Name:a@b" and a delay of 2000 ms.
    const size_t at = value.rfind('@');
    if (key == "CONFIRM") {
      const TModalResult r = ResultFromName(value);
      if (r == mrNone) throw std::invalid_argument("NORVEX_UI_SCRIPT: unknown answer \"" + std::string(value) + "\"");
      dialogs.DefaultMessageAnswer = r;
    } else if (key == "INPUT") {
      dialogs.DefaultInput = std::string(value);
    } else if (key == "FILE") {
      dialogs.DefaultFile = std::string(value);
    } else if (key == "ESC") {
      // For ESC the whole value is the delay, so "ESC=3" sends Escape after 3000 ms.
      rules.push_back(Rule(Seconds(value, item), vkEscape));
    } else if (key == "KEY" && at != std::string_view::npos) {
      const Word k = KeyFromName(value.substr(0, at));
      if (!k) throw std::invalid_argument("NORVEX_UI_SCRIPT: unknown key in \"" + std::string(item) + "\"");
      rules.push_back(Rule(Seconds(value.substr(at + 1), item), k));
    } else if (key == "CLICK" && at != std::string_view::npos && at > 0) {
      rules.push_back(Rule(Seconds(value.substr(at + 1), item), 0, std::string(value.substr(0, at))));
    } else if (key == "SHOW" && at != std::string_view::npos && at > 0) {
      rules.push_back(
          Rule(Seconds(value.substr(at + 1), item), 0, std::string(value.substr(0, at)), ScriptRule::TAction::Show));
    } else if ((key == "SELECT" || key == "TEXT") && at != std::string_view::npos) {
      // NAME:VALUE before the '@'; the value may hold ':' itself.
      const std::string_view target = value.substr(0, at);
      // Only the first colon splits the target. "TEXT=Edit1:a:b@0" sets the control "Edit1" to
      // "a:b", and a leading colon leaves no name and is rejected.
      const size_t colon = target.find(':');
      if (colon == std::string_view::npos || colon == 0)
        throw std::invalid_argument("NORVEX_UI_SCRIPT: \"" + std::string(item) + "\" has no control:value");
      const std::string argument(target.substr(colon + 1));
      // A SELECT index must be one or more digits, so negative or empty indexes are refused. The
      // index stays a string in the rule's Value.
      if (key == "SELECT" && (argument.empty() || !std::all_of(argument.begin(), argument.end(), ::isdigit)))
        throw std::invalid_argument("NORVEX_UI_SCRIPT: bad index in \"" + std::string(item) + "\"");
      rules.push_back(Rule(Seconds(value.substr(at + 1), item), 0, std::string(target.substr(0, colon)),
                           key == "SELECT" ? ScriptRule::TAction::Select : ScriptRule::TAction::SetText, argument));
    } else {
      throw std::invalid_argument("NORVEX_UI_SCRIPT: unknown item \"" + std::string(item) + "\"");
    }
  }
}

}  // namespace norvex::ui
