#pragma once
// Append-only text log. Each Append opens the file, writes one line and
// closes it again, so a log deleted or moved while the program runs is simply
// created anew (owner-only on POSIX). Lines are UTF-8 in the API and written
// in the system ANSI code page (the logs are read with Notepad). A path that
// is not a regular file (a FIFO, a device) is never written and never waited
// for. Thread-safe; never throws: a line that cannot be written is lost.
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>

namespace norvex {

class LogFile {
 public:
  // With `maxBytes` not 0, a line that would take the file past it first
  // moves the file to "<path>.1" (replacing the older copy) and starts a new
  // one: the log never holds much more than twice that on disk.
  explicit LogFile(std::filesystem::path path = {}, std::uint64_t maxBytes = 0);

  std::filesystem::path Path() const;
  // An empty path turns the file log off.
  void SetPath(std::filesystem::path path);

  // Appends `line` followed by CR LF.
  void Append(std::string_view line) noexcept;

 private:
  mutable std::mutex mutex_;
  std::filesystem::path path_;
  std::uint64_t maxBytes_;
};

// "dd/mm/yy hh:nn:ss:zzz - " + text, stamped with Now().
std::string TimestampedLine(std::string_view text);

}  // namespace norvex
