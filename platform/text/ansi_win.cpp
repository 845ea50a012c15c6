// The system ANSI code page on Windows is the process's active code page.
#include <windows.h>

#include "platform/text/codepage.h"

#include <string>

namespace norvex::text {
namespace {

std::wstring Widen(std::string_view s, UINT codePage, DWORD flags) {
  if (s.empty()) return {};
  const int n = MultiByteToWideChar(codePage, flags, s.data(), static_cast<int>(s.size()), nullptr, 0);
  std::wstring w(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(codePage, flags, s.data(), static_cast<int>(s.size()), w.data(), n);
  return w;
}

std::string Narrow(const std::wstring& w, UINT codePage) {
  if (w.empty()) return {};
  // No "best fit" look-alikes (Greek delta as "d"): a character the code page
  // lacks becomes "?", as on Linux.
  const bool ansi = codePage != CP_UTF8;
  const DWORD flags = ansi ? WC_NO_BEST_FIT_CHARS : 0;
  const char* defaultChar = ansi ? "?" : nullptr;
  const int n = WideCharToMultiByte(codePage, flags, w.data(), static_cast<int>(w.size()), nullptr, 0, defaultChar, nullptr);
  std::string s(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(codePage, flags, w.data(), static_cast<int>(w.size()), s.data(), n, defaultChar, nullptr);
  return s;
}

// A character outside the BMP (two UTF-16 units) would come out as two "?";
// it is one character, so it becomes one.
std::wstring OneUnitPerCharacter(std::wstring w) {
  std::size_t out = 0;
  for (std::size_t i = 0; i < w.size(); ++i) {
    const bool pair = IS_HIGH_SURROGATE(w[i]) && i + 1 < w.size() && IS_LOW_SURROGATE(w[i + 1]);
    w[out++] = pair ? L'?' : w[i];
    if (pair) ++i;
  }
  w.resize(out);
  return w;
}

}  // namespace

std::string AnsiToUtf8(std::string_view ansi) { return Narrow(Widen(ansi, CP_ACP, 0), CP_UTF8); }

std::string Utf8ToAnsi(std::string_view utf8) {
  return Narrow(OneUnitPerCharacter(Widen(utf8, CP_UTF8, 0)), CP_ACP);
}

}  // namespace norvex::text
