#pragma once
// TfrmTefConfig: the TEF window. Driven by the host (modes "ativar", "admin"
// and "venda": only the status area, one operation 300 ms after showing, then
// it closes) or interactive (mode "config": the settings page, and an
// operation page with a whole multi-payment sale, administrative functions,
// PIN pad tests and receipt printing). It owns the TEF component, the receipt
// printer and the current sale, and answers every TEF callback through the
// operator dialogs.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/posprinter/pos_printer.h"
#include "platform/time/currency.h"
#include "platform/time/datetime.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/timer.h"
#include "tef/client/tef_api.h"
#include "tef/checkout/venda.h"

namespace norvex::tef {

// The host call state the window reads and writes (the exports own it).
struct ChamadaTef {
  const std::string& OpcaoDll;
  const std::string& FormaPagamentoDll;
  const double& ValorDll;
  bool& ResultadoDll;
};

enum class TTipoBotaoOperacao { bopNaoExibir, bopCancelarVenda, bopLiberarCaixa, bopCancelarEsperaTEF };

class TfrmTefConfig : public ui::TForm {
 public:
  TfrmTefConfig(ui::TComponent* owner, ChamadaTef chamada);
  ~TfrmTefConfig() override;

  // ---- sale (operation page and host "venda") ----
  void AtivarTEF();
  void AdicionarPagamento(const std::string& Indice, double AValor);
  void ConcluirVenda();
  void CancelarVenda();

  // ---- settings (TefConfig.ini in the process's current directory) ----
  std::filesystem::path NomeArquivoConfiguracao() const;
  std::filesystem::path NomeArquivoVenda() const { return Venda().Arquivo(); }
  void LerConfiguracao();
  void GravarConfiguracao();
  void ConfigurarTEF();
  void ConfigurarPosPrinter();

  TVenda& Venda() { return *fVenda; }
  const TVenda& Venda() const { return *fVenda; }
  TStatusVenda StatusVenda() const { return fVenda->Status; }
  void SetStatusVenda(TStatusVenda status);
  TTipoBotaoOperacao TipoBotaoOperacao() const { return fTipoBotaoOperacao; }
  void SetTipoBotaoOperacao(TTipoBotaoOperacao tipo);

  TZOZuTEFAPI& ZOZuTEFAPI1() { return *fTEF; }
  posprinter::TZOZuPosPrinter& ZOZuPosPrinter1() { return *fImpressora; }

 private:
  // ---- layout (frm_tef_config_layout.cpp) ----
  void CriarControles();
  void CriarAreaStatus();
  void CriarPaginaConfiguracao(ui::TControl* pagina);
  void CriarPaginaOperacao(ui::TControl* pagina);
  ui::TComboBox* CriarCombo(ui::TControl* pai, const std::string& nome, const std::string& titulo, int x, int y,
                            int largura, const std::vector<std::string>& itens);
  ui::TEdit* CriarEdit(ui::TControl* pai, const std::string& nome, const std::string& titulo, int x, int y,
                       int largura, const std::string& texto);
  ui::TSpinEdit* CriarSpin(ui::TControl* pai, const std::string& nome, const std::string& titulo, int x, int y,
                           int minimo, int maximo, int valor);
  ui::TButton* CriarBotao(ui::TControl* pai, const std::string& nome, const std::string& texto, int x, int y,
                          int largura, std::function<void()> acao);

  // ---- window life (frm_tef_config.cpp) ----
  void ArrumarParaOModo();
  void FormShow();
  void tmrParaExecutarOpcaoDaDllAposShowTimer();
  void ExecutarOpcaoDaDll();
  // Modes "ativar", "admin" and "venda": the host runs one operation and
  // the window closes by itself.
  bool DirigidaPeloHost() const;
  void MostrarSaidaDeImpressao();
  // One line per line of `texto` in the log list.
  void Log(const std::string& texto);
  // The exception logger: the class name between asterisks and the message.
  void RegistrarExcecao(const std::exception& erro);

  // ---- settings page (frm_tef_config_configuracao.cpp) ----
  void AtivarPosPrinter();
  static constexpr const char* kSiteFabricante = "www.lumeno.com.br";
  void AbrirSiteFabricante();
  void btProcuraPortasClick();
  void btSerialClick();
  void btTestarPosPrinterClick();
  void btTestarTEFClick();
  void btAbrirLogClick();

  // ---- operation page and sale (frm_tef_config_venda.cpp) ----
  void IniciarOperacao();
  std::string IdentificadorParaTEF();
  void AtualizarCaixaLivreNaInterface();
  void AtualizarVendaNaInterface();
  void AtualizarPagamentosNaInterface();
  void AtualizarTotaisNaInterface();
  void CampoDinheiroAlterado(ui::TEdit& campo);
  void ExcluirPagamento(int indice);
  void btPagamentosClick();
  void btIncluirPagamentoClick();
  void btExcluirPagamentoClick();
  void btAdministrativoClick();
  void btSolicitaCPFClick();
  void btMsgPinPadClick();
  void btOperacaoClick();
  void btMudarPaginaClick();
  void IrParaOperacaoTEF();
  void IrParaConfiguracao();
  void Ativar();
  void Desativar();
  void FormKeyDown(ui::Word& key);

  // ---- receipts (frm_tef_config_impressao.cpp) ----
  // Host-driven modes: the printer of TefConfig.ini is turned on when a port
  // is set there; on failure the operator may try again or go on without it.
  void AtivarImpressoraDoCaixa();
  // Runs `passo` on the printer until it works or the operator gives up (the
  // printer is then left off). A paper failure never undoes a payment.
  void TentarNaImpressora(const std::string& falha, const std::function<void()>& passo);
  void AtualizarBotoesImpressao();
  void ImprimirTexto(const std::string& texto);
  void ImprimirRelatorio(const std::string& texto);
  void ImprimirComprovantes(const TZOZuTEFResp& resposta);
  void ImprimirTodosComprovantes();
  void ImprimirComprovanteOperacao();

