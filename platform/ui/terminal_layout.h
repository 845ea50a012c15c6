#pragma once
// Lays a form out as the lines of a terminal screen: controls top to bottom
// (buttons on one row share a line), the status panels in their colours, the
// pictures (QR codes) with half-block characters, one module per column and
// two per line, black on white with four modules of white around them so that
// a phone can scan them.
//
// Every cell gets an explicit background and foreground (the form's or the
// panel's colour, text in the colour that reads on it), so the screen looks
// the same on dark and light terminal themes. When the form is taller than
// the screen, a picture that does not fit is replaced by a line asking for a
// larger window with the size it needs; the other controls stay.
#include <string>
#include <vector>

namespace norvex::ui {

class TForm;

// Exactly `rows` lines (rows <= 0: as many as the form needs), each exactly
// `columns` characters wide, with ANSI colour sequences.
std::vector<std::string> LayoutFormForTerminal(TForm& form, int columns, int rows = 0);

// The text of a line without its escape sequences.
std::string StripAnsi(const std::string& line);

}  // namespace norvex::ui
