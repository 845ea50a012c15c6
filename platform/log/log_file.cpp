/*
 * Appends UTF-8 text to a log file under a mutex, converting each line to the ANSI code page and
 * adding CR LF, then passing the bytes to the platform AppendLogBytes, which opens, may rotate,
 * writes and closes on every call. TimestampedLine builds the prefixed text that callers hand to
 * Append.
 */
#include "platform/log/log_file.h"

#include "platform/log/log_file_detail.h"
#include "platform/text/codepage.h"
#include "platform/time/datetime.h"

namespace norvex {

namespace detail {

// Appends ".1" to the whole path, so "app.log" rotates to "app.log.1" rather than replacing the
// extension.
std::filesystem::path RotatedLogPath(const std::filesystem::path& path) {
  std::filesystem::path rotated = path;
  rotated += ".1";
  return rotated;
}

}  // namespace detail

LogFile::LogFile(std::filesystem::path path, std::uint64_t maxBytes) : path_(std::move(path)), maxBytes_(maxBytes) {}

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
    // Conversion runs before the lock is taken, so only the file write is serialized.
    std::string bytes = text::Utf8ToAnsi(line);
    bytes += "\r\n";
    std::lock_guard lock(mutex_);
    if (path_.empty()) return;
    detail::AppendLogBytes(path_, bytes, maxBytes_);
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
