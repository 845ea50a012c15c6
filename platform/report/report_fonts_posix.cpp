/*
 * Lists the TrueType file paths the bitmap renderer should try on POSIX systems, built from fixed
 * folders and a table of Liberation and DejaVu file names indexed by family and style. Paths are
 * listed whether or not the files exist; the caller loads them in order and keeps the first that
 * opens.
 */
#include "platform/report/report_fonts.h"

namespace norvex::report {
namespace {

// Liberation first: its widths are those of the PDF's standard fonts.
const char* const kFolders[] = {"/usr/share/fonts/truetype/liberation2", "/usr/share/fonts/truetype/liberation",
                                "/usr/share/fonts/truetype/dejavu"};
// The first index follows the FontFamily order Sans, Serif, Mono. The second is the style bold + 2
// × italic, and the third picks the Liberation or DejaVu name.
const char* const kFiles[3][4][2] = {
    // Liberation, DejaVu: regular, bold, italic, bold italic
    {{"LiberationSans-Regular.ttf", "DejaVuSans.ttf"}, {"LiberationSans-Bold.ttf", "DejaVuSans-Bold.ttf"},
     {"LiberationSans-Italic.ttf", "DejaVuSans-Oblique.ttf"},
     {"LiberationSans-BoldItalic.ttf", "DejaVuSans-BoldOblique.ttf"}},
    {{"LiberationSerif-Regular.ttf", "DejaVuSerif.ttf"}, {"LiberationSerif-Bold.ttf", "DejaVuSerif-Bold.ttf"},
     {"LiberationSerif-Italic.ttf", "DejaVuSerif-Italic.ttf"},
     {"LiberationSerif-BoldItalic.ttf", "DejaVuSerif-BoldItalic.ttf"}},
    {{"LiberationMono-Regular.ttf", "DejaVuSansMono.ttf"}, {"LiberationMono-Bold.ttf", "DejaVuSansMono-Bold.ttf"},
     {"LiberationMono-Italic.ttf", "DejaVuSansMono-Oblique.ttf"},
     {"LiberationMono-BoldItalic.ttf", "DejaVuSansMono-BoldOblique.ttf"}},
};

// Adds every folder × file pair: 3 folders × 2 names = 6 paths per call.
void Add(std::vector<std::filesystem::path>& out, FontFamily family, int style) {
  for (const char* folder : kFolders)
    for (const char* file : kFiles[static_cast<int>(family)][style]) out.push_back(std::filesystem::path(folder) / file);
}

}  // namespace

std::vector<std::filesystem::path> FontFileCandidates(FontFamily family, bool bold, bool italic) {
  std::vector<std::filesystem::path> out;
  // Serif bold italic, for example, gives 18 paths: style 3, then Serif regular, then Sans
  // regular. Repeats, as for plain Sans, cost nothing since Fonts caches each path.
  Add(out, family, (bold ? 1 : 0) + (italic ? 2 : 0));
  Add(out, family, 0);
  Add(out, FontFamily::Sans, 0);
  return out;
}

}  // namespace norvex::report
