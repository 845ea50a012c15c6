/*
 * Builds the sample sale window and wires its timing. Showing the form starts tmGerar, whose
 * single tick paints the QR code, fills the copy-and-paste field, enables the buttons and starts
 * tmConsultar. That timer re-arms itself after each tick until Polls passes maxPolls_, then shows
 * the expired status. Polls, Prints and LastError are public so a caller can read afterwards what
 * happened.
 */
#include "demo_sale_form.h"

#include "pix/client/brcode/pix_qrcode.h"
#include "platform/qrcode/qr_code.h"
#include "platform/ui/application.h"
#include "platform/ui/dialogs.h"

namespace norvex::ui::demo {

// Built once, on the first call, and used for both the QR image and the copy-and-paste field so
// the two always match.
const std::string& DemoQrText() {
  static const std::string text = [] {
    TZOZuPIXQRCodeDinamico code;
    code.SetMerchantName("Empresa de Teste Ltda");
    code.SetMerchantCity("Sao Paulo");
    code.SetURL("https://qrcodes-h.example.com.br/v2/cobv/9d36b84fc70b478fb95c12729b90ca25");
    return code.AsString();
  }();
  return text;
}

DemoSaleForm::DemoSaleForm(int maxPolls) : maxPolls_(maxPolls) {
  Name = "frmVendaExemplo";
  SetCaption("Venda de exemplo");
  SetBounds(0, 0, 401, 638);
  SetColor(RGB(87, 87, 87));
  // KeyPreview lets the form's OnKeyDown handle the F3, F4 and Escape shortcuts.
  KeyPreview = true;
  Position = TPosition::poScreenCenter;

  lbEsc = Create<TLabel>("lbEsc");
  lbEsc->SetCaption("ESC para sair da tela");
  lbEsc->SetBounds(8, 8, 385, 20);
  lbEsc->SetFontColor(clWhite);
  lbValorTitulo = Create<TLabel>("lbValorTitulo");
  lbValorTitulo->SetCaption("Valor do PIX");
  lbValorTitulo->SetBounds(8, 36, 385, 20);
  lbValorTitulo->SetFontColor(clWhite);
  lbValor = Create<TLabel>("lbValor");
  lbValor->SetCaption("R$ 10,50");
  lbValor->SetBounds(8, 58, 385, 32);
  lbValor->SetFont({.Name = {}, .Size = 20, .Bold = true, .Color = clWhite});
  imgQrCode = Create<TImage>("imgQrCode");
  imgQrCode->SetBounds(70, 96, 260, 260);
  imgQrCode->Stretch = true;

  btCopiar = Create<TButton>("btCopiar");
  btCopiar->SetCaption("F3 - Copiar Chave");
  btCopiar->SetBounds(8, 364, 124, 30);
  btImprimir = Create<TButton>("btImprimir");
  btImprimir->SetCaption("F4 - Imprimir QrCode");
  btImprimir->SetBounds(138, 364, 124, 30);
  btEnviar = Create<TButton>("btEnviar");
  btEnviar->SetCaption("F5 - Enviar PinPad");
  btEnviar->SetBounds(268, 364, 124, 30);
  // The buttons stay disabled until tmGerar has produced the code.
  for (TButton* b : {btCopiar, btImprimir, btEnviar}) b->SetEnabled(false);

  edCopiaECola = Create<TEdit>("edCopiaECola");
  edCopiaECola->SetBounds(8, 402, 385, 24);
  edCopiaECola->ReadOnly = true;
  pStatus = Create<TPanel>("pStatus");
  pStatus->SetBounds(8, 434, 385, 40);
  pStatus->SetFontColor(clWhite);
  pbConsultas = Create<TProgressBar>("pbConsultas");
  pbConsultas->SetBounds(8, 482, 385, 16);
  pbConsultas->SetPosition(100);
  ShowStatus("CONECTANDO BANCO P/ GERAR PIX", clMenuHighlight);

  tmGerar = Create<TTimer>("tmGerar");
  tmGerar->SetEnabled(false);
  // The 100 ms delay lets the window appear with its connecting status before the code is
  // generated.
  tmGerar->SetInterval(100);
  tmConsultar = Create<TTimer>("tmConsultar");
  tmConsultar->SetEnabled(false);
  tmConsultar->SetInterval(5000);

  OnShow = [this](TObject*) { tmGerar->SetEnabled(true); };
  tmGerar->OnTimer = [this](TObject*) {
    // Disabled first, so this timer fires only once each time it is enabled.
    tmGerar->SetEnabled(false);
    imgQrCode->SetPicture(QrCodeBitmap(DemoQrText(), {.QuietZone = 1, .ModuleSize = 1}));
    edCopiaECola->SetText(DemoQrText());
    for (TButton* b : {btCopiar, btImprimir, btEnviar}) b->SetEnabled(true);
    ShowStatus("AGUARDANDO PAGAMENTO", RGB(227, 218, 26));
    tmConsultar->SetEnabled(true);
  };
  tmConsultar->OnTimer = [this](TObject*) {
    tmConsultar->SetEnabled(false);
    // Polls is counted before the check: with maxPolls_ at 360, ticks 1 to 360 re-arm the timer,
    // and tick 361 shows the expired status and stops.
    ++Polls;
    Application().ProcessPendingEvents();
    if (Polls <= maxPolls_) {
      // The bar drops by one per tick and goes back to 100 after reaching 1: 100, 99, ..., 1, 100.
      pbConsultas->SetPosition(pbConsultas->Position() <= 1 ? 100 : pbConsultas->Position() - 1);
      tmConsultar->SetEnabled(true);
    } else {
      ShowStatus("PIX CANCELADO - TEMPO EXPIRADO", RGB(234, 0, 6));
    }
  };
  btCopiar->OnClick = [this](TObject*) {
    Dialogs().SetClipboardText(edCopiaECola->Text());
    ShowMessage("Chave PIX copiada para Area de Transferencia!");
  };
  btImprimir->OnClick = [this](TObject*) { ++Prints; };
  OnKeyDown = [this](TObject*, Word& key, TShiftState) {
    if (key == vkEscape) {
      tmConsultar->SetEnabled(false);
      // Setting key to 0 marks the key as handled.
      key = 0;
      Close();
    } else if (key == vkF3) {
      key = 0;
      btCopiar->Click();
    } else if (key == vkF4) {
      key = 0;
      btImprimir->Click();
    }
  };
  // Any exception reaching the form's handler is kept in LastError as its class name and message.
  InstallExceptionHandler([this](const std::exception& e) { LastError = ExceptionClassName(e) + ": " + e.what(); });
}

void DemoSaleForm::ShowStatus(const std::string& text, TColor color) {
  pStatus->SetColor(color);
  pStatus->SetCaption(text);
}

}  // namespace norvex::ui::demo
