#pragma once
// What identifies one version of a file cheaply: existence, size, modification
// time and the file's identity (inode / file index). A file replaced by
// WriteFileAtomically always gets a new identity, so two quick writes of the
// same size are told apart even where the clock is coarse.
#include <cstdint>
#include <filesystem>

namespace norvex {

struct FileStamp {
  bool exists = false;  // a regular file
  std::uint64_t size = 0;
  std::int64_t modifiedNs = 0;  // since an arbitrary, fixed origin
  std::uint64_t device = 0;
  std::uint64_t id = 0;
  bool operator==(const FileStamp&) const = default;
};

FileStamp StampOf(const std::filesystem::path& path);

}  // namespace norvex
