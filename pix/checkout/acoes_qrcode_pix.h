#pragma once
// What the Pix window does with its QR code besides showing it: print the QR
// page (F4) and show it on the PIN pad (F5, and the PIN pad messages of the
// charge cycle). The window holds one of these; the default saves the QR
// image and says that no page and no PIN pad are configured.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/qrcode/bitmap.h"

namespace norvex::pix {

// What the printed QR page shows.
struct PaginaQrCodePix {
  Bitmap QrCode;
  std::string CopiaECola;
  std::string TxId;
  std::string ValorTexto;  // the amount label's text
  int NumeroVenda = 0;
  std::filesystem::path Pasta;  // the current directory
  std::string Empresa, Razao, CNPJ, IE, Email, Fone;  // the receiver
};

class AcoesQrCodePix {
 public:
  virtual ~AcoesQrCodePix() = default;
  // Prints (or prepares) the QR page; returns what to tell the operator, or
  // "" for nothing. Throws when it fails.
  virtual std::string ImprimirQrCode(const PaginaQrCodePix& pagina) = 0;
  // Shows the QR code on the PIN pad at `porta`; returns what to tell the
  // operator, or "" for nothing.
  virtual std::string EnviarQrCodeAoPinPad(const std::string& porta, const Bitmap& qrCode) = 0;
  // Messages on an active PIN pad during the charge cycle.
  virtual bool PinPadAtivo() const = 0;
  virtual void MensagemPinPad(const std::string& linha1, const std::string& linha2) = 0;
  virtual void LimparPinPad() = 0;
};

// "<pasta>/tmp/QrCode_<venda>.png".
std::filesystem::path CaminhoImagemQrCode(const std::filesystem::path& pasta, int numeroVenda);
// The QR image stretched to 250 x 250 pixels, saved there ("tmp" created when
// missing). Returns the path.
std::filesystem::path SalvarImagemQrCode(const PaginaQrCodePix& pagina);

// Until report printing and the PIN pad exist: F4 saves the QR image and says
// no QR page is configured; F5 says no PIN pad is configured.
std::unique_ptr<AcoesQrCodePix> AcoesQrCodePixPadrao();

}  // namespace norvex::pix
