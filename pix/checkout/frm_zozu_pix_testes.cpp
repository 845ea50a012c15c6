// The "Testes" page tree and what its tools share.
#include "pix/checkout/frm_zozu_pix_testes.h"

#include "pix/checkout/frm_zozu_pix_config.h"
#include "pix/checkout/frm_zozu_pix_testes_ferramenta.h"
#include "pix/client/core/pix_exceptions.h"
#include "pix/client/core/psp.h"
#include "platform/qrcode/qr_code.h"

namespace norvex::pix {

using namespace norvex::ui;

namespace {
constexpr int kMargemQrCode = 4;  // white modules around the symbol
}

// Builds the page tree first: End Points with /pix, /cob, /cobv and Simular Pagamento, plus
// QRCode. It then fills each family's pages and selects the first page of every page control. Only
// after that does it show pgTestes, which CriarPaginaTestes created hidden.
TPixTestes::TPixTestes(TfrmZOZuPixConfig& janela) : fJanela(janela) {
  TPageControl& testes = *janela.pgTestes;
  pgEndPoints = FolhaComSubPaginas(janela, testes, "tsEndPoints", "End Points", "pgEndPoints");
  pgPix = FolhaComSubPaginas(janela, *pgEndPoints, "tsPix", "/pix", "pgPix");
  pgCob = FolhaComSubPaginas(janela, *pgEndPoints, "tsCob", "/cob", "pgCob");
  pgCobV = FolhaComSubPaginas(janela, *pgEndPoints, "tsCobV", "/cobv", "pgCobV");
  pgSimularPagamento = FolhaComSubPaginas(janela, *pgEndPoints, "tsSimularPagamento", "Simular Pagamento",
                                          "pgSimularPagamento");
  pgQRCode = FolhaComSubPaginas(janela, testes, "tsQRCode", "QRCode", "pgQRCode");
  CriarPaginasPix();
  CriarPaginasCob();
  CriarPaginasCobV();
  CriarPaginasSimulacao();
  CriarPaginasQRCode();
  for (TPageControl* paginas : {&testes, pgEndPoints, pgPix, pgCob, pgCobV, pgSimularPagamento, pgQRCode})
    paginas->SetActivePageIndex(0);
  testes.SetVisible(true);
}

TPixConfiguracao& TPixTestes::Configuracao() const { return fJanela.Configuracao(); }

// Throws EZOZuPixException instead of returning null, so every tool can use the reference
// directly.
TZOZuPSP& TPixTestes::PSP() const {
  TZOZuPSP* psp = Configuracao().PSPSelecionado();
  if (!psp) throw EZOZuPixException("PSP configurado é inválido");
  return *psp;
}

void TPixTestes::RegistrarLog(const std::string& linha) const { fJanela.RegistrarLog(linha); }

// Draws the symbol at one pixel per module inside a four-module quiet zone.
void TPixTestes::PintarQrCode(TImage& imagem, const std::string& texto) {
  // The payload is ASCII: no byte-order mark, which some banking apps reject.
  imagem.SetPicture(QrCodeBitmap(texto, {.QuietZone = kMargemQrCode, .ModuleSize = 1}));
}

}  // namespace norvex::pix
