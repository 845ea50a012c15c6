#pragma once
// The lock that settings files are read and rewritten under, so that
// processes (and objects of one process) sharing a file never lose each
// other's changes. It is taken on a small companion file beside the settings
// file (".name.lock"), never on the file itself: every write replaces the
// file, so a lock held on it would stay with the replaced copy. The companion
// file is created on first use and left in place; it stays empty.
// POSIX: flock (released by the system when a process dies). Windows:
// LockFileEx on the first byte.
#include <cstdint>
#include <filesystem>

namespace norvex {

class IniLock {
 public:
  enum class Mode { Shared, Exclusive };

  // ".config.ini.lock" beside "config.ini".
  static std::filesystem::path PathFor(const std::filesystem::path& iniPath);

  // Waits for the lock; the holders only ever read or write one small file.
  // Throws std::system_error when the companion file cannot be opened or
  // locked (for instance in a folder that does not exist).
  IniLock(const std::filesystem::path& lockPath, Mode mode);
  ~IniLock();
  IniLock(const IniLock&) = delete;
  IniLock& operator=(const IniLock&) = delete;

 private:
  std::intptr_t handle_;  // file descriptor or HANDLE
};

}  // namespace norvex
