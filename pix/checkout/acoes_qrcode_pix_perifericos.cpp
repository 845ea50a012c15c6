/*
 * Runs the Pix window's peripheral actions over one ABECS PIN pad and an optional page printer. F5
 * opens the PIN pad using PinPadConfig.ini and shows the QR code; the activity flag then gates the
 * approved, expired and clear displays. After a failed QR display and after each later display,
 * the device status is checked, and a line failure closes the device and clears the flag.
 */
#include "pix/checkout/acoes_qrcode_pix_perifericos.h"

#include <filesystem>
#include <utility>

#include "platform/pinpad/abecs_pinpad.h"
#include "platform/pinpad/pinpad_config.h"
#include "platform/pinpad/pinpad_qr.h"

namespace norvex::pix {
namespace {

constexpr char kArquivoConfigPinPad[] = "PinPadConfig.ini";
constexpr char kPagamentoContinua[] =
    "O pagamento continua sendo consultado: o cliente pode pagar pelo QR Code da tela.";

// The line itself failed (port closed, no answer): the device is gone.
bool FalhaNaLigacao(int status) {
  // Any other failing status leaves the device open and the flag unchanged.
  return status == abecs::ST_NOTOPEN || status == abecs::ST_COMMERR || status == abecs::ST_RSPTIMEOUT;
}

class AcoesPerifericos final : public AcoesQrCodePix {
 public:
  explicit AcoesPerifericos(ImpressoraPaginaQrCode imprimirPagina) : imprimirPagina_(std::move(imprimirPagina)) {}

  std::string ImprimirQrCode(const PaginaQrCodePix& pagina) override {
    // A configured printer takes over entirely; without one, the image is saved and the operator
    // is told where it went.
    if (imprimirPagina_) return imprimirPagina_(pagina);
    const std::filesystem::path arquivo = SalvarImagemQrCode(pagina);
    return "Nenhuma página de impressão do QR Code está configurada." "\r\n"
           "A imagem do QR Code foi salva em " + arquivo.string();
  }

  std::string EnviarQrCodeAoPinPad(const std::string& porta, const std::string& qrCode,
                                   const std::function<void(const std::string&)>& aoPasso) override {
    // Cleared first, so a failed activation turns the later displays into no-ops even after an
    // earlier F5 succeeded.
    ativo_ = false;
    const PinPadConfig config = ReadPinPadConfig(std::filesystem::current_path() / kArquivoConfigPinPad);
    const std::string ativacao = PinPadActivate(pinpad_, porta, config);
    aoPasso(ativacao);
    if (!pinpad_.IsOpen())
      return "O PIN pad da porta " + porta + " não respondeu.\r\n" + ativacao + "\r\n" + kPagamentoContinua;
    // Set before the QR is shown, so a failed display keeps the device active unless its status is
    // a line failure.
    ativo_ = true;
    const std::string exibicao = PinPadShowQrCode(pinpad_, qrCode, aoPasso);
    // Success is found by comparing texts, and it leaves nothing to tell the operator.
    if (exibicao == abecs::StatusText(abecs::ST_OK)) return "";
    Conferir();
    return "O QR Code não pôde ser mostrado no PIN pad da porta " + porta + ".\r\n" + exibicao + "\r\n" +
           kPagamentoContinua;
  }

  bool PinPadAtivo() const override { return ativo_; }

  std::string MostrarPixAprovadoNoPinPad(const std::string& valorTexto) override {
    return Exibir([&] { return PinPadShowApproved(pinpad_, valorTexto); });
  }
  std::string MostrarTempoExpiradoNoPinPad() override {
    return Exibir([&] { return PinPadShowExpired(pinpad_); });
  }
  std::string LimparPinPad() override {
    return Exibir([&] { return PinPadClear(pinpad_); });
  }

 private:
  template <typename Passo>
  std::string Exibir(Passo&& passo) {
    // While inactive, each display returns an empty status and does not touch the device.
    if (!ativo_) return {};
    const std::string status = passo();
    Conferir();
    return status;
  }

  // A device that failed on the line is let go at once: the sale must not
  // wait on its time-outs again.
  void Conferir() {
    if (!FalhaNaLigacao(pinpad_.Status())) return;
    ativo_ = false;
    pinpad_.Close();
  }

  ImpressoraPaginaQrCode imprimirPagina_;
  AbecsPinPad pinpad_;
  bool ativo_ = false;
};

}  // namespace

std::unique_ptr<AcoesQrCodePix> AcoesQrCodePixPerifericos(ImpressoraPaginaQrCode imprimirPagina) {
  return std::make_unique<AcoesPerifericos>(std::move(imprimirPagina));
}

}  // namespace norvex::pix