  // ---- TEF callbacks (frm_tef_config_callbacks.cpp) ----
  void LigarEventosTEF();
  void QuandoGravarLog(const std::string& linha, bool& tratado);
  void QuandoFinalizarOperacao(TZOZuTEFResp& resposta);
  void QuandoFinalizarTransacao(TZOZuTEFResp& resposta, TZOZuTEFStatusTransacao status);
  void QuandoDetectarTransacaoPendente(TZOZuTEFResp& resposta, const std::string& mensagem);
  void QuandoEsperarOperacao(TZOZuTEFAPIOperacaoAPI operacao, bool& cancelar);
  void QuandoExibirMensagem(const std::string& mensagem, TZOZuTEFAPITela tela, std::int32_t milissegundos);
  void QuandoPerguntarMenu(const std::string& titulo, const std::vector<std::string>& opcoes, std::int32_t& item);
  void QuandoPerguntarCampo(const TZOZuTEFAPIDefinicaoCampo& definicao, std::string& resposta, bool& validado,
                            bool& cancelado);
  void QuandoExibirQRCode(const std::string& dados);
  void AtualizarPaineisMensagem();

  ChamadaTef fChamada;
  std::unique_ptr<TVenda> fVenda;
  std::unique_ptr<TZOZuTEFAPI> fTEF;
  std::unique_ptr<posprinter::TZOZuPosPrinter> fImpressora;
  TTipoBotaoOperacao fTipoBotaoOperacao = TTipoBotaoOperacao::bopNaoExibir;
  bool FCanceladoPeloOperador = false;
  bool fAtualizandoCampos = false;  // the window writes the money fields itself
  // Log lines may come from the PayGo Web idle thread: they are handed to
  // the window's thread, and dropped once the window is gone.
  const std::thread::id fThreadDaJanela = std::this_thread::get_id();
  std::shared_ptr<bool> fViva = std::make_shared<bool>(true);
  TDateTime FTempoDeEspera = 0;

 public:
  // Controls, named as the operator and the scripts know them.
  ui::TTimer* tmrParaExecutarOpcaoDaDllAposShow;
  // Status area (always shown).
  ui::TPanel* pPrincipal;
  ui::TPanel* pStatus;
  ui::TPanel* pMensagem;
  ui::TPanel* pMensagemOperador;
  ui::TLabel* lMensagemOperador;
  ui::TPanel* pMensagemCliente;
  ui::TLabel* lMensagemCliente;
  ui::TLabel* lSaidaImpressao;
  ui::TMemo* mImpressao;
  ui::TPanel* pQRCode;
  ui::TImage* imgQRCode;
  ui::TImage* imgPinPad;
  ui::TMemo* mLog;
  ui::TButton* btLimparLog;
  ui::TLabel* lblSite;  // the maker's web address, opened when clicked
  ui::TButton* btImprimir;
  ui::TButton* btLimparImpressao;
  ui::TCheckBox* cbEnviarImpressora;
  // Configuration and test panel (mode "config").
  ui::TPanel* pConfiguracaoTestes;
  ui::TPageControl* pgPrincipal;
  ui::TTabSheet* tsConfiguracao;
  ui::TTabSheet* tsOperacao;
  ui::TButton* btMudarPagina;
  ui::TComboBox* cbxGP;
  ui::TComboBox* cbxQRCode;
  ui::TEdit* edLog;
  ui::TComboBox* cbxImpressaoViaCliente;
  ui::TComboBox* cbxTransacaoPendente;
  ui::TComboBox* cbxTransacaoPendenteInicializacao;
  ui::TCheckBox* cbAutoAtendimento;
  ui::TCheckBox* cbImprimirViaReduzida;
  ui::TCheckBox* cbConfirmarAutomaticamente;
  ui::TCheckBox* cbSuportaDesconto;
  ui::TCheckBox* cbSuportaSaque;
  ui::TCheckBox* cbSimularErroNoDoctoFiscal;
  ui::TEdit* edRazaoSocialSwHouse;
  ui::TEdit* edCNPJSwHouse;
  ui::TEdit* edNomeAplicacao;
  ui::TEdit* edVersaoAplicacao;
  ui::TEdit* edRazaoSocialEstabelecimento;
  ui::TEdit* edCNPJEstabelecimento;
  ui::TComboBox* cbxModeloPosPrinter;
  ui::TComboBox* cbxPorta;
  ui::TComboBox* cbxPagCodigo;
  ui::TSpinEdit* seColunas;
  ui::TSpinEdit* seEspLinhas;
  ui::TSpinEdit* seLinhasPular;
  // Operation page.
  ui::TGroupBox* gbValores;
  ui::TLabel* lNumOperacao;
  ui::TEdit* edValorInicial;
  ui::TEdit* edDesconto;
  ui::TEdit* edAcrescimo;
  ui::TLabel* lTotalVenda;
  ui::TLabel* lTotalPago;
  ui::TLabel* lTroco;
  ui::TGroupBox* gbPagamentos;
  ui::TStringGrid* sgPagamentos;
  ui::TPanel* pCentral;
  ui::TButton* btAdministrativo;
  ui::TButton* btSolicitaCPF;
  ui::TButton* btMsgPinPad;
  ui::TButton* btPagamentos;
  ui::TButton* btOperacao;
};

}  // namespace norvex::tef
