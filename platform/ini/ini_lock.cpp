#include "platform/ini/ini_lock.h"

namespace norvex {

std::filesystem::path IniLock::PathFor(const std::filesystem::path& iniPath) {
  // Built with path concatenation so wide (Windows) names need no conversion.
  std::filesystem::path name = ".";
  name += iniPath.filename();
  name += ".lock";
  return iniPath.parent_path() / name;
}

}  // namespace norvex
