#pragma once
// Lays a form out as lines of terminal text: controls top to bottom (buttons
// on one row share a line), the status panels in their colours, the pictures
// (QR codes) with half-block characters, one module per column and two per
// line, black on white with a margin so that a phone can scan them.
#include <string>
#include <vector>

namespace norvex::ui {

class TForm;

// Lines with ANSI colour sequences, each at most `columns` characters wide.
std::vector<std::string> LayoutFormForTerminal(TForm& form, int columns);

// The text of a line without its escape sequences.
std::string StripAnsi(const std::string& line);

}  // namespace norvex::ui
