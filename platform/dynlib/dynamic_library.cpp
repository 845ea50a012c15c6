/*
 * Owns one operating-system library handle and hands loading, lookup and closing to the platform
 * functions. A null handle means nothing is loaded, and every move leaves the source null, so only
 * one object ever closes a given handle.
 */
#include "platform/dynlib/dynamic_library.h"

#include <utility>

namespace norvex {

DynamicLibrary::~DynamicLibrary() { Unload(); }

DynamicLibrary::DynamicLibrary(DynamicLibrary&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)), lastError_(std::move(other.lastError_)) {}

DynamicLibrary& DynamicLibrary::operator=(DynamicLibrary&& other) noexcept {
  if (this != &other) {
    Unload();
    handle_ = std::exchange(other.handle_, nullptr);
    lastError_ = std::move(other.lastError_);
  }
  return *this;
}

DynamicLibrary DynamicLibrary::Load(const std::filesystem::path& pathOrName, std::string& error) {
  DynamicLibrary library;
  library.handle_ = OpenHandle(pathOrName, library.lastError_);
  error = library.lastError_;
  return library;
}

void* DynamicLibrary::Symbol(const char* name) {
  if (handle_ == nullptr) {
    lastError_ = "library not loaded";
    return nullptr;
  }
  // Cleared first because FindSymbol writes the error only on failure, so a successful lookup
  // leaves it empty.
  lastError_.clear();
  return FindSymbol(handle_, name, lastError_);
}

void DynamicLibrary::Unload() {
  if (handle_ != nullptr) CloseLibrary(std::exchange(handle_, nullptr));
}

}  // namespace norvex
