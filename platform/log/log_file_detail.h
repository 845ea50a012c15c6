#pragma once
// Internal: the operating-system part of LogFile.
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace norvex::detail {

// Appends `bytes` to the regular file at `path`, creating it (owner-only on
// POSIX) when missing. Anything that is not a regular file (a FIFO, a device,
// a folder) is refused without waiting for it. When `maxBytes` is not 0 and
// the file is not empty and would pass it, the file is first renamed to
// RotatedLogPath(path), replacing the older copy, and a new one is started.
// False when nothing was written.
bool AppendLogBytes(const std::filesystem::path& path, std::string_view bytes, std::uint64_t maxBytes);

// "<path>.1": where a full log goes.
std::filesystem::path RotatedLogPath(const std::filesystem::path& path);

}  // namespace norvex::detail
