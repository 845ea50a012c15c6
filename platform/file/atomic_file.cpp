/*
 * Platform-independent parts of atomic_file: naming temporary files and reading whole files within
 * a size bound.
 */
#include <cstdio>
#include <fstream>
#include <random>

#include "platform/file/atomic_file.h"
#include "platform/file/atomic_file_detail.h"

namespace norvex {

namespace detail {

std::filesystem::path TempSiblingPath(const std::filesystem::path& target) {
  // One generator per thread, seeded once, so threads never share its state.
  thread_local std::mt19937 generator{std::random_device{}()};
  char suffix[16];
  // "%08x" gives eight hex digits, which fit the 16-byte buffer with the NUL; "/a/b.txt" becomes
  // "/a/.b.txt.tmp-" followed by those digits.
  std::snprintf(suffix, sizeof suffix, "%08x", static_cast<unsigned>(generator()));
  // Built with path concatenation so wide (Windows) names need no conversion.
  std::filesystem::path name = ".";
  name += target.filename();
  name += ".tmp-";
  name += suffix;
  return target.parent_path() / name;
}

}  // namespace detail

std::optional<std::string> ReadFileBytes(const std::filesystem::path& path,
                                         std::uintmax_t maxBytes) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec || size > maxBytes) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes;
  char chunk[8192];
  // Bounded also when the file grows while it is read.
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
    // bytes.size() never exceeds maxBytes, so the subtraction cannot wrap. A short last chunk
    // fails read() but still has a gcount above zero, so it is kept.
    if (static_cast<std::uintmax_t>(in.gcount()) > maxBytes - bytes.size()) return std::nullopt;
    bytes.append(chunk, static_cast<std::size_t>(in.gcount()));
  }
  // bad() marks a read error. Reaching end of file sets only eof and fail, so a complete read,
  // including an empty file, returns its bytes.
  if (in.bad()) return std::nullopt;
  return bytes;
}

}  // namespace norvex
