/*
 * Windows side of DynamicLibrary, built on LoadLibraryExW, GetProcAddress and FreeLibrary. Error
 * codes are turned into UTF-8 text through FormatMessageW.
 */
#include <windows.h>

#include "platform/dynlib/dynamic_library.h"

namespace norvex {
namespace {

std::string Utf8(const std::wstring& wide) {
  if (wide.empty()) return {};
  // The first call, with no buffer, returns the byte count; the second call fills a string of
  // exactly that size.
  const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                       nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), out.data(), size,
                      nullptr, nullptr);
  return out;
}

std::string SystemMessage(DWORD code) {
  wchar_t* buffer = nullptr;
  // FORMAT_MESSAGE_ALLOCATE_BUFFER makes the system allocate the text and store its pointer
  // through buffer's address, hence the cast and the LocalFree below.
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  std::wstring text = length != 0 ? std::wstring(buffer, length) : std::wstring();
  LocalFree(buffer);
  // System messages end in a line break, so trimming it gives "error N: text" on one line; a code
  // with no text gives just "error N".
  while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' ')) {
    text.pop_back();
  }
  return "error " + std::to_string(code) + (text.empty() ? "" : ": " + Utf8(text));
}

}  // namespace

void* DynamicLibrary::OpenHandle(const std::filesystem::path& pathOrName, std::string& error) {
  // No "missing disk" message boxes; a library given by path finds its own
  // dependencies in its folder.
  DWORD previousMode = 0;
  SetThreadErrorMode(SEM_FAILCRITICALERRORS, &previousMode);
  // LOAD_WITH_ALTERED_SEARCH_PATH is defined only for absolute paths, so a bare name keeps the
  // standard search order.
  const DWORD flags = pathOrName.is_absolute() ? LOAD_WITH_ALTERED_SEARCH_PATH : 0;
  HMODULE module = LoadLibraryExW(pathOrName.c_str(), nullptr, flags);
  // Read before SetThreadErrorMode can change the thread's last error.
  const DWORD code = GetLastError();
  SetThreadErrorMode(previousMode, nullptr);
  if (module == nullptr) {
    error = "cannot load " + Utf8(pathOrName.wstring()) + ": " + SystemMessage(code);
  } else {
    error.clear();
  }
  return reinterpret_cast<void*>(module);
}

void* DynamicLibrary::FindSymbol(void* handle, const char* name, std::string& error) {
  FARPROC symbol = GetProcAddress(static_cast<HMODULE>(handle), name);
  if (symbol == nullptr) {
    error = std::string("symbol not found: ") + name + " (" + SystemMessage(GetLastError()) + ")";
  }
  return reinterpret_cast<void*>(symbol);
}

void DynamicLibrary::CloseLibrary(void* handle) { FreeLibrary(static_cast<HMODULE>(handle)); }

}  // namespace norvex
