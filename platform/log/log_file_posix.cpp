#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/log/log_file_detail.h"

namespace norvex::detail {
namespace {

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace

bool AppendLogBytes(const std::filesystem::path& path, std::string_view bytes, std::uint64_t maxBytes) {
  for (bool mayRotate = maxBytes > 0;; mayRotate = false) {
    // O_NONBLOCK: opening a FIFO nobody reads would otherwise wait for ever.
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
      ::close(fd);
      return false;
    }
    const auto size = static_cast<std::uint64_t>(opened.st_size);
    if (mayRotate && size > 0 && size + bytes.size() > maxBytes) {
      // Another process may have rotated it a moment ago: only the file
      // just opened is moved aside, never its fresh successor.
      struct stat current {};
      if (::stat(path.c_str(), &current) == 0 && current.st_dev == opened.st_dev && current.st_ino == opened.st_ino) {
        ::rename(path.c_str(), RotatedLogPath(path).c_str());
      }
      ::close(fd);
      continue;
    }
    const bool written = WriteAll(fd, bytes);
    ::close(fd);
    return written;
  }
}

}  // namespace norvex::detail
