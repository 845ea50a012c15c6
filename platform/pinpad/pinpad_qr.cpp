/*
 * Carries out the Pix window's PIN pad requests. Guarded turns each device step's success or
 * exception into status text, and PinPadShowQrCode chains display, display query, PNG load and
 * show, stopping at the first step whose status is not OK.
 */
#include "platform/pinpad/pinpad_qr.h"

#include <algorithm>

#include "platform/qrcode/qr_code.h"
#include "platform/text/utf8.h"

namespace norvex {

namespace {

// Runs `step`, returning the status text whatever happens.
template <typename Step>
std::string Guarded(AbecsPinPad& pinpad, Step&& step) {
  try {
    step();
    return pinpad.StatusText();
  } catch (const PinPadError&) {
    return pinpad.StatusText();
  } catch (const std::exception& e) {
    return abecs::StatusText(pinpad.Status()) + " (" + e.what() + ")";
  }
}

constexpr int kQuietModules = 4;
constexpr int kDisplayMargin = 20;

}  // namespace

Bitmap QrCodeSquare(std::string_view payload, int side) {
  QrCodeOptions options;
  options.QuietZone = 0;
  options.ModuleSize = 1;
  const Bitmap modules = QrCodeBitmap(payload, options);
  // Whole pixels per module, with room for four quiet modules on each side: a 25-module code on
  // 220 pixels gives 220 / 33 = 6.
  const int moduleSize = side / (modules.Width + 2 * kQuietModules);
  if (moduleSize < 1)
    throw std::runtime_error("QR code de " + std::to_string(modules.Width) + " módulos não cabe em " +
                             std::to_string(side) + " pixels");
  Bitmap square(side, side, 255);
  // Centring that 150-pixel code in 220 gives an offset of 35, at least the 24 pixels of four
  // modules, because the division above reserved them.
  const int offset = (side - modules.Width * moduleSize) / 2;
  for (int y = 0; y < modules.Height * moduleSize; ++y)
    for (int x = 0; x < modules.Width * moduleSize; ++x)
      square.Set(offset + x, offset + y, modules.At(x / moduleSize, y / moduleSize));
  return square;
}

std::string PinPadActivate(AbecsPinPad& pinpad, const std::string& port, const PinPadConfig& config) {
  pinpad.SetPort(port);
  pinpad.SetSerial(config.Serial);
  pinpad.SetLog(config.LogFile, config.LogLevel);
  pinpad.SetMsgAlign(config.Align);
  pinpad.SetMsgWordWrap(config.WordWrap);
  return Guarded(pinpad, [&] { pinpad.Open(); });
}

std::string PinPadShowQrCode(AbecsPinPad& pinpad, std::string_view payload,
                             const std::function<void(const std::string&)>& onStep) {
  // Passes each step's text to onStep when one is given and hands it back, so the same text can
  // also be the return value.
  const auto report = [&](const std::string& text) {
    if (onStep) onStep(text);
    return text;
  };
  PinPadDisplayInfo info;
  const std::string shown = report(Guarded(pinpad, [&] { pinpad.Display("LUMENO SISTEMAS", "Carregando QrCode"); }));
  // Each later step runs only while the previous one left status OK; otherwise the failing step's
  // text is the result.
  if (pinpad.Status() != abecs::ST_OK) return shown;
  const std::string read = report(Guarded(pinpad, [&] { info = pinpad.ReadDisplayInfo(); }));
  if (pinpad.Status() != abecs::ST_OK) return read;
  if (info.GraphicRows <= 0 || info.GraphicColumns <= 0 || !info.Png)
    return report(abecs::StatusText(abecs::ST_NOSUPPORT) + " (display sem imagens PNG)");
  // A 240 x 320 display gives a 220-pixel square; a display of 20 pixels or less gives zero or
  // less, which QrCodeSquare rejects by throwing.
  const int side = std::min(info.GraphicRows, info.GraphicColumns) - kDisplayMargin;
  std::string png;
  try {
    png = EncodePng(QrCodeSquare(payload, side));
  } catch (const std::exception& e) {
    return report(abecs::StatusText(abecs::ST_NOSUPPORT) + " (" + e.what() + ")");
  }
  const std::string loaded = report(Guarded(pinpad, [&] { pinpad.LoadMedia(kQrMediaName, MediaType::Png, png); }));
  if (pinpad.Status() != abecs::ST_OK) return loaded;
  return report(Guarded(pinpad, [&] { pinpad.ShowMedia(kQrMediaName); }));
}

std::string PinPadShowMessage(AbecsPinPad& pinpad, std::string_view line1, std::string_view line2) {
  return Guarded(pinpad, [&] { pinpad.Display(line1, line2); });
}

std::string PinPadShowApproved(AbecsPinPad& pinpad, std::string_view amountText) {
  const std::string withLabel = "VALOR " + std::string(amountText);
  // Counted in decoded characters, not bytes: "VALOR R$ 10,50" has 14 and fits, while "VALOR R$
  // 1.234,56" has 17, so only the amount is shown.
  const bool fits = text::DecodeUtf8(withLabel).size() <= static_cast<std::size_t>(kPinPadColumns);
  return PinPadShowMessage(pinpad, "PIX APROVADO", fits ? withLabel : std::string(amountText));
}

std::string PinPadShowExpired(AbecsPinPad& pinpad) {
  return PinPadShowMessage(pinpad, "PIX CANCELADO", "TEMPO EXPIRADO");
}

std::string PinPadClear(AbecsPinPad& pinpad) {
  return Guarded(pinpad, [&] { pinpad.ClearDisplay(); });
}

}  // namespace norvex
