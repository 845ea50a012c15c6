#pragma once
// The few operating-system services the UI needs outside any renderer.
#include <string>

namespace norvex::ui {

// Opens a file or web address with the program the system associates with it
// (xdg-open on Linux, ShellExecute on Windows). The target is passed as one
// argument, never through a shell. False when it could not be started.
bool OpenWithSystem(const std::string& fileOrUrl);

bool StdinIsTerminal();
bool DisplayAvailable();

}  // namespace norvex::ui
