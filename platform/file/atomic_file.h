#pragma once
// Whole-file reads and crash-safe whole-file writes.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace norvex {

// Who may read a file we create. OwnerOnly gives mode 0600 on POSIX whatever
// the umask (a file that was readable by others before is made private when it
// is replaced); on Windows the file keeps the permissions its folder passes on.
enum class FileAccess { Default, OwnerOnly };

// Writes `bytes` to a temporary file in the target's folder, optionally flushes
// it to the disk, then renames it over `path` (replacing an existing file), so
// readers see either the old or the new content, never a mix. On failure the
// temporary is removed, the previous file is left as it was, and
// std::system_error carrying the operating system's error is thrown.
// With FileAccess::Default a replaced file keeps its permissions.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         bool flushToDisk, FileAccess access = FileAccess::Default);

// Like WriteFileAtomically, but only when no file of that name exists: the
// name is taken exclusively, so two processes (or threads) creating the same
// name never overwrite each other; exactly one of them gets it. The file
// appears with its whole content. Returns false, leaving nothing behind, when
// the name is taken; throws std::system_error on other failures.
bool CreateFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                          bool flushToDisk, FileAccess access = FileAccess::Default);

// Creates an empty file when there is none of that name (an existing file,
// FIFO or folder is left alone, and opening never blocks). Returns true when
// it created one. Used to give an append-only file its permissions before
// anything writes to it.
bool CreateEmptyFileIfMissing(const std::filesystem::path& path, FileAccess access);

// The whole content, or nullopt when the file is missing, is not a regular
// file, cannot be read, or is larger than `maxBytes`.
std::optional<std::string> ReadFileBytes(const std::filesystem::path& path,
                                         std::uintmax_t maxBytes = UINTMAX_MAX);

}  // namespace norvex
