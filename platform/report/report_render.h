#pragma once
// Draws a report page with its variables and pictures: to PDF (standard
// fonts, Windows-1252 text, so Portuguese accents print) and to a grey-scale
// bitmap (TrueType fonts of the system) for previews, PNG files and printers
// that take pictures.
#include <map>
#include <stdexcept>
#include <string>

#include "platform/qrcode/bitmap.h"
#include "platform/report/report_page.h"
#include "platform/report/report_text.h"

namespace norvex::report {

// The pictures of the picture boxes, by box name. Boxes without one stay empty.
using ReportPictures = std::map<std::string, Bitmap>;

struct ReportContent {
  const ReportPage& Page;
  const ReportVariables& Variables;
  const ReportPictures& Pictures;
};

class EReportRender : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The PDF file's bytes. Throws EReportRender.
std::string RenderReportPdf(const ReportContent& content, const std::string& title);

// The page at `dpi` dots per inch (white paper). Texts are left out when the
// system has no usable TrueType font; `textsDrawn` then says false.
Bitmap RenderReportBitmap(const ReportContent& content, double dpi, bool* textsDrawn = nullptr);
// Whether the system has a TrueType font for every text of the page.
bool CanDrawTexts(const ReportPage& page);

}  // namespace norvex::report
