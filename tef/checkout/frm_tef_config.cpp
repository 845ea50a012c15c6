#include "tef/checkout/frm_tef_config.h"

#include <exception>

#include "platform/env/user_environment.h"
#include "platform/ui/application.h"

namespace norvex::tef {

using namespace norvex::ui;

namespace {

constexpr int kLarguraHost = 560;
constexpr int kLarguraConfig = 1128;
// How long a failure of a host-driven operation stays on screen.
constexpr std::uint64_t kFalhaVisivelMs = 1500;

std::filesystem::path ArquivoDaVenda() {
  const std::string pasta = DiretorioPrograma();  // UTF-8
  return std::filesystem::path(std::u8string(pasta.begin(), pasta.end())) / "Venda.ini";
}

}  // namespace

TfrmTefConfig::TfrmTefConfig(TComponent* owner, ChamadaTef chamada)
    : TForm(owner),
      fChamada(chamada),
      fVenda(std::make_unique<TVenda>(ArquivoDaVenda())),
      fTEF(std::make_unique<TZOZuTEFAPI>()),
      fImpressora(std::make_unique<posprinter::TZOZuPosPrinter>()) {
  Name = "frmTefConfig";
  SetCaption("Lumeno TEF API");
  SetBounds(0, 0, kLarguraHost, 640);
  Position = TPosition::poScreenCenter;
  KeyPreview = true;
  CriarControles();
  pStatus->SetCaption("LUMENO - VERIFICAÇÃO TEFAPI");

  tmrParaExecutarOpcaoDaDllAposShow = Create<TTimer>("tmrParaExecutarOpcaoDaDllAposShow");
  tmrParaExecutarOpcaoDaDllAposShow->SetEnabled(false);
  tmrParaExecutarOpcaoDaDllAposShow->SetInterval(300);
  tmrParaExecutarOpcaoDaDllAposShow->OnTimer = [this](TObject*) { tmrParaExecutarOpcaoDaDllAposShowTimer(); };

  LigarEventosTEF();
  LerConfiguracao();
  lMensagemOperador->SetCaption("");
  lMensagemCliente->SetCaption("");
  fTipoBotaoOperacao = TTipoBotaoOperacao::bopCancelarEsperaTEF;
  fVenda->Status = TStatusVenda::stsFinalizada;
  FCanceladoPeloOperador = false;
  FTempoDeEspera = 0;

  // Removed with the window (TForm takes it away when destroyed).
  InstallExceptionHandler([this](const std::exception& erro) { RegistrarExcecao(erro); });
  btProcuraPortasClick();

  // The mode is fixed for the window's life: it is laid out for it before it
  // is first drawn, and the timer starts once it is on screen.
  ArrumarParaOModo();
  OnShow = [this](TObject*) { FormShow(); };
  OnKeyDown = [this](TObject*, Word& key, TShiftState) { FormKeyDown(key); };
}

TfrmTefConfig::~TfrmTefConfig() {
  // Shutting the component down still logs: not into a window going away.
  fTEF->QuandoGravarLog = nullptr;
}

void TfrmTefConfig::Log(const std::string& texto) {
  std::size_t inicio = 0;
  do {
    std::size_t fim = texto.find('\n', inicio);
    if (fim == std::string::npos) fim = texto.size();
    std::string linha = texto.substr(inicio, fim - inicio);
    if (!linha.empty() && linha.back() == '\r') linha.pop_back();
    mLog->Lines().Add(std::move(linha));
    inicio = fim + 1;
  } while (inicio < texto.size());
}

void TfrmTefConfig::RegistrarExcecao(const std::exception& erro) {
  Log("");
  Log("***************" + ExceptionClassName(erro) + "***************");
  Log(erro.what());
  Log("");
}

bool TfrmTefConfig::DirigidaPeloHost() const {
  const std::string& opcao = fChamada.OpcaoDll;
  return opcao == "ativar" || opcao == "admin" || opcao == "venda";
}

void TfrmTefConfig::FormShow() {
  if (DirigidaPeloHost()) tmrParaExecutarOpcaoDaDllAposShow->SetEnabled(true);
}

void TfrmTefConfig::ArrumarParaOModo() {
  const std::string& opcao = fChamada.OpcaoDll;
  if (opcao == "config") {
    pConfiguracaoTestes->Show();
    pConfiguracaoTestes->SetLeft(8);
    // Level with the settings and to their right (renderers that lay the
    // controls out by position show the settings first).
    pPrincipal->SetBounds(8 + pConfiguracaoTestes->Width() + 8, pConfiguracaoTestes->Top(), pPrincipal->Width(),
                          pPrincipal->Height());
    SetWidth(kLarguraConfig);
    pgPrincipal->SetActivePage(tsConfiguracao);
  } else if (DirigidaPeloHost()) {
    lSaidaImpressao->SetCaption("Status");
    mImpressao->Hide();
    pPrincipal->Show();
  } else {
    pPrincipal->Hide();
  }
}

void TfrmTefConfig::MostrarSaidaDeImpressao() {
  imgPinPad->Hide();
  lSaidaImpressao->SetCaption("Saída de Impressão");
  mImpressao->Show();
}

void TfrmTefConfig::tmrParaExecutarOpcaoDaDllAposShowTimer() {
  tmrParaExecutarOpcaoDaDllAposShow->SetEnabled(false);
  if (!DirigidaPeloHost()) return;
  try {
    ExecutarOpcaoDaDll();
  } catch (const EAbort&) {
  } catch (const std::exception&) {
    // Its text already reached the log through the TEF log.
    Application().WaitMs(kFalhaVisivelMs);
  }
  Close();
}

void TfrmTefConfig::ExecutarOpcaoDaDll() {
  const std::string& opcao = fChamada.OpcaoDll;
  // Before TEF: activation may settle a pending transaction and print its receipts.
  AtivarImpressoraDoCaixa();
  AtivarTEF();
  if (opcao == "ativar") {
    fChamada.ResultadoDll = true;
  } else if (opcao == "admin") {
    MostrarSaidaDeImpressao();
    btAdministrativo->SetEnabled(true);
    btAdministrativo->Click();
    fChamada.ResultadoDll = true;
  } else {
    MostrarSaidaDeImpressao();
    // The sale's own number identifies it to TEF, so the libraries' duplicate
    // checks see a new identifier for every sale.
    IniciarOperacao();
    fVenda->ValorInicial = Currency::FromDouble(fChamada.ValorDll);
    AdicionarPagamento(fChamada.FormaPagamentoDll, fChamada.ValorDll);
  }
}

void TfrmTefConfig::AtivarTEF() {
  Log("- AtivarTEF");
  ConfigurarTEF();
  fTEF->Inicializar();
}

}  // namespace norvex::tef
