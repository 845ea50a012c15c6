/*
 * Replaces or creates a file in one step on Windows. The bytes go into a new temporary file beside
 * the target, which is flushed when asked, and a single MoveFileExW then puts it under the final
 * name. WriteTemporary serves both writers: WriteFileAtomically lets the move overwrite the
 * target, while CreateFileAtomically lets the move fail when the name is taken. Once the temporary
 * exists, any failure deletes it before a std::system_error carrying the Windows error code is
 * thrown.
 */
#include <windows.h>

#include <system_error>

#include "platform/file/atomic_file.h"
#include "platform/file/atomic_file_detail.h"

// FileAccess::OwnerOnly changes nothing here: a new file takes the
// permissions its folder passes on (the user's own folders are private).

namespace norvex {
namespace {

std::string Utf8Name(const std::filesystem::path& path) {
  const std::u8string name = path.u8string();
  return std::string(name.begin(), name.end());
}

[[noreturn]] void ThrowLastError(DWORD error, const std::string& what) {
  throw std::system_error(static_cast<int>(error), std::system_category(), what);
}

bool WriteAll(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    // WriteFile takes a DWORD count, so larger views go out in pieces of at most 1 GiB
    // (0x40000000). A 3 GiB view takes three calls, or more if a call writes less than asked.
    const DWORD chunk = bytes.size() > 0x40000000 ? 0x40000000 : static_cast<DWORD>(bytes.size());
    DWORD written = 0;
    if (!WriteFile(file, bytes.data(), chunk, &written, nullptr)) return false;
    // Only what was actually written is dropped, so a short write loops to send the rest.
    bytes.remove_prefix(written);
  }
  return true;
}

// A temporary beside `path` holding `bytes`, closed; throws (leaving nothing
// behind) on failure.
std::filesystem::path WriteTemporary(const std::filesystem::path& path, std::string_view bytes,
                                     bool flushToDisk) {
  std::filesystem::path temp;
  HANDLE file = INVALID_HANDLE_VALUE;
  DWORD error = 0;
  // CREATE_NEW fails with ERROR_FILE_EXISTS on a name collision, so a fresh name is tried, up to
  // 16 times. Any other error ends the loop at once.
  for (int attempt = 0; attempt < 16 && file == INVALID_HANDLE_VALUE; ++attempt) {
    temp = detail::TempSiblingPath(path);
    file = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
    error = GetLastError();
    if (file == INVALID_HANDLE_VALUE && error != ERROR_FILE_EXISTS) break;
  }
  if (file == INVALID_HANDLE_VALUE) ThrowLastError(error, "cannot create " + Utf8Name(temp));

  error = 0;
  std::string step;
  if (!WriteAll(file, bytes)) {
    error = GetLastError();
    step = "cannot write ";
  } else if (flushToDisk && !FlushFileBuffers(file)) {
    error = GetLastError();
    step = "cannot flush ";
  }
  // The handle is opened with no sharing, so it is closed before DeleteFileW or the caller's
  // rename touches the temporary.
  CloseHandle(file);
  if (error != 0) {
    DeleteFileW(temp.c_str());
    ThrowLastError(error, step + Utf8Name(path));
  }
  return temp;
}

}  // namespace

void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         bool flushToDisk, FileAccess) {
  const std::filesystem::path temp = WriteTemporary(path, bytes, flushToDisk);
  // MOVEFILE_WRITE_THROUGH makes the move return only once it has reached the disk, matching the
  // flushed content.
  const DWORD flags = MOVEFILE_REPLACE_EXISTING | (flushToDisk ? MOVEFILE_WRITE_THROUGH : 0);
  if (!MoveFileExW(temp.c_str(), path.c_str(), flags)) {
    const DWORD error = GetLastError();
    DeleteFileW(temp.c_str());
    ThrowLastError(error, "cannot replace " + Utf8Name(path));
  }
}

bool CreateFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                          bool flushToDisk, FileAccess) {
  const std::filesystem::path temp = WriteTemporary(path, bytes, flushToDisk);
  // Without MOVEFILE_REPLACE_EXISTING the move fails when the name exists:
  // one caller only gets it, with the whole content.
  if (MoveFileExW(temp.c_str(), path.c_str(), flushToDisk ? MOVEFILE_WRITE_THROUGH : 0)) {
    return true;
  }
  const DWORD error = GetLastError();
  DeleteFileW(temp.c_str());
  if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS) return false;
  ThrowLastError(error, "cannot create " + Utf8Name(path));
}

bool CreateEmptyFileIfMissing(const std::filesystem::path& path, FileAccess) {
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  CloseHandle(file);
  return true;
}

}  // namespace norvex
