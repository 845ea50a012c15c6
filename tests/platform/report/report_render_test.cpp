// The fixture template drawn with its variables: the PDF's text (read back
// with pdftotext) holds the values, accents included, and its QR image (the
// page rasterised with pdftoppm) decodes to the payload; the bitmap renderer's
// page decodes too.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "brcode_check.h"
#include "platform/qrcode/qr_code.h"
#include "platform/report/report_render.h"
#include "platform/report/report_template.h"
#include "report_test_support.h"
#include "zbar_decode.h"

namespace norvex::report {
namespace {

using testing::CommandOutput;
using testing::kSampleBrCode;

// Tools such as pdftotext may break the long code over lines; dropping every CR and LF lets find
// match it whole.
std::string WithoutLineBreaks(std::string text) {
  std::erase(text, '\n');
  std::erase(text, '\r');
  return text;
}

class ReportRender : public ::testing::Test {
 protected:
  // Each test gets its own temporary folder named after the test, emptied first so files from an
  // earlier run cannot be read back.
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() /
             ("norvex_report_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  // Always writes pagina.pdf in the test's folder, so a second call overwrites the first.
  std::filesystem::path WritePdf(const std::string& bytes) {
    const auto path = folder / "pagina.pdf";
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  std::filesystem::path folder;
  const ReportPage page = LoadReportTemplate(std::filesystem::path(NORVEX_REPORT_FIXTURES) / "modelo_completo.fr3");
  const ReportVariables variables{
      {"EMPRESA", "Padaria São João"}, {"RAZAO", "Panificação Irmãos Ltda"},
      {"CNPJ", "12.345.678/0001-95"},  {"IE", "123.456.789.110"},
      {"EMAIL", "caixa@padaria.com.br"}, {"FONE", "(11) 3333-4444"},
      {"COD_PIX", "9d36b84fc70b478fb95c12729b90ca25"}, {"CHAVECC", kSampleBrCode},
      {"VALOR", "R$ 1.234,50"}};
  // The picture is keyed by the template's picture box name, so it lands in that box.
  const ReportPictures pictures{{"pctQrCode", QrCodeBitmap(kSampleBrCode)}};
  const ReportContent content{page, variables, pictures};
};

TEST_F(ReportRender, PdfHoldsEveryVariableWithItsAccents) {
  const auto pdf = WritePdf(RenderReportPdf(content, "QR Code Pix"));
  // With "-" pdftotext writes to standard output; the single quotes keep the path as one shell
  // word.
  const std::string text = CommandOutput("pdftotext -enc UTF-8 '" + pdf.string() + "' -");
  for (const char* expected : {"Padaria São João", "Panificação Irmãos Ltda", "CNPJ: 12.345.678/0001-95",
                               "IE: 123.456.789.110", "(11) 3333-4444 - caixa@padaria.com.br",
                               "Valor: R$ 1.234,50", "Identificação: 9d36b84fc70b478fb95c12729b90ca25 [DESCONHECIDA]"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n--- pdftotext:\n" << text;
  // The copy-and-paste code is broken over lines, never cut.
  EXPECT_NE(WithoutLineBreaks(text).find(kSampleBrCode), std::string::npos) << text;
  // 148 x 210 mm at 72 points per inch: 148 / 25.4 * 72 = 419.528 and 210 / 25.4 * 72 = 595.276.
  EXPECT_NE(CommandOutput("pdfinfo '" + pdf.string() + "'").find("419.528 x 595.276 pts"), std::string::npos);
}

TEST_F(ReportRender, PdfQrImageDecodesToTheBrCode) {
  const auto pdf = WritePdf(RenderReportPdf(content, "QR Code Pix"));
  const auto png = folder / "pagina";
  // With -singlefile pdftoppm writes the given name plus ".png", which is why the suffix is added
  // when decoding.
  CommandOutput("pdftoppm -r 150 -gray -png -singlefile '" + pdf.string() + "' '" + png.string() + "'");
  const auto texts = testing::ZbarDecode(png.string() + ".png");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0], kSampleBrCode);
  EXPECT_TRUE(testing::IsValidBRCode(texts[0]));
}

TEST_F(ReportRender, BitmapPageDecodesAndHasItsTexts) {
  bool textsDrawn = false;
  // The third argument reports whether the bitmap renderer drew the texts.
  const Bitmap bitmap = RenderReportBitmap(content, 150, &textsDrawn);
  EXPECT_TRUE(textsDrawn);
  EXPECT_TRUE(CanDrawTexts(page));
  EXPECT_EQ(bitmap.Width, 875);  // 148 mm at 150 dpi, rounded up
  // 210 mm at 150 dpi is 1240.16 px, rounded up to 1241.
  EXPECT_EQ(bitmap.Height, 1241);
  const auto png = folder / "pagina.png";
  SavePng(bitmap, png.string());
  const auto texts = testing::ZbarDecode(png.string());
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0], kSampleBrCode);
  EXPECT_TRUE(testing::IsValidBRCode(texts[0]));

  // Ink inside the company's box (centred bold line at the top), none in the empty margin above it.
  const double pxPerMm = 150 / 25.4;
  const ReportText& empresa = page.Texts[0];
  int ink = 0, marginInk = 0;
  // Counts pixels darker than 128 on every row from the box's top to its bottom, across the whole
  // page width.
  for (int y = static_cast<int>(empresa.Top * pxPerMm); y < static_cast<int>((empresa.Top + empresa.Height) * pxPerMm); ++y)
    for (int x = 0; x < bitmap.Width; ++x) ink += bitmap.At(x, y) < 128;
  // The top 15 mm is the template's top margin, where any pixel that is not pure white counts.
  for (int y = 0; y < static_cast<int>(15 * pxPerMm); ++y)
    for (int x = 0; x < bitmap.Width; ++x) marginInk += bitmap.At(x, y) < 255;
  EXPECT_GT(ink, 200);
  EXPECT_EQ(marginInk, 0);
}

TEST_F(ReportRender, PictureBoxesWithoutAPictureStayEmpty) {
  const ReportPictures none;
  // Rendered at 96 dpi with no pictures at all, so the QR box has nothing to draw.
  const Bitmap bitmap = RenderReportBitmap({page, variables, none}, 96);
  const auto png = folder / "sem_qr.png";
  SavePng(bitmap, png.string());
  EXPECT_TRUE(testing::ZbarDecode(png.string()).empty());
  EXPECT_NO_THROW(RenderReportPdf({page, variables, none}, "Sem QR"));
}

TEST_F(ReportRender, ABadResolutionIsRefused) {
  // Zero and negative are refused, and 1e9 would make a 148 mm row about 5.8 billion pixels wide.
  for (double dpi : {0.0, -1.0, 1e9}) EXPECT_THROW(RenderReportBitmap(content, dpi), EReportRender) << dpi;
}

}  // namespace
}  // namespace norvex::report
