#pragma once
// What the Pix window asks of the PIN pad: its F5 button and the payment
// outcome. Every operation catches what goes wrong and returns the status
// text for the button ("STAT: " + code + " " + description); nothing throws.
//
//   AbecsPinPad pinpad;
//   std::string stat = PinPadActivate(pinpad, "/dev/ttyUSB0", ReadPinPadConfig("PinPadConfig.ini"));
//   stat = PinPadShowQrCode(pinpad, brCode);          // after each step: button caption
//   ...
//   PinPadShowApproved(pinpad, "R$ 10,50");      // or PinPadShowExpired(pinpad)
//   PinPadClear(pinpad);
#include <functional>
#include <string>
#include <string_view>

#include "platform/pinpad/abecs_pinpad.h"
#include "platform/pinpad/pinpad_config.h"
#include "platform/qrcode/bitmap.h"

namespace norvex {

// The medium name the QR image is stored under.
inline constexpr const char* kQrMediaName = "qrcodepx";

// Applies the settings (serial parameters, log, alignment, word wrap), opens
// the port and the session.
std::string PinPadActivate(AbecsPinPad& pinpad, const std::string& port, const PinPadConfig& config);

// "LUMENO SISTEMAS" / "Carregando QrCode", then the QR code of `payload` as
// a PNG medium sized to the display (its smaller dimension minus 20 pixels,
// square), loaded and shown. `onStep` (may be empty) receives the status
// text after each step.
std::string PinPadShowQrCode(AbecsPinPad& pinpad, std::string_view payload,
                             const std::function<void(const std::string&)>& onStep = {});

std::string PinPadShowMessage(AbecsPinPad& pinpad, std::string_view line1, std::string_view line2);
// "PIX APROVADO" / "VALOR " + amount text; when that second line does not fit
// the 16 columns, the amount text alone ("R$ 1.234,56"), so it is never cut.
std::string PinPadShowApproved(AbecsPinPad& pinpad, std::string_view amountText);
// "PIX CANCELADO" / "TEMPO EXPIRADO".
std::string PinPadShowExpired(AbecsPinPad& pinpad);
std::string PinPadClear(AbecsPinPad& pinpad);

// The QR code of `payload` drawn on a white `side` x `side` square with whole
// pixels per module, centred, with a quiet zone of at least 4 modules.
// Throws std::runtime_error when the code does not fit.
Bitmap QrCodeSquare(std::string_view payload, int side);

}  // namespace norvex
