#pragma once
// Text to QR code: byte mode, the text's UTF-8 bytes (optionally preceded by a
// byte-order mark), error correction level L, the smallest version that fits.
#include <string_view>

#include "platform/qrcode/bitmap.h"

namespace norvex {

struct QrCodeOptions {
  int QuietZone = 1;     // white modules around the symbol
  int ModuleSize = 1;    // pixels per module
  bool Utf8Bom = true;   // prefix the bytes with EF BB BF
};

// Throws std::invalid_argument for empty text or bad options and
// std::runtime_error when the text does not fit in a QR code.
Bitmap QrCodeBitmap(std::string_view utf8Text, const QrCodeOptions& options = {});

}  // namespace norvex
