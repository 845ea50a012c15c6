#pragma once
// Internal: shared by the operating-system parts of atomic_file.
#include <filesystem>

namespace norvex::detail {

// A fresh, unlikely-to-exist name beside `target` (".name.tmp-1a2b3c4d").
std::filesystem::path TempSiblingPath(const std::filesystem::path& target);

}  // namespace norvex::detail
