/*
 * Builds and writes the saved QR image. The window's QR bitmap is stretched to a fixed square and
 * saved as a PNG under the folder's tmp directory, named by sale number.
 */
#include "pix/checkout/acoes_qrcode_pix.h"

namespace norvex::pix {
namespace {

// Side of the saved square in pixels, whatever the bitmap's own size.
constexpr int kLadoImagemImpressa = 250;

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

}  // namespace norvex::pix
