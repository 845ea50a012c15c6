#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "platform/file/atomic_file.h"
#include "platform/file/atomic_file_detail.h"

namespace norvex {
namespace {

[[noreturn]] void ThrowErrno(int error, const std::string& what) {
  throw std::system_error(error, std::generic_category(), what);
}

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

// Makes the rename itself durable; best effort.
void SyncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         bool flushToDisk) {
  std::filesystem::path temp;
  int fd = -1;
  for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
    temp = detail::TempSiblingPath(path);
    // 0666 lets the umask decide, as for any newly created file.
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) ThrowErrno(errno, "cannot create " + temp.string());

  // A replaced file keeps its permissions (a file holding secrets stays private).
  struct stat existing {};
  if (::stat(path.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) {
    ::fchmod(fd, existing.st_mode & 07777);
  }

  int error = 0;
  std::string step;
  if (!WriteAll(fd, bytes)) {
    error = errno;
    step = "cannot write ";
  } else if (flushToDisk && ::fsync(fd) != 0) {
    error = errno;
    step = "cannot flush ";
  }
  if (::close(fd) != 0 && error == 0) {
    error = errno;
    step = "cannot close ";
  }
  if (error == 0 && ::rename(temp.c_str(), path.c_str()) != 0) {
    error = errno;
    step = "cannot replace ";
  }
  if (error != 0) {
    ::unlink(temp.c_str());
    ThrowErrno(error, step + path.string());
  }
  if (flushToDisk) SyncFolder(path.parent_path());
}

}  // namespace norvex
