#include "platform/log/log_file.h"

#include <fstream>

#include "platform/text/codepage.h"
#include "platform/time/datetime.h"

namespace norvex {

LogFile::LogFile(std::filesystem::path path) : path_(std::move(path)) {}

void LogFile::SetPath(std::filesystem::path path) {
  std::lock_guard lock(mutex_);
  path_ = std::move(path);
}

std::filesystem::path LogFile::Path() const {
  std::lock_guard lock(mutex_);
  return path_;
}

void LogFile::Append(std::string_view line) noexcept {
  try {
    std::string bytes = text::Utf8ToAnsi(line);
    bytes += "\r\n";
    std::lock_guard lock(mutex_);
    if (path_.empty()) return;
    // std::filesystem::path opens wide (Unicode) names on Windows too.
    std::ofstream file(path_, std::ios::binary | std::ios::app);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  } catch (...) {
    // A log line that cannot be written is dropped; logging never fails the caller.
  }
}

std::string TimestampedLine(std::string_view text) {
  std::string line = FormatDateTime("dd/mm/yy hh:nn:ss:zzz", Now());
  line += " - ";
  line += text;
  return line;
}

}  // namespace norvex
