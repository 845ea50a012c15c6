// The controls of the Pix window: the sale panel and the main pages.
#include "pix/checkout/frm_zozu_pix_config.h"

#include "platform/ui/dialogs.h"

namespace norvex::pix {

using namespace norvex::ui;

namespace {

// Size of the sale panel, which sits at the window's origin; (401 - 280) / 2 = 60 puts the
// 280-pixel QR square at left 60, leaving 61 pixels on its right.
constexpr int kLarguraVenda = 401;
constexpr int kAlturaVenda = 638;
constexpr int kLadoQrCode = 280;

// Rotulo, Botao and Campo each create a named child of `parent` and place it. The caller keeps the
// returned pointer, or drops it for labels it never touches again. Every edit made by Campo is 24
// pixels high.
TLabel* Rotulo(TControl* parent, const char* nome, const char* texto, int left, int top, int width, int height) {
  auto* label = parent->Create<TLabel>(nome);
  label->SetCaption(texto);
  label->SetBounds(left, top, width, height);
  return label;
}

TButton* Botao(TControl* parent, const char* nome, const char* texto, int left, int top, int width, int height) {
  auto* button = parent->Create<TButton>(nome);
  button->SetCaption(texto);
  button->SetBounds(left, top, width, height);
  return button;
}

TEdit* Campo(TControl* parent, const char* nome, int left, int top, int width) {
  auto* edit = parent->Create<TEdit>(nome);
  edit->SetBounds(left, top, width, 24);
  return edit;
}

}  // namespace

// Builds the sale screen from top to bottom: exit hint, amount, QR image, three action keys,
// copy-and-paste text, status panel, progress bar and footer. Each control starts below the
// previous one; for example, the image ends at 102 + 280 = 382 and the buttons start at 392.
void TfrmZOZuPixConfig::CriarPainelVenda() {
  pVenda = Create<TPanel>("pVenda");
  pVenda->SetBounds(0, 0, kLarguraVenda, kAlturaVenda);
  pVenda->SetColor(RGB(87, 87, 87));
  pVenda->SetCaption("");

  lblEsc = Rotulo(pVenda, "lblEsc", "ESC para sair da tela", 8, 8, 385, 20);
  lblEsc->Alignment = TAlignment::taRightJustify;
  lblEsc->SetFontColor(clWhite);
  lblValorPixTitulo = Rotulo(pVenda, "lblValorPixTitulo", "Valor do PIX", 8, 32, 385, 22);
  lblValorPixTitulo->Alignment = TAlignment::taCenter;
  lblValorPixTitulo->SetFont({.Name = {}, .Size = 12, .Bold = false, .Color = clWhite});
  lblValorPix = Rotulo(pVenda, "lblValorPix", "R$ 0,00", 8, 56, 385, 40);
  lblValorPix->Alignment = TAlignment::taCenter;
  lblValorPix->SetFont({.Name = {}, .Size = 24, .Bold = true, .Color = clWhite});

  // The QR code is drawn with its own white border (four modules), so the
  // panel colour around it does not matter to the payer's camera.
  imgQRCode = pVenda->Create<TImage>("imgQRCode");
  imgQRCode->SetBounds((kLarguraVenda - kLadoQrCode) / 2, 102, kLadoQrCode, kLadoQrCode);
  imgQRCode->Stretch = true;
  imgQRCode->Proportional = true;
  imgQRCode->Center = true;

  // The three keys share row 392 with 5-pixel gaps (8–133, 138–263, 268–393), so the last one ends
  // at 8 + 385, like the full-width controls. They are created disabled, and nothing in this
  // method enables them.
  btCopiarChave = Botao(pVenda, "btCopiarChave", "F3 - Copiar Chave", 8, 392, 125, 32);
  btImprimirQrCode = Botao(pVenda, "btImprimirQrCode", "F4 - Imprimir QrCode", 138, 392, 125, 32);
  btEnviarPinPad = Botao(pVenda, "btEnviarPinPad", "F5 - Enviar PinPad", 268, 392, 125, 32);
  for (TButton* b : {btCopiarChave, btImprimirQrCode, btEnviarPinPad}) {
    b->SetFont({.Name = {}, .Size = 9, .Bold = false, .Color = clDefault});
    b->SetEnabled(false);
  }

  // Read-only, so the operator can select and copy the text but not edit it.
  edtQRCodeCopiaCola = Campo(pVenda, "edtQRCodeCopiaCola", 8, 432, 385);
  edtQRCodeCopiaCola->ReadOnly = true;

  pnStatus = pVenda->Create<TPanel>("pnStatus");
  pnStatus->SetBounds(8, 464, 385, 64);
  pnStatus->SetFont({.Name = {}, .Size = 12, .Bold = true, .Color = clWhite});
  pbConsultas = pVenda->Create<TProgressBar>("pbConsultas");
  pbConsultas->SetBounds(8, 536, 385, 18);
  pbConsultas->SetMin(0);
  pbConsultas->SetMax(100);
  // The bar starts full: position 100 on a 0..100 range.
  pbConsultas->SetPosition(100);

  lblRodape = Rotulo(pVenda, "lblRodape", "www.lumeno.com.br", 8, 610, 385, 20);
  lblRodape->Alignment = TAlignment::taCenter;
  lblRodape->SetFontColor(clWhite);
  // The footer opens its address through Dialogs() when clicked. The lambda captures nothing, so
  // it needs no window state.
  lblRodape->OnClick = [](TObject*) { Dialogs().OpenDocument("https://www.lumeno.com.br"); };
}

// The order matters: the tab sheets must exist before CriarPaginaTestes and CriarPaginaFluxo,
// which create their controls inside tsTestes and tsFluxoPagto. Configuracao is made the active
// page, so the control opens on it.
void TfrmZOZuPixConfig::CriarPaginas() {
  pgPrincipal = Create<TPageControl>("pgPrincipal");
  pgPrincipal->SetBounds(8, 0, 1000, 700);
  tsConfiguracao = pgPrincipal->Create<TTabSheet>("tsConfiguracao");
  tsConfiguracao->SetCaption("Configuracao");
  tsTestes = pgPrincipal->Create<TTabSheet>("tsTestes");
  tsTestes->SetCaption("Testes");
  tsFluxoPagto = pgPrincipal->Create<TTabSheet>("tsFluxoPagto");
  tsFluxoPagto->SetCaption("Fluxo de Pagamento");
  pgPrincipal->SetActivePage(tsConfiguracao);
  CriarPaginaTestes();
  CriarPaginaFluxo();
}

void TfrmZOZuPixConfig::CriarPaginaTestes() {
  // The Testes tree starts hidden; the TPixTestes constructor adds its pages and shows it at the
  // end. The tree keeps a 600-pixel strip on the left, and the log panel fills the rest.
  pgTestes = tsTestes->Create<TPageControl>("pgTestes");
  pgTestes->SetAlign(TAlign::alLeft);
  pgTestes->SetWidth(600);
  pgTestes->SetVisible(false);

  pLog = tsTestes->Create<TPanel>("pLog");
  pLog->SetAlign(TAlign::alClient);
  pLog->SetCaption("");
  // The button is aligned to the top of the log panel and the memo fills what is left, so the
  // button stays above the log at any size.
  btLimparLog = Botao(pLog, "btLimparLog", "Limpar", 0, 0, 90, 28);
  btLimparLog->SetAlign(TAlign::alTop);
  mLog = pLog->Create<TMemo>("mLog");
  mLog->SetAlign(TAlign::alClient);
  mLog->ReadOnly = true;
  mLog->WordWrap = false;
  btLimparLog->OnClick = [this](TObject*) { mLog->Lines().Clear(); };
}

// Lays out the payment-flow page: customer and items on the left, status and QR code on the right,
// and the action buttons under the status box. Which of these controls are enabled or shown is
// decided by AtualizarBotoesFluxo.
void TfrmZOZuPixConfig::CriarPaginaFluxo() {
  pFluxo = tsFluxoPagto->Create<TPanel>("pFluxo");
  pFluxo->SetAlign(TAlign::alClient);
  pFluxo->SetCaption("");

  gbCliente = pFluxo->Create<TGroupBox>("gbCliente");
  gbCliente->SetCaption("CLIENTE");
  gbCliente->SetBounds(8, 8, 620, 64);
  Rotulo(gbCliente, "lblClienteNome", "Nome", 8, 16, 300, 18);
  edtClienteNome = Campo(gbCliente, "edtClienteNome", 8, 34, 380);
  edtClienteNome->SetText("Nome Consumidor");
  Rotulo(gbCliente, "lblClienteDoc", "CPF/CNPJ", 396, 16, 200, 18);
  edtClienteDoc = Campo(gbCliente, "edtClienteDoc", 396, 34, 216);

  gbItens = pFluxo->Create<TGroupBox>("gbItens");
  gbItens->SetCaption("ITENS");
  gbItens->SetBounds(8, 80, 620, 300);
  Rotulo(gbItens, "lblItemEAN", "EAN", 8, 16, 160, 18);
  edtItemEAN = Campo(gbItens, "edtItemEAN", 8, 34, 160);
  Rotulo(gbItens, "lblItemDescricao", "Descrição", 176, 16, 240, 18);
  edtItemDescricao = Campo(gbItens, "edtItemDescricao", 176, 34, 240);
  Rotulo(gbItens, "lblItemValor", "Valor", 424, 16, 90, 18);
  edtItemValor = Campo(gbItens, "edtItemValor", 424, 34, 90);
  edtItemValor->SetText("0,00");
  btIncluirItem = Botao(gbItens, "btIncluirItem", "Incluir", 520, 16, 92, 26);
  btExcluirItem = Botao(gbItens, "btExcluirItem", "Excluir", 520, 44, 92, 26);
  // The three columns match the EAN, description and value inputs above; the widths 175 + 300 +
  // 120 = 595 fit inside the 604-pixel grid.
  gdItens = gbItens->Create<TStringGrid>("gdItens");
  gdItens->SetBounds(8, 76, 604, 216);
  gdItens->SetColCount(3);
  gdItens->SetColWidths(0, 175);
  gdItens->SetColWidths(1, 300);
  gdItens->SetColWidths(2, 120);
  lblFluxoTotal = Rotulo(pFluxo, "lblFluxoTotal", "R$ 0,00", 8, 388, 620, 30);
  lblFluxoTotal->Alignment = TAlignment::taRightJustify;
  lblFluxoTotal->SetFont({.Name = {}, .Size = 16, .Bold = true, .Color = clDefault});

  gbFluxoStatus = pFluxo->Create<TGroupBox>("gbFluxoStatus");
  gbFluxoStatus->SetCaption("Status");
  gbFluxoStatus->SetBounds(640, 8, 320, 410);
  pnFluxoStatus = gbFluxoStatus->Create<TPanel>("pnFluxoStatus");
  pnFluxoStatus->SetBounds(8, 20, 304, 48);
  pnFluxoStatus->SetFont({.Name = {}, .Size = 11, .Bold = true, .Color = clWhite});
  imgFluxoQRCode = gbFluxoStatus->Create<TImage>("imgFluxoQRCode");
  imgFluxoQRCode->SetBounds(32, 76, 256, 256);
  imgFluxoQRCode->Stretch = true;
  imgFluxoQRCode->Proportional = true;
  imgFluxoQRCode->Center = true;

  // Pagar, Cancelar Cobrança and Estornar Pagamento share one rectangle. AtualizarBotoesFluxo
  // shows Pagar only when there is no charge, Cancelar only for an active charge and Estornar only
  // for a concluded one, so at most one of them is visible.
  btFluxoPagar = Botao(pFluxo, "btFluxoPagar", "PAGAR", 640, 426, 150, 36);
  btFluxoCancelarCobranca = Botao(pFluxo, "btFluxoCancelarCobranca", "Cancelar Cobrança", 640, 426, 150, 36);
  btFluxoEstornarPagto = Botao(pFluxo, "btFluxoEstornarPagto", "Estornar Pagamento", 640, 426, 150, 36);
  btFluxoNovaVenda = Botao(pFluxo, "btFluxoNovaVenda", "Nova Venda", 810, 426, 150, 36);
}

}  // namespace norvex::pix
