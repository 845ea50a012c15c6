#pragma once
// Text to QR code: byte mode, exactly the text's UTF-8 bytes (no byte-order
// mark: a BR Code reader expects "000201" as the first bytes; text that is not
// ASCII is marked UTF-8 by an ECI designator instead), error correction level
// L, the smallest version that fits.
#include <string_view>

#include "platform/qrcode/bitmap.h"

namespace norvex {

struct QrCodeOptions {
  int QuietZone = 1;     // white modules around the symbol
  int ModuleSize = 1;    // pixels per module
};

// Throws std::invalid_argument for empty text or bad options and
// std::runtime_error when the text does not fit in a QR code.
Bitmap QrCodeBitmap(std::string_view utf8Text, const QrCodeOptions& options = {});

}  // namespace norvex
