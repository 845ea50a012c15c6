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
  const char* defaultChar = codePage == CP_UTF8 ? nullptr : "?";
  const int n = WideCharToMultiByte(codePage, 0, w.data(), static_cast<int>(w.size()), nullptr, 0, defaultChar, nullptr);
  std::string s(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(codePage, 0, w.data(), static_cast<int>(w.size()), s.data(), n, defaultChar, nullptr);
  return s;
}

}  // namespace

std::string AnsiToUtf8(std::string_view ansi) { return Narrow(Widen(ansi, CP_ACP, 0), CP_UTF8); }

std::string Utf8ToAnsi(std::string_view utf8) { return Narrow(Widen(utf8, CP_UTF8, 0), CP_ACP); }

}  // namespace norvex::text
