// Checks our QR images against a real decoder (zbarimg): the text read back
// is the payload, byte for byte, and a valid BR Code.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/qrcode/qr_code.h"
#include "brcode_check.h"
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
  EXPECT_TRUE(testing::IsValidBRCode(texts[0]));
}

const char kBrCode[] =
    "00020101021226870014br.gov.bcb.pix2565qrcodes-h.example.com.br/v2/"
    "cobv/9d36b84fc70b478fb95c12729b90ca255204000053039865802BR5921EMPRESA "
    "DE TESTE LTDA6009SAO PAULO62070503***63047F6C";
// Another builder's code with an accented name and city, lengths in characters.
const char kAccentedBrCode[] =
    "00020126330014br.gov.bcb.pix011112345678909520400005303986540510.505802BR5909Loja A\xC3\xA7\xC3\xA3o"
    "6009S\xC3\xA3o Paulo62070503***63048DAF";

INSTANTIATE_TEST_SUITE_P(
    Images, QrDecode,
    ::testing::Values(
        DecodeCase{"pix_png_250", kBrCode, {.QuietZone = 1, .ModuleSize = 1}, 250},
        DecodeCase{"modules_4", kBrCode, {.QuietZone = 4, .ModuleSize = 4}, 0},
        DecodeCase{"accents", kAccentedBrCode, {.QuietZone = 2, .ModuleSize = 5}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace norvex
