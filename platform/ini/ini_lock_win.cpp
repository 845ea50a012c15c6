/*
 * Takes the settings lock on Windows. The constructor opens or creates the companion file, locks
 * its first byte with LockFileEx (shared or exclusive per Mode) and keeps the HANDLE in handle_;
 * the destructor unlocks that byte and closes it. A failed lock closes the handle before throwing.
 */
#include <windows.h>

#include <system_error>

#include "platform/ini/ini_lock.h"

namespace norvex {
namespace {

// Turns the wide path into UTF-8 bytes for the std::system_error message.
std::string Utf8Name(const std::filesystem::path& path) {
  const std::u8string name = path.u8string();
  return std::string(name.begin(), name.end());
}

[[noreturn]] void ThrowLastError(DWORD error, const std::string& what) {
  throw std::system_error(static_cast<int>(error), std::system_category(), what);
}

}  // namespace

IniLock::IniLock(const std::filesystem::path& lockPath, Mode mode) {
  constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
  // OPEN_ALWAYS creates the empty file on first use; sharing every access lets all holders open it
  // at once, as the byte lock alone does the excluding.
  HANDLE file = CreateFileW(lockPath.c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE && GetLastError() == ERROR_ACCESS_DENIED) {
    // Read access is enough for LockFileEx.
    file = CreateFileW(lockPath.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                       nullptr);
  }
  if (file == INVALID_HANDLE_VALUE) ThrowLastError(GetLastError(), "cannot open " + Utf8Name(lockPath));
  // One byte at offset 0; locking past the end of the (empty) file is allowed.
  // Without LOCKFILE_FAIL_IMMEDIATELY the call waits for the lock.
  OVERLAPPED at{};
  const DWORD flags = mode == Mode::Exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0;
  if (!LockFileEx(file, flags, 0, 1, 0, &at)) {
    const DWORD error = GetLastError();
    CloseHandle(file);
    ThrowLastError(error, "cannot lock " + Utf8Name(lockPath));
  }
  handle_ = reinterpret_cast<std::intptr_t>(file);
}

IniLock::~IniLock() {
  // Unlocks with the same one-byte range at offset 0 that the constructor locked.
  HANDLE file = reinterpret_cast<HANDLE>(handle_);
  OVERLAPPED at{};
  UnlockFileEx(file, 0, 1, 0, &at);
  CloseHandle(file);
}

}  // namespace norvex
