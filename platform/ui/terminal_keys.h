#pragma once
// Turns the bytes a terminal sends into key events (VT/xterm sequences).
#include <string>
#include <vector>

#include "platform/ui/types.h"

namespace norvex::ui {

struct TerminalKey {
  Word Key = 0;
  TShiftState Shift = 0;
  char32_t Char = 0;  // the character typed, 0 for none
  bool operator==(const TerminalKey&) const = default;
};

// Decodes every complete key in `bytes` and removes it. A lone ESC at the end
// is the Escape key (terminals send sequences in one piece).
std::vector<TerminalKey> DecodeTerminalKeys(std::string& bytes);

}  // namespace norvex::ui
