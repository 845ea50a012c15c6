/*
 * Fills a FileStamp from stat(). A path that cannot be stat'ed, or that is not a regular file,
 * yields the default non-existing stamp.
 */
#include <sys/stat.h>

#include "platform/file/file_stamp.h"

namespace norvex {

FileStamp StampOf(const std::filesystem::path& path) {
  struct stat st {};
  FileStamp stamp;
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return stamp;
  stamp.exists = true;
  stamp.size = static_cast<std::uint64_t>(st.st_size);
  // For example, 2 s and 500 ns give 2000000500.
  stamp.modifiedNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
  stamp.device = static_cast<std::uint64_t>(st.st_dev);
  stamp.id = static_cast<std::uint64_t>(st.st_ino);
  return stamp;
}

}  // namespace norvex
