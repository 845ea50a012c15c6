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

constexpr mode_t kOwnerOnly = S_IRUSR | S_IWUSR;

// A temporary beside `path` holding `bytes`, closed; throws (leaving nothing
// behind) on failure.
std::filesystem::path WriteTemporary(const std::filesystem::path& path, std::string_view bytes,
                                     bool flushToDisk, FileAccess access) {
  std::filesystem::path temp;
  int fd = -1;
  // 0666 lets the umask decide, as for any newly created file.
  const mode_t mode = access == FileAccess::OwnerOnly ? kOwnerOnly : 0666;
  for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
    temp = detail::TempSiblingPath(path);
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) ThrowErrno(errno, "cannot create " + temp.string());

  struct stat existing {};
  if (access == FileAccess::OwnerOnly) {
    ::fchmod(fd, kOwnerOnly);  // exactly 0600, whatever the umask took away
  } else if (::stat(path.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) {
    // A replaced file keeps its permissions (a file holding secrets stays private).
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
  if (error != 0) {
    ::unlink(temp.c_str());
    ThrowErrno(error, step + path.string());
  }
  return temp;
}

// Folders whose file system has no hard links answer link() with one of these.
bool NoHardLinks(int error) {
  return error == EPERM || error == ENOTSUP || error == EOPNOTSUPP || error == ENOSYS;
}

}  // namespace

void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         bool flushToDisk, FileAccess access) {
  const std::filesystem::path temp = WriteTemporary(path, bytes, flushToDisk, access);
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    const int error = errno;
    ::unlink(temp.c_str());
    ThrowErrno(error, "cannot replace " + path.string());
  }
  if (flushToDisk) SyncFolder(path.parent_path());
}

bool CreateFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                          bool flushToDisk, FileAccess access) {
  const std::filesystem::path temp = WriteTemporary(path, bytes, flushToDisk, access);
  // link() never replaces: the name appears, already complete, for one caller only.
  bool created = ::link(temp.c_str(), path.c_str()) == 0;
  int error = created ? 0 : errno;
  if (!created && NoHardLinks(error)) {
    // Reserve the name exclusively, then put the content in its place.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kOwnerOnly);
    error = fd < 0 ? errno : 0;
    if (fd >= 0) {
      ::close(fd);
      created = ::rename(temp.c_str(), path.c_str()) == 0;
      if (!created) {
        error = errno;
        ::unlink(path.c_str());
      }
    }
  }
  ::unlink(temp.c_str());  // after a link: the second name of the same file
  if (!created && error != EEXIST) ThrowErrno(error, "cannot create " + path.string());
  if (created && flushToDisk) SyncFolder(path.parent_path());
  return created;
}

bool CreateEmptyFileIfMissing(const std::filesystem::path& path, FileAccess access) {
  const mode_t mode = access == FileAccess::OwnerOnly ? kOwnerOnly : 0666;
  // O_NONBLOCK: a FIFO of that name must not hold the caller.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NONBLOCK | O_CLOEXEC, mode);
  if (fd < 0) return false;
  if (access == FileAccess::OwnerOnly) ::fchmod(fd, kOwnerOnly);
  ::close(fd);
  return true;
}

}  // namespace norvex
