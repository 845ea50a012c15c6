/*
 * Windows system-shell services. A UTF-8 target is widened to UTF-16 and handed to ShellExecuteW.
 * The terminal check requires both stdin and stdout to be consoles, and display availability is
 * read from the process's window station flags.
 */
#include <windows.h>
#include <shellapi.h>
#include <io.h>
#include <stdio.h>

#include <string>

#include "platform/ui/system_shell.h"

namespace norvex::ui {

namespace {
// Uses two passes: the first call returns the needed length in UTF-16 units, and the second fills
// a buffer of exactly that size.
std::wstring Widen(const std::string& utf8) {
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), n);
  return wide;
}
}  // namespace

bool OpenWithSystem(const std::string& fileOrUrl) {
  if (fileOrUrl.empty()) return false;
  const std::wstring target = Widen(fileOrUrl);
  const auto result = reinterpret_cast<INT_PTR>(
      ShellExecuteW(nullptr, L"open", target.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  // ShellExecuteW reports success with a value greater than 32; smaller values are error codes.
  return result > 32;
}

bool StdinIsTerminal() { return _isatty(_fileno(stdin)) != 0 && _isatty(_fileno(stdout)) != 0; }

// An interactive session's window station is visible; a service's is not.
bool DisplayAvailable() {
  USEROBJECTFLAGS flags{};
  HWINSTA station = GetProcessWindowStation();
  // When the station or its flags cannot be read, a display is assumed.
  if (!station || !GetUserObjectInformationW(station, UOI_FLAGS, &flags, sizeof flags, nullptr)) return true;
  return (flags.dwFlags & WSF_VISIBLE) != 0;
}

}  // namespace norvex::ui
