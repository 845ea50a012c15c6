#pragma once
// The print preview: the page, the printer, the number of copies and the
// buttons "Imprimir" and "Fechar". Renderers that draw no pictures (the
// terminal) show the page's texts and its pictures instead of the page.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/qrcode/bitmap.h"
#include "platform/report/report_print.h"

namespace norvex::report {

struct PreviewRequest {
  std::string Caption;
  std::string Note;                    // shown above the buttons (which template, ...)
  std::function<Bitmap(double dpi)> Draw;  // the page at a resolution
  double PaperWidthMm = 210, PaperHeightMm = 297;
  std::vector<std::string> Texts;      // the page's texts, filled in
  std::vector<Bitmap> Pictures;        // the page's pictures
  PrinterList Printers;
  // Sends the page; throws (EReportPrint) with the reason when it cannot.
  std::function<void(const std::string& printer, int copies)> Print;
};

// Modal. The printer the page went to, or nullopt when closed without
// printing. A failed print is told to the operator and the preview stays.
std::optional<std::string> ShowReportPreview(const PreviewRequest& request);

}  // namespace norvex::report
