#include "platform/qrcode/qr_code.h"

#include <qrencode.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace norvex {

Bitmap QrCodeBitmap(std::string_view utf8Text, const QrCodeOptions& options) {
  if (utf8Text.empty()) throw std::invalid_argument("QrCodeBitmap: empty text");
  if (options.QuietZone < 0 || options.ModuleSize < 1)
    throw std::invalid_argument("QrCodeBitmap: bad quiet zone or module size");
  std::string bytes = options.Utf8Bom ? "\xEF\xBB\xBF" : "";
  bytes.append(utf8Text);

  std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
      QRcode_encodeData(static_cast<int>(bytes.size()),
                        reinterpret_cast<const unsigned char*>(bytes.data()), 0, QR_ECLEVEL_L),
      &QRcode_free);
  if (!code) throw std::runtime_error("Texto grande demais para um QR Code");

  const int modules = code->width + 2 * options.QuietZone;
  const int size = modules * options.ModuleSize;
  Bitmap bitmap(size, size, 255);
  for (int my = 0; my < code->width; ++my) {
    for (int mx = 0; mx < code->width; ++mx) {
      if ((code->data[my * code->width + mx] & 1) == 0) continue;  // bit 0: dark module
      const int x0 = (mx + options.QuietZone) * options.ModuleSize;
      const int y0 = (my + options.QuietZone) * options.ModuleSize;
      for (int y = y0; y < y0 + options.ModuleSize; ++y)
        for (int x = x0; x < x0 + options.ModuleSize; ++x) bitmap.Set(x, y, 0);
    }
  }
  return bitmap;
}

}  // namespace norvex
