#pragma once
// Append-only text log. Each Append opens the file, writes one line and
// closes it again, so a log deleted or moved while the program runs is simply
// created anew. Lines are UTF-8 in the API and written in the system ANSI code
// page (the logs are read with Notepad). Thread-safe; never throws: a line
// that cannot be written is lost.
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>

namespace norvex {

class LogFile {
 public:
  explicit LogFile(std::filesystem::path path = {});

  std::filesystem::path Path() const;
  // An empty path turns the file log off.
  void SetPath(std::filesystem::path path);

  // Appends `line` followed by CR LF.
  void Append(std::string_view line) noexcept;

 private:
  mutable std::mutex mutex_;
  std::filesystem::path path_;
};

// "dd/mm/yy hh:nn:ss:zzz - " + text, stamped with Now().
std::string TimestampedLine(std::string_view text);

}  // namespace norvex
