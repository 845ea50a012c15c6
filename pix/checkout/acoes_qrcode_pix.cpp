#include "pix/checkout/acoes_qrcode_pix.h"

namespace norvex::pix {
namespace {

constexpr int kLadoImagemImpressa = 250;

class AcoesSemImpressoraNemPinPad final : public AcoesQrCodePix {
 public:
  std::string ImprimirQrCode(const PaginaQrCodePix& pagina) override {
    const std::filesystem::path arquivo = SalvarImagemQrCode(pagina);
    return "Nenhuma página de impressão do QR Code está configurada." "\r\n"
           "A imagem do QR Code foi salva em " + arquivo.string();
  }
  std::string EnviarQrCodeAoPinPad(const std::string& porta, const Bitmap&) override {
    return "Nenhum PIN pad está configurado para exibir o QR Code (porta " + porta + ").";
  }
  bool PinPadAtivo() const override { return false; }
  void MensagemPinPad(const std::string&, const std::string&) override {}
  void LimparPinPad() override {}
};

}  // namespace

std::filesystem::path CaminhoImagemQrCode(const std::filesystem::path& pasta, int numeroVenda) {
  return pasta / "tmp" / ("QrCode_" + std::to_string(numeroVenda) + ".png");
}

std::filesystem::path SalvarImagemQrCode(const PaginaQrCodePix& pagina) {
  const std::filesystem::path arquivo = CaminhoImagemQrCode(pagina.Pasta, pagina.NumeroVenda);
  std::filesystem::create_directories(arquivo.parent_path());
  SavePng(StretchBitmap(pagina.QrCode, kLadoImagemImpressa, kLadoImagemImpressa), arquivo.string());
  return arquivo;
}

std::unique_ptr<AcoesQrCodePix> AcoesQrCodePixPadrao() { return std::make_unique<AcoesSemImpressoraNemPinPad>(); }

}  // namespace norvex::pix
