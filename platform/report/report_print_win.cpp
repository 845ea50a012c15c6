// Printing through the Windows spooler: the page drawn at the printer's
// resolution (at most 300 dpi) and stretched onto the paper.
#include <windows.h>

#include <algorithm>
#include <vector>

#include "platform/report/report_print.h"

namespace norvex::report {
namespace {

constexpr double kMaxDpi = 300;

std::wstring Wide(const std::string& utf8) {
  if (utf8.empty()) return {};
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), n);
  return wide;
}

std::string Utf8(const wchar_t* wide) {
  const int n = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
  std::string utf8(n > 1 ? static_cast<size_t>(n) : 1, '\0');
  if (n > 1) WideCharToMultiByte(CP_UTF8, 0, wide, -1, utf8.data(), n, nullptr, nullptr);
  utf8.resize(n > 1 ? static_cast<size_t>(n - 1) : 0);
  return utf8;
}

std::string Code(DWORD error) { return " (erro " + std::to_string(error) + ")"; }

// An 8-bit grey device-independent bitmap, rows top to bottom.
struct GreyDib {
  explicit GreyDib(const Bitmap& page) : stride((page.Width + 3) & ~3) {
    header.resize(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
    auto* info = reinterpret_cast<BITMAPINFO*>(header.data());
    info->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info->bmiHeader.biWidth = page.Width;
    info->bmiHeader.biHeight = -page.Height;
    info->bmiHeader.biPlanes = 1;
    info->bmiHeader.biBitCount = 8;
    info->bmiHeader.biCompression = BI_RGB;
    info->bmiHeader.biClrUsed = 256;
    for (int i = 0; i < 256; ++i) {
      const BYTE v = static_cast<BYTE>(i);
      info->bmiColors[i] = RGBQUAD{v, v, v, 0};
    }
    bits.resize(static_cast<size_t>(stride) * page.Height, 255);
    for (int y = 0; y < page.Height; ++y)
      std::copy_n(page.Pixels.begin() + static_cast<ptrdiff_t>(y) * page.Width, page.Width,
                  bits.begin() + static_cast<ptrdiff_t>(y) * stride);
  }
  const BITMAPINFO* Info() const { return reinterpret_cast<const BITMAPINFO*>(header.data()); }
  int stride;
  std::vector<BYTE> header;
  std::vector<BYTE> bits;
};

}  // namespace

PrinterList ListPrinters() {
  PrinterList list;
  const DWORD flags = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS;
  DWORD needed = 0, count = 0;
  EnumPrintersW(flags, nullptr, 4, nullptr, 0, &needed, &count);
  std::vector<BYTE> buffer(needed);
  if (needed > 0 && EnumPrintersW(flags, nullptr, 4, buffer.data(), needed, &needed, &count)) {
    const auto* printers = reinterpret_cast<const PRINTER_INFO_4W*>(buffer.data());
    for (DWORD i = 0; i < count; ++i) list.Names.push_back(Utf8(printers[i].pPrinterName));
  }
  wchar_t name[512];
  DWORD size = 512;
  if (GetDefaultPrinterW(name, &size)) list.Default = Utf8(name);
  if (list.Names.empty()) list.Problem = "Nenhuma impressora está instalada no Windows.";
  return list;
}

void PrintReport(const std::string& printer, const PrintJob& job) {
  if (printer.empty()) throw EReportPrint("Escolha a impressora.");
  HDC dc = CreateDCW(L"WINSPOOL", Wide(printer).c_str(), nullptr, nullptr);
  if (!dc) throw EReportPrint("Impressora não encontrada no Windows: " + printer + Code(GetLastError()));
  struct ReleaseDc {
    HDC dc;
    ~ReleaseDc() { DeleteDC(dc); }
  } release{dc};

  const int dpiX = GetDeviceCaps(dc, LOGPIXELSX), dpiY = GetDeviceCaps(dc, LOGPIXELSY);
  if (dpiX <= 0 || dpiY <= 0) throw EReportPrint("A impressora " + printer + " não informou sua resolução.");
  const Bitmap page = job.Draw(std::min<double>(kMaxDpi, std::max(dpiX, dpiY)));
  const GreyDib dib(page);
  // The page bitmap covers the whole paper; the printable area starts at the physical offset.
  const int paperW = GetDeviceCaps(dc, PHYSICALWIDTH), paperH = GetDeviceCaps(dc, PHYSICALHEIGHT);
  const int offsetX = GetDeviceCaps(dc, PHYSICALOFFSETX), offsetY = GetDeviceCaps(dc, PHYSICALOFFSETY);
  const double scale = std::min(static_cast<double>(paperW) / page.Width, static_cast<double>(paperH) / page.Height);
  const int width = static_cast<int>(page.Width * scale), height = static_cast<int>(page.Height * scale);

  const std::wstring title = Wide(job.Title);
  DOCINFOW info{};
  info.cbSize = sizeof info;
  info.lpszDocName = title.c_str();
  if (StartDocW(dc, &info) <= 0) throw EReportPrint("O spooler recusou a página para " + printer + Code(GetLastError()));
  for (int copy = 0; copy < std::max(1, job.Copies); ++copy) {
    if (StartPage(dc) <= 0 ||
        StretchDIBits(dc, -offsetX, -offsetY, width, height, 0, 0, page.Width, page.Height, dib.bits.data(), dib.Info(),
                      DIB_RGB_COLORS, SRCCOPY) == 0 ||
        EndPage(dc) <= 0) {
      const DWORD error = GetLastError();
      AbortDoc(dc);
      throw EReportPrint("Falha ao imprimir na impressora " + printer + Code(error));
    }
  }
  if (EndDoc(dc) <= 0) throw EReportPrint("O spooler não concluiu a impressão em " + printer + Code(GetLastError()));
}

}  // namespace norvex::report
