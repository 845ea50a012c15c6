/*
 * Gives the bitmap renderer three paths in the Windows fonts folder: the requested style of the
 * family's file, that family's regular file, then regular Arial.
 */
#include "platform/report/report_fonts.h"

#include <windows.h>

namespace norvex::report {
namespace {

const wchar_t* const kFiles[3][4] = {
    {L"arial.ttf", L"arialbd.ttf", L"ariali.ttf", L"arialbi.ttf"},
    {L"times.ttf", L"timesbd.ttf", L"timesi.ttf", L"timesbi.ttf"},
    {L"cour.ttf", L"courbd.ttf", L"couri.ttf", L"courbi.ttf"},
};

// GetWindowsDirectoryW returns 0 on failure, or the needed size when MAX_PATH is too small. Both
// cases fall back to C:\Windows.
std::filesystem::path FontsFolder() {
  wchar_t windows[MAX_PATH] = {};
  const UINT n = GetWindowsDirectoryW(windows, MAX_PATH);
  return std::filesystem::path(n > 0 && n < MAX_PATH ? windows : L"C:\\Windows") / L"Fonts";
}

}  // namespace

std::vector<std::filesystem::path> FontFileCandidates(FontFamily family, bool bold, bool italic) {
  const std::filesystem::path folder = FontsFolder();
  return {folder / kFiles[static_cast<int>(family)][(bold ? 1 : 0) + (italic ? 2 : 0)],
          folder / kFiles[static_cast<int>(family)][0], folder / kFiles[0][0]};
}

}  // namespace norvex::report
