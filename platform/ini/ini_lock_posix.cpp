#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "platform/ini/ini_lock.h"

namespace norvex {
namespace {

[[noreturn]] void ThrowErrno(int error, const std::string& what) {
  throw std::system_error(error, std::generic_category(), what);
}

}  // namespace

IniLock::IniLock(const std::filesystem::path& lockPath, Mode mode) {
  // 0666 lets the umask decide, as for the settings file itself. A lock file
  // another user created may be read-only for us: flock needs no write access.
  int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0 && (errno == EACCES || errno == EROFS)) fd = ::open(lockPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) ThrowErrno(errno, "cannot open " + lockPath.string());
  const int operation = mode == Mode::Exclusive ? LOCK_EX : LOCK_SH;
  int rc;
  while ((rc = ::flock(fd, operation)) != 0 && errno == EINTR) {
  }
  if (rc != 0) {
    const int error = errno;
    ::close(fd);
    ThrowErrno(error, "cannot lock " + lockPath.string());
  }
  handle_ = fd;
}

IniLock::~IniLock() {
  // Closing the descriptor releases the lock.
  ::close(static_cast<int>(handle_));
}

}  // namespace norvex
