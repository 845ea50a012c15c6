#pragma once
// The system's TrueType font files for the bitmap renderer.
#include <filesystem>
#include <vector>

#include "platform/report/report_layout.h"

namespace norvex::report {

// Files to try for a family and style, best first (the plain face of the
// family and then of the sans family come last as substitutes).
std::vector<std::filesystem::path> FontFileCandidates(FontFamily family, bool bold, bool italic);

}  // namespace norvex::report
