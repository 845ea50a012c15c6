// The TEF window as the exports see it: the checkout library's window bound
// to the call state, registered with the host's window factory.
#include <memory>

#include "host/call_state.h"
#include "host/host_window.h"
#include "tef/checkout/frm_tef_config.h"

namespace norvex::host {
namespace {

class JanelaTef final : public TefHostWindow {
 public:
  JanelaTef() : janela_(nullptr, tef::ChamadaTef{OpcaoDll, FormaPagamentoDll, ValorDll, ResultadoDll}) {}
  void ShowModal() override { janela_.ShowModal(); }
  const tef::TZOZuTEFResp& UltimaRespostaTEF() const override { return janela_.ZOZuTEFAPI1().UltimaRespostaTEF(); }

 private:
  // The component hands its response out through non-const accessors only.
  mutable tef::TfrmTefConfig janela_;
};

[[maybe_unused]] const bool kRegistrada =
    (RegistrarCriadorJanelaTef([]() -> std::unique_ptr<TefHostWindow> { return std::make_unique<JanelaTef>(); }), true);

}  // namespace
}  // namespace norvex::host
