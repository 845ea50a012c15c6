// The Pix window as the exports see it: created from the call state with its
// peripherals, shown modally, and reporting a paid charge back in ResultadoDll.
#include <memory>

#include "host/call_state.h"
#include "host/host_window.h"
#include "pix/checkout/acoes_qrcode_pix_perifericos.h"
#include "pix/checkout/frm_zozu_pix_config.h"
#include "pix/checkout/pagina_qrcode_pix.h"

namespace norvex::host {
namespace {

class JanelaPix final : public HostWindow {
 public:
  JanelaPix()
      : form_({.Opcao = OpcaoDll,
               .Valor = ValorDll,
               .IndicePSP = IndicePSPDll,
               .NumeroVenda = NumeroVendaDll,
               .Parametro = ParametroDll},
              // F5 drives the PIN pad on the host's port; F4 prints the QR
              // page from the shop's template (or the built-in page).
              pix::AcoesQrCodePixPerifericos(&pix::ImprimirPaginaQrCodePix)) {}

  void ShowModal() override {
    form_.ShowModal();
    // The window only ever sets the result: config_pix leaves it as it was.
    if (form_.ResultadoDll()) ResultadoDll = true;
  }

 private:
  pix::TfrmZOZuPixConfig form_;
};

std::unique_ptr<HostWindow> CriarJanelaPix() { return std::make_unique<JanelaPix>(); }

[[maybe_unused]] const bool registrada = (RegistrarCriadorJanelaPix(&CriarJanelaPix), true);

}  // namespace
}  // namespace norvex::host
