/*
 * Fills a FileStamp from the open handle's file information. A path that cannot be opened or
 * queried, or that names a folder, yields the default non-existing stamp.
 */
#include <windows.h>

#include "platform/file/file_stamp.h"

namespace norvex {

FileStamp StampOf(const std::filesystem::path& path) {
  FileStamp stamp;
  // Opening with no access rights reads the attributes without locking anyone out.
  HANDLE file = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return stamp;
  BY_HANDLE_FILE_INFORMATION info{};
  const bool ok = GetFileInformationByHandle(file, &info) &&
                  !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
  CloseHandle(file);
  if (!ok) return stamp;
  // Joins two 32-bit halves: a high half of 1 and a low half of 5 give 4294967301.
  auto join = [](DWORD high, DWORD low) { return (static_cast<std::uint64_t>(high) << 32) | low; };
  stamp.exists = true;
  stamp.size = join(info.nFileSizeHigh, info.nFileSizeLow);
  // 100 ns units since 1601.
  stamp.modifiedNs = static_cast<std::int64_t>(
      join(info.ftLastWriteTime.dwHighDateTime, info.ftLastWriteTime.dwLowDateTime) * 100);
  // The volume serial number takes the device's role, so the volume and the file index together
  // tell files apart.
  stamp.device = info.dwVolumeSerialNumber;
  stamp.id = join(info.nFileIndexHigh, info.nFileIndexLow);
  return stamp;
}

}  // namespace norvex
