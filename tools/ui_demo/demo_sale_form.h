#pragma once
// A sale-like sample window used by the demo program and the UI tests: the
// amount, a QR code, a coloured status panel, shortcut buttons, a progress
// bar, a one-shot start timer and a repeating poll timer.
#include <string>

#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/timer.h"

namespace norvex::ui::demo {

// The sample charge's copy-and-paste text: a dynamic BR Code built from a
// location the way the Pix window builds one.
const std::string& DemoQrText();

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
