// Checks our QR images against a real decoder (zbarimg).
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/qrcode/qr_code.h"
#include "zbar_decode.h"

namespace norvex {
namespace {

struct DecodeCase {
  const char* name;
  const char* text;
  QrCodeOptions options;
  int pngSize;  // 0: save as drawn
};

class QrDecode : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(QrDecode, ZbarReadsTheText) {
  const DecodeCase& c = GetParam();
  Bitmap bitmap = QrCodeBitmap(c.text, c.options);
  if (c.pngSize > 0) bitmap = StretchBitmap(bitmap, c.pngSize, c.pngSize);
  const std::string path =
      (std::filesystem::temp_directory_path() / (std::string("norvex_qr_") + c.name + ".png")).string();
  SavePng(bitmap, path);
  const auto texts = testing::ZbarDecode(path);
  std::filesystem::remove(path);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0], c.text);
}

const char kBrCode[] =
    "00020101021226900014br.gov.bcb.pix2568qrcodes-h.example.com.br/v2/"
    "cobv/9d36b84fc70b478fb95c12729b90ca255204000053039865802BR5925EMPRESA "
    "DE TESTE LTDA6009SAO PAULO62070503***63041D3D";

INSTANTIATE_TEST_SUITE_P(
    Images, QrDecode,
    ::testing::Values(
        DecodeCase{"pix_png_250", kBrCode, {.QuietZone = 1, .ModuleSize = 1}, 250},
        DecodeCase{"modules_4", kBrCode, {.QuietZone = 4, .ModuleSize = 4}, 0},
        DecodeCase{"accents", "Pagamento de R$ 10,50 - ação", {.QuietZone = 2, .ModuleSize = 5}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace norvex
