#pragma once
// The Pix window's peripherals: the ABECS PIN pad behind "F5 - Enviar
// PinPad" and the payment messages, and the QR page behind F4.
//
// F5 reads "PinPadConfig.ini" from the current directory, opens the PIN pad
// on the port the host gave, shows "LUMENO SISTEMAS" / "Carregando QrCode"
// and then the QR code as an image sized to the display. Every exchange is
// bounded by the protocol's time-outs (a device that does not answer costs a
// few seconds); a PIN pad that fails on the line is closed and left inactive,
// so the rest of the sale does not wait on it again.
#include <functional>
#include <memory>
#include <string>

#include "pix/checkout/acoes_qrcode_pix.h"

namespace norvex::pix {

// Prints the QR page; returns what to tell the operator ("" for nothing) and
// throws when it fails.
using ImpressoraPaginaQrCode = std::function<std::string(const PaginaQrCodePix&)>;

// Without a page printer, F4 saves the QR image under "tmp" and says that no
// QR page is configured.
std::unique_ptr<AcoesQrCodePix> AcoesQrCodePixPerifericos(ImpressoraPaginaQrCode imprimirPagina = {});

}  // namespace norvex::pix
