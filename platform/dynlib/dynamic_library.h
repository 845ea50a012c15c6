#pragma once
// A shared library loaded at run time (dlopen / LoadLibraryW), unloaded when
// the object goes away. Move-only.
#include <filesystem>
#include <string>

namespace norvex {

class DynamicLibrary {
 public:
  DynamicLibrary() = default;
  ~DynamicLibrary();
  DynamicLibrary(DynamicLibrary&& other) noexcept;
  DynamicLibrary& operator=(DynamicLibrary&& other) noexcept;
  DynamicLibrary(const DynamicLibrary&) = delete;
  DynamicLibrary& operator=(const DynamicLibrary&) = delete;

  // Loads a path or a bare name (searched the system's way). Returns an
  // object with IsLoaded() false and `error` set when loading fails. On
  // Windows, build the path from UTF-8 text with std::filesystem::path(std::u8string)
  // so non-ANSI names survive.
  static DynamicLibrary Load(const std::filesystem::path& pathOrName, std::string& error);

  bool IsLoaded() const { return handle_ != nullptr; }
  // nullptr when the symbol is missing (LastError() tells why).
  void* Symbol(const char* name);
  template <class F>
  F* Function(const char* name) {
    return reinterpret_cast<F*>(Symbol(name));
  }
  void Unload();
  // The last error from Load or Symbol; empty after a success.
  const std::string& LastError() const { return lastError_; }

 private:
  // Operating-system part (dynamic_library_posix.cpp / dynamic_library_win.cpp).
  static void* OpenHandle(const std::filesystem::path& pathOrName, std::string& error);
  static void* FindSymbol(void* handle, const char* name, std::string& error);
  static void CloseLibrary(void* handle);

  void* handle_ = nullptr;
  std::string lastError_;
};

}  // namespace norvex
