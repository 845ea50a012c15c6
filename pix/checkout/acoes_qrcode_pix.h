#pragma once
// What the Pix window does with its QR code besides showing it: print the QR
// page (F4) and show it on the PIN pad (F5, and the PIN pad messages of the
// charge cycle). The window holds one of these
// (acoes_qrcode_pix_perifericos.h).
#include <filesystem>
#include <functional>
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
  // Shows the QR code of `qrCode` (the copy-and-paste text) on the PIN pad at
  // `porta`. `aoPasso` receives the PIN pad's status after each step
  // ("STAT: " + code + description). Returns what to tell the operator, or
  // "" for nothing.
  virtual std::string EnviarQrCodeAoPinPad(const std::string& porta, const std::string& qrCode,
                                           const std::function<void(const std::string&)>& aoPasso) = 0;
  // The PIN pad's displays during the charge cycle, while it is active; each
  // returns its status text.
  virtual bool PinPadAtivo() const = 0;
  virtual std::string MostrarPixAprovadoNoPinPad(const std::string& valorTexto) = 0;
  virtual std::string MostrarTempoExpiradoNoPinPad() = 0;
  virtual std::string LimparPinPad() = 0;
};

// "<pasta>/tmp/QrCode_<venda>.png".
std::filesystem::path CaminhoImagemQrCode(const std::filesystem::path& pasta, int numeroVenda);
// The QR image stretched to 250 x 250 pixels, saved there ("tmp" created when
// missing). Returns the path.
std::filesystem::path SalvarImagemQrCode(const PaginaQrCodePix& pagina);

}  // namespace norvex::pix
