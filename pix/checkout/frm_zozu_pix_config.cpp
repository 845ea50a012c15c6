// The Pix window's life cycle: creation, showing in sale or configuration
// mode, keys, closing, the error handler, the status panel and the flow
// record's reset and total.
#include "pix/checkout/frm_zozu_pix_config.h"

#include <cmath>

#include "pix/checkout/frm_zozu_pix_testes.h"
#include "pix/checkout/texto_valor_pix.h"
#include "pix/checkout/pix_status_cores.h"
#include "pix/client/core/endpoints.h"
#include "pix/client/core/psp.h"
#include "platform/ui/application.h"
#include "platform/ui/dialogs.h"

namespace norvex::pix {

using namespace norvex::ui;

namespace {

// The sale-mode status is the connecting text because the charge is generated on its own after the
// window shows. Configuration mode waits for the operator, since only btFluxoPagar starts a charge
// there.
constexpr char kStatusConectando[] = "CONECTANDO BANCO P/ GERAR PIX";
constexpr char kStatusCliquePagar[] = "CLIQUE PAGAR PARA GERAR PIX";
// Sale mode uses a fixed client size, centred on the desktop. Configuration mode is maximised, and
// the 1024 by 740 bounds are its restored size.
constexpr int kLarguraVenda = 401;
constexpr int kAlturaVenda = 638;
// Configuration mode where the window cannot be maximised: every page fits.
constexpr int kLarguraConfiguracao = 1024;
constexpr int kAlturaConfiguracao = 740;

}  // namespace

// The layout calls come first because DisporParaOModo and the handler wiring below dereference the
// controls they create.
TfrmZOZuPixConfig::TfrmZOZuPixConfig(ChamadaPix chamada, std::unique_ptr<AcoesQrCodePix> acoes)
    : fChamada(std::move(chamada)), fAcoes(std::move(acoes)) {
  Name = "frmZOZuPixConfig";
  SetCaption("Lumeno PIX");
  SetColor(RGB(87, 87, 87));
  KeyPreview = true;

  CriarPaginas();
  CriarPainelVenda();
  DisporParaOModo();
  // The one-shot timer moves charge generation out of FormShow. Its handler disables it before
  // calling GerarCobrancaPix, so the 100 ms ticks cannot start a second generation while the first
  // is still running.
  TmrParaGerarQrCodeAposShow = Create<TTimer>("TmrParaGerarQrCodeAposShow");
  TmrParaGerarQrCodeAposShow->SetEnabled(false);
  TmrParaGerarQrCodeAposShow->SetInterval(100);
  tmConsultarPagto = Create<TTimer>("tmConsultarPagto");
  tmConsultarPagto->SetEnabled(false);
  // Both polling timers tick every kIntervaloConsultaMs (5000 ms). They start disabled and are
  // enabled elsewhere in the charge cycle.
  tmConsultarPagto->SetInterval(kIntervaloConsultaMs);
  tmConsultarDevolucao = Create<TTimer>("tmConsultarDevolucao");
  tmConsultarDevolucao->SetEnabled(false);
  tmConsultarDevolucao->SetInterval(kIntervaloConsultaMs);

  TmrParaGerarQrCodeAposShow->OnTimer = [this](TObject*) {
    TmrParaGerarQrCodeAposShow->SetEnabled(false);
    GerarCobrancaPix();
  };
  tmConsultarPagto->OnTimer = [this](TObject*) { tmConsultarPagtoTimer(); };
  tmConsultarDevolucao->OnTimer = [this](TObject*) { tmConsultarDevolucaoTimer(); };
  btCopiarChave->OnClick = [this](TObject*) { btCopiarChaveClick(); };
  btImprimirQrCode->OnClick = [this](TObject*) { btImprimirQrCodeClick(); };
  btEnviarPinPad->OnClick = [this](TObject*) { btEnviarPinPadClick(); };
  btIncluirItem->OnClick = [this](TObject*) { btIncluirItemClick(); };
  btExcluirItem->OnClick = [this](TObject*) { btExcluirItemClick(); };
  btFluxoPagar->OnClick = [this](TObject*) { GerarCobrancaPix(); };
  btFluxoCancelarCobranca->OnClick = [this](TObject*) { btFluxoCancelarCobrancaClick(); };
  btFluxoEstornarPagto->OnClick = [this](TObject*) { btFluxoEstornarPagtoClick(); };
  btFluxoNovaVenda->OnClick = [this](TObject*) { ReiniciarFluxo(); };
  gdItens->OnClick = [this](TObject*) { AtualizarBotoesFluxo(); };
  OnShow = [this](TObject*) { FormShow(); };
  OnKeyDown = [this](TObject*, Word& key, TShiftState) { FormKeyDown(key); };
  // The close is never vetoed, because the bool& is ignored. A charge still awaiting payment is
  // handed to EncerrarCobrancaPendente, which polls once more and removes the charge unless it
  // turns out paid.
  OnCloseQuery = [this](TObject*, bool&) {
    // Runs outside the event dispatch: nothing may escape it.
    Application().Dispatch([this] {
      tmConsultarPagto->SetEnabled(false);
      if (AguardandoPagamento()) EncerrarCobrancaPendente("Janela fechada");
    });
  };
  // Both polling timers stop, and the PIN pad is cleared only when it is active.
  OnClose = [this](TObject*, TCloseAction&) {
    tmConsultarPagto->SetEnabled(false);
    tmConsultarDevolucao->SetEnabled(false);
    if (fAcoes->PinPadAtivo()) fAcoes->LimparPinPad();
  };

  // This sets the initial status text. When the settings validate, ReiniciarFluxo repaints the
  // same status through AtualizarStatusFluxo.
  ExibirStatus(ModoVenda() ? kStatusConectando : kStatusCliquePagar, kCorInicial);

  // Creation, in this order: pages at their first page, the settings page
  // with its fixed lists, the error handler, the settings read and applied
  // (selecting the call's PSP), their check, the flow reset.
  pgPrincipal->SetActivePage(tsConfiguracao);
  fConfiguracao = std::make_unique<TPixConfiguracao>(*this);
  fConfiguracao->QuandoRegistrarLog = [this](const std::string& linha) { RegistrarLog(linha); };
  fConfiguracao->CriarPagina(*tsConfiguracao);
  fTestes = std::make_unique<TPixTestes>(*this);
  // fCertificados takes a reference to fConfiguracao, so it must be created after it.
  fCertificados = std::make_unique<TPixCertificados>(*this, *fConfiguracao);
  // TratarErro writes to mLog and inspects pgPrincipal, so the handler goes in only after those
  // controls exist.
  InstallExceptionHandler([this](const std::exception& erro) { TratarErro(erro); });
  pgPrincipal->OnChanging = [this](TObject*, bool&) { fConfiguracao->SaindoDaPaginaPrincipal(); };
  pgPrincipal->OnChange = [this](TObject*) {
    fConfiguracao->PaginaPrincipalMudou(pgPrincipal->ActivePage() == tsConfiguracao);
  };
  // The call's PSP index is set before LerConfiguracao, so the settings are read and applied for
  // that PSP.
  fConfiguracao->DefinirIndicePSP(fChamada.IndicePSP);
  bool configurada = false;
  // configurada is captured by reference and tested right after, so this relies on Dispatch
  // running the lambda before it returns. If reading or validating throws, configurada stays false
  // and the flow reset is skipped.
  Application().Dispatch([&] {
    fConfiguracao->LerConfiguracao();
    configurada = fConfiguracao->ValidarConfiguracao();
  });
  if (configurada) Application().Dispatch([this] { ReiniciarFluxo(); });
}

TfrmZOZuPixConfig::~TfrmZOZuPixConfig() {
  // The timers must not fire into a half-destroyed window.
  TmrParaGerarQrCodeAposShow->SetEnabled(false);
  tmConsultarPagto->SetEnabled(false);
  tmConsultarDevolucao->SetEnabled(false);
}

// Renderers build the window they show from this state before FormShow runs,
// so each mode's size and visible part are set when the window is created.
void TfrmZOZuPixConfig::DisporParaOModo() {
  // Only one of the two areas is visible and client-aligned. Realign applies the new visibility
  // and alignment at once, before any renderer builds the window.
  if (ModoVenda()) {
    pgPrincipal->SetVisible(false);
    pVenda->SetVisible(true);
    pVenda->SetAlign(TAlign::alClient);
    Position = TPosition::poDesktopCenter;
    SetClientWidth(kLarguraVenda);
    SetClientHeight(kAlturaVenda);
  } else {
    pVenda->SetVisible(false);
    pgPrincipal->SetVisible(true);
    pgPrincipal->SetAlign(TAlign::alClient);
    WindowState = TWindowState::wsMaximized;
    SetBounds(0, 0, kLarguraConfiguracao, kAlturaConfiguracao);
  }
  Realign();
}

void TfrmZOZuPixConfig::FormShow() {
  // In configuration mode nothing happens on show, and charges start only from btFluxoPagar.
  if (!ModoVenda()) return;
  lblValorPix->SetCaption(TextoValorPix(fChamada.Valor));
  // In sale mode, showing the window arms the one-shot timer, which then calls GerarCobrancaPix
  // once.
  TmrParaGerarQrCodeAposShow->SetEnabled(true);
}

void TfrmZOZuPixConfig::FormKeyDown(Word& key) {
  switch (key) {
    // The key is zeroed in every handled case so the focused control never receives it. ESC stops
    // polling before Close, and OnCloseQuery then deals with any charge still pending.
    case vkEscape:
      key = 0;
      tmConsultarPagto->SetEnabled(false);
      Close();
      break;
    case vkF3:
      key = 0;
      // F3 and F4 act only while the matching button is enabled, so before a charge exists they
      // are swallowed silently.
      if (btCopiarChave->Enabled()) btCopiarChave->Click();
      break;
    case vkF4:
      key = 0;
      if (btImprimirQrCode->Enabled()) btImprimirQrCode->Click();
      break;
    default:
      break;
  }
}

void TfrmZOZuPixConfig::TratarErro(const std::exception& erro) {
  // Each error is logged as a blank line, a line with the exception class framed by 15 asterisks
  // on each side, the message, and another blank line.
  const std::string asteriscos(15, '*');
  RegistrarLog("");
  RegistrarLog(asteriscos + " " + ExceptionClassName(erro) + " " + asteriscos);
  RegistrarLog(erro.what());
  RegistrarLog("");
  // A dialog appears only while the settings page is showing and active. In sale mode, where
  // pgPrincipal is hidden, errors go to the log alone.
  if (pgPrincipal->Showing() && pgPrincipal->ActivePage() == tsConfiguracao)
    MessageDlg(erro.what(), TMsgDlgType::mtError, mbOKOnly);
}

void TfrmZOZuPixConfig::RegistrarLog(const std::string& linha) { mLog->Lines().Add(linha); }

void TfrmZOZuPixConfig::ExibirStatus(const std::string& texto, TColor cor) {
  // Both status panels always show the same text and colour. The font colour comes from
  // CorDoTextoSobre, so it depends on the background.
  for (TPanel* painel : {pnStatus, pnFluxoStatus}) {
    painel->SetColor(cor);
    painel->SetFontColor(CorDoTextoSobre(cor));
    painel->SetCaption(texto);
  }
}

void TfrmZOZuPixConfig::AtualizarStatusFluxo(TZOZuPIXStatusCobranca cobranca, TZOZuPIXStatusDevolucao devolucao) {
  using SC = TZOZuPIXStatusCobranca;
  using SD = TZOZuPIXStatusDevolucao;
  // The states are stored before painting, so AtualizarBotoesFluxo at the end reads the new
  // values.
  fFluxoDados.StatusCobranca = cobranca;
  fFluxoDados.StatusDevolucao = devolucao;
  // A refund state takes precedence over the charge state, and only stdNENHUM falls through to it.
  // For example, (stcCONCLUIDA, stdDEVOLVIDO) shows "PAGAMENTO DEVOLVIDO", not "PAGAMENTO
  // FINALIZADO".
  switch (devolucao) {
    case SD::stdEM_PROCESSAMENTO: ExibirStatus("DEVOLUÇAO PENDENTE", kCorDevolucaoPendente); break;
    case SD::stdDEVOLVIDO: ExibirStatus("PAGAMENTO DEVOLVIDO", kCorDevolvido); break;
    case SD::stdNAO_REALIZADO: ExibirStatus("DEVOLUÇÃO NÃO REALIZADA", kCorDevolucaoPendente); break;
    case SD::stdNENHUM:
      switch (cobranca) {
        case SC::stcNENHUM:
          ExibirStatus(ModoVenda() ? kStatusConectando : kStatusCliquePagar, kCorInicial);
          break;
        case SC::stcATIVA: ExibirStatus("AGUARDANDO PAGAMENTO", kCorAguardando); break;
        case SC::stcCONCLUIDA: ExibirStatus("PAGAMENTO FINALIZADO", kCorPago); break;
        case SC::stcREMOVIDA_PELO_USUARIO_RECEBEDOR: ExibirStatus("PAGAMENTO CANCELADO", kCorCancelado); break;
        case SC::stcREMOVIDA_PELO_PSP: ExibirStatus("CANCELADO PELO PSP", kCorCancelado); break;
      }
      break;
  }
  AtualizarBotoesFluxo();
}

void TfrmZOZuPixConfig::ReiniciarFluxo() {
  // The PSP's endpoint data is cleared only when a PSP is selected. The rest of the reset runs
  // either way.
  if (TZOZuPSP* psp = fConfiguracao->PSPSelecionado()) {
    psp->epCob().Clear();
    psp->epPix().Clear();
  }
  edtItemEAN->SetText("");
  edtItemDescricao->SetText("");
  edtItemValor->SetText("0,00");
  PreencherGradeItens();
  fFluxoDados.Clear();
  // The failure counter and both closing flags start over, so the next charge gets the full
  // failure allowance and can be closed again.
  fFalhasSeguidas = 0;
  fCobrancaEncerrada = false;
  fConsultaDefinitiva = false;
  edtQRCodeCopiaCola->SetText("");
  imgQRCode->SetPicture({});
  imgFluxoQRCode->SetPicture({});
  for (TButton* b : {btCopiarChave, btImprimirQrCode, btEnviarPinPad}) b->SetEnabled(false);
  pbConsultas->SetPosition(100);
  AtualizarTotal();
  AtualizarStatusFluxo(TZOZuPIXStatusCobranca::stcNENHUM, TZOZuPIXStatusDevolucao::stdNENHUM);
}

void TfrmZOZuPixConfig::AtualizarTotal() {
  // In sale mode the total is always the call's amount.
  if (ModoVenda()) {
    fFluxoDados.Total = fChamada.Valor;
  } else {
    double total = 0;
    // Configuration mode sums column 2 of every non-fixed grid row, rounding each value to 4
    // decimals first. For example, 2.50004 becomes 25000.4, which rounds to 25000 and gives 2.5.
    for (int linha = gdItens->FixedRows; linha < gdItens->RowCount(); ++linha)
      total += std::round(ValorDoTextoDoItem(gdItens->Cells(2, linha)) * 10000) / 10000;
    fFluxoDados.Total = total;
  }
  lblValorPix->SetCaption(TextoValorPix(fFluxoDados.Total));
  lblFluxoTotal->SetCaption(TextoValorPix(fFluxoDados.Total));
}

}  // namespace norvex::pix
