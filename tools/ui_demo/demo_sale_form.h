#pragma once
// A sale-like sample window used by the demo program and the UI tests: the
// amount, a QR code, a coloured status panel, shortcut buttons, a progress
// bar, a one-shot start timer and a repeating poll timer.
#include <string>

#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/timer.h"

namespace norvex::ui::demo {

inline constexpr const char* kDemoQrText =
    "00020101021226900014br.gov.bcb.pix2568qrcodes-h.example.com.br/v2/"
    "cobv/9d36b84fc70b478fb95c12729b90ca255204000053039865802BR5925EMPRESA "
    "DE TESTE LTDA6009SAO PAULO62070503***6304E0B1";

class DemoSaleForm : public TForm {
 public:
  explicit DemoSaleForm(int maxPolls = 360);

  TLabel* lbEsc;
  TLabel* lbValorTitulo;
  TLabel* lbValor;
  TImage* imgQrCode;
  TButton* btCopiar;
  TButton* btImprimir;
  TButton* btEnviar;
  TEdit* edCopiaECola;
  TPanel* pStatus;
  TProgressBar* pbConsultas;
  TTimer* tmGerar;
  TTimer* tmConsultar;

  int Polls = 0;
  int Prints = 0;
  std::string LastError;

 private:
  void ShowStatus(const std::string& text, TColor color);
  int maxPolls_;
};

}  // namespace norvex::ui::demo
