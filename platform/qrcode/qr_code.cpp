/*
 * Encodes text as a QR code with libqrencode and paints its modules into a grey bitmap with a
 * white quiet zone. The input is byte mode at error level L, preceded by a UTF-8 ECI header only
 * when the text has non-ASCII bytes. Each module becomes a square of ModuleSize pixels.
 */
#include "platform/qrcode/qr_code.h"

#include <qrencode.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

namespace norvex {
namespace {
constexpr unsigned kEciUtf8 = 26;
}  // namespace

Bitmap QrCodeBitmap(std::string_view utf8Text, const QrCodeOptions& options) {
  if (utf8Text.empty()) throw std::invalid_argument("QrCodeBitmap: empty text");
  if (options.QuietZone < 0 || options.ModuleSize < 1)
    throw std::invalid_argument("QrCodeBitmap: bad quiet zone or module size");
  // Version 0 lets the library pick the smallest symbol that fits.
  std::unique_ptr<QRinput, decltype(&QRinput_free)> input(QRinput_new2(0, QR_ECLEVEL_L), &QRinput_free);
  if (!input) throw std::runtime_error("Sem memória para o QR Code");
  // ASCII (every BR Code we build) goes as plain bytes; other text is
  // announced as UTF-8 by its ECI designator, which is no part of the data.
  const bool ascii = std::all_of(utf8Text.begin(), utf8Text.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (!ascii && QRinput_appendECIheader(input.get(), kEciUtf8) != 0) throw std::runtime_error("Sem memória para o QR Code");
  if (QRinput_append(input.get(), QR_MODE_8, static_cast<int>(utf8Text.size()),
                     reinterpret_cast<const unsigned char*>(utf8Text.data())) != 0)
    throw std::runtime_error("Texto grande demais para um QR Code");
  std::unique_ptr<QRcode, decltype(&QRcode_free)> code(QRcode_encodeInput(input.get()), &QRcode_free);
  // A null result is reported to the operator as text too large.
  if (!code) throw std::runtime_error("Texto grande demais para um QR Code");

  const int modules = code->width + 2 * options.QuietZone;
  // Example: a 21-module symbol with a quiet zone of 4 and a module size of 3 gives 29 modules, an
  // 87 by 87 picture.
  const int size = modules * options.ModuleSize;
  // The picture starts white, so only dark modules are painted and the quiet zone stays white.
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
