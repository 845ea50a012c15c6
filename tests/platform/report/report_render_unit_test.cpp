// The renderers checked without outside tools (so they run on Windows too):
// the PDF is a whole PDF file, and the bitmap carries the QR picture module
// for module where the template places it.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/qrcode/qr_code.h"
#include "platform/report/report_layout.h"
#include "platform/report/report_render.h"
#include "platform/report/report_template.h"

namespace norvex::report {
namespace {

const ReportPage& Fixture() {
  static const ReportPage page = LoadReportTemplate(std::filesystem::path(NORVEX_REPORT_FIXTURES) / "modelo_completo.fr3");
  return page;
}

TEST(ReportRenderUnit, PdfIsAWholeFile) {
  const ReportVariables variables{{"EMPRESA", "Ação & Cia <Ltda>"}};
  const ReportPictures pictures{{"pctQrCode", QrCodeBitmap("teste")}};
  const std::string pdf = RenderReportPdf({Fixture(), variables, pictures}, "Título");
  EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
  EXPECT_NE(pdf.find("%%EOF", pdf.size() - 8), std::string::npos);
}

TEST(ReportRenderUnit, BitmapCarriesTheQrModuleForModule) {
  const Bitmap qr = QrCodeBitmap("00020126330014br.gov.bcb.pix0111123456789095204000053039865802BR", {.QuietZone = 1});
  const ReportVariables none;
  const ReportPictures pictures{{"pctQrCode", qr}};
  const double dpi = 200, pxPerMm = dpi / 25.4;
  const Bitmap page = RenderReportBitmap({Fixture(), none, pictures}, dpi);
  const PlacedRect rect = PlacePicture(Fixture().Pictures[0], qr.Width, qr.Height);
  const double modulePx = rect.Width * pxPerMm / qr.Width;
  ASSERT_GT(modulePx, 4);  // big enough to sample each module's centre
  for (int y = 0; y < qr.Height; ++y)
    for (int x = 0; x < qr.Width; ++x) {
      const int px = static_cast<int>(rect.Left * pxPerMm + (x + 0.5) * modulePx);
      const int py = static_cast<int>(rect.Top * pxPerMm + (y + 0.5) * modulePx);
      ASSERT_EQ(page.At(px, py), qr.At(x, y)) << "module " << x << "," << y;
    }
}

}  // namespace
}  // namespace norvex::report
