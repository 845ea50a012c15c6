#include <windows.h>

#include "platform/log/log_file_detail.h"

namespace norvex::detail {
namespace {

bool WriteAll(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    const DWORD chunk = bytes.size() > 0x40000000 ? 0x40000000 : static_cast<DWORD>(bytes.size());
    DWORD written = 0;
    if (!WriteFile(file, bytes.data(), chunk, &written, nullptr)) return false;
    bytes.remove_prefix(written);
  }
  return true;
}

bool SameFile(const BY_HANDLE_FILE_INFORMATION& a, const BY_HANDLE_FILE_INFORMATION& b) {
  return a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
         a.nFileIndexLow == b.nFileIndexLow;
}

// The identity of the file now at `path`.
bool CurrentFile(const std::filesystem::path& path, BY_HANDLE_FILE_INFORMATION& info) {
  HANDLE file = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  const bool ok = GetFileInformationByHandle(file, &info);
  CloseHandle(file);
  return ok;
}

}  // namespace

bool AppendLogBytes(const std::filesystem::path& path, std::string_view bytes, std::uint64_t maxBytes) {
  for (bool mayRotate = maxBytes > 0;; mayRotate = false) {
    // FILE_APPEND_DATA alone: every write goes to the end, also with other writers.
    HANDLE file = CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    // A pipe or a device could make the write wait for ever.
    BY_HANDLE_FILE_INFORMATION opened{};
    if (GetFileType(file) != FILE_TYPE_DISK || !GetFileInformationByHandle(file, &opened) ||
        (opened.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
      CloseHandle(file);
      return false;
    }
    const std::uint64_t size = (static_cast<std::uint64_t>(opened.nFileSizeHigh) << 32) | opened.nFileSizeLow;
    if (mayRotate && size > 0 && size + bytes.size() > maxBytes) {
      CloseHandle(file);
      // Another process may have rotated it a moment ago: only the file
      // just opened is moved aside, never its fresh successor.
      BY_HANDLE_FILE_INFORMATION current{};
      if (CurrentFile(path, current) && SameFile(current, opened)) {
        MoveFileExW(path.c_str(), RotatedLogPath(path).c_str(), MOVEFILE_REPLACE_EXISTING);
      }
      continue;
    }
    const bool written = WriteAll(file, bytes);
    CloseHandle(file);
    return written;
  }
}

}  // namespace norvex::detail
