#pragma once
// Whole-file reads and crash-safe whole-file writes.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace norvex {

// Writes `bytes` to a temporary file in the target's folder, optionally flushes
// it to the disk, then renames it over `path` (replacing an existing file), so
// readers see either the old or the new content, never a mix. On failure the
// temporary is removed, the previous file is left as it was, and
// std::system_error carrying the operating system's error is thrown.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         bool flushToDisk);

// The whole content, or nullopt when the file is missing or cannot be read.
std::optional<std::string> ReadFileBytes(const std::filesystem::path& path);

}  // namespace norvex
