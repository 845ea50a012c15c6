#pragma once
// TZOZuTEFPGWebAPI: driver of the PayGo Web client library (PGWebLib), loaded
// at run time. It initialises the library, runs its transaction loop,
// answers the library's data requests through its events (menus, typed
// fields, card and PIN pad steps, QR codes), confirms or undoes
// transactions, and collects the result items of a finished transaction as
// number=value lines in DadosDaTransacao. It knows nothing of the TEF
// component; the PayGo Web backend owns one and bridges its events.
//
// Every library call happens on the caller's thread, except PW_iIdleProc,
// which the idle timer calls from its own thread; DesInicializar stops that
// timer before the library is unloaded. The library is never entered from two
// threads at once: each call holds one lock (only for the call itself, never
// while an event runs), and the timer leaves the library alone while a
// transaction is open, trying again shortly after.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/time/datetime.h"
#include "tef/client/pgweb_capture.h"
#include "tef/client/pgweb_timer.h"
#include "tef/client/tef_enums.h"
#include "tef/client/tef_exceptions.h"
#include "tef/client/tef_parametros.h"

namespace norvex::tef {

// Errors of the PayGo Web driver.
class EZOZuTEFPayGoWeb : public EZOZuTEFErro {
 public:
  using EZOZuTEFErro::EZOZuTEFErro;
};

// The library does not know the transaction given for confirmation, or it was
// confirmed or undone before (PWRET_INVALIDTRN).
class EZOZuTEFPayGoWebTransacaoInvalida : public EZOZuTEFPayGoWeb {
 public:
  using EZOZuTEFPayGoWeb::EZOZuTEFPayGoWeb;
};

// clang-format off
#define NORVEX_PGWEB_TERMINAL(X) X(tmTodas) X(tmOperador) X(tmCliente)
NORVEX_TEF_ENUM(TZOZuTEFPGWebAPITerminalMensagem, NORVEX_PGWEB_TERMINAL)

#define NORVEX_PGWEB_EXIBICAO_QRCODE(X) \
  X(qreNaoSuportado) X(qreAuto) X(qreExibirNoPinPad) X(qreExibirNoCheckOut)
NORVEX_TEF_ENUM(TZOZuTEFPGWebAPIExibicaoQRCode, NORVEX_PGWEB_EXIBICAO_QRCODE)

#define NORVEX_PGWEB_OPERACAO_PINPAD(X) \
  X(ppGetCard) X(ppGetPIN) X(ppGetData) X(ppGoOnChip) X(ppFinishChip) X(ppConfirmData) \
  X(ppGenericCMD) X(ppDataConfirmation) X(ppDisplay) X(ppGetUserData) X(ppWaitEvent) \
  X(ppRemoveCard) X(ppGetPINBlock) X(ppTestKey) X(ppLerQRCode)
NORVEX_TEF_ENUM(TZOZuTEFPGWebAPIOperacaoPinPad, NORVEX_PGWEB_OPERACAO_PINPAD)
// clang-format on

// What OnObtemCampo receives.
struct TZOZuTEFPGWebAPIDefinicaoCampo {
  std::string Titulo;
  std::string MascaraDeCaptura;
  std::uint8_t TiposEntradaPermitidos = 0;  // PWTYP, at most 7
  std::int32_t TamanhoMinimo = 0;
  std::int32_t TamanhoMaximo = 0;
  std::uint32_t ValorMinimo = 0;
  std::uint32_t ValorMaximo = 0;
  bool OcultarDadosDigitados = false;
  std::uint8_t ValidacaoDado = 0;  // PWVAL 0-6, or 100 / 101 (manager / technician password)
  bool AceitaNulo = false;
  std::string ValorInicial;
  bool bTeclasDeAtalho = false;
  std::string MsgValidacao;
  std::string MsgConfirmacao;
  std::string MsgDadoMaior;
  std::string MsgDadoMenor;
  std::uint8_t TipoEntradaCodigoBarras = 0;
  bool OmiteMsgAlerta = false;
  std::uint16_t Identificador = 0;  // the PWINFO item being asked
};

class TZOZuTEFPGWebAPI {
 public:
  TZOZuTEFPGWebAPI();
  ~TZOZuTEFPGWebAPI();
  TZOZuTEFPGWebAPI(const TZOZuTEFPGWebAPI&) = delete;
  TZOZuTEFPGWebAPI& operator=(const TZOZuTEFPGWebAPI&) = delete;

  // --- properties with setter rules ---
  // Folder of the library; a file name keeps only its folder. Refused after
  // initialisation.
  const std::string& PathLib() const { return pathLib_; }
  void SetPathLib(const std::string& valor);
  const std::string& DiretorioTrabalho() const { return diretorioTrabalho_; }
  void SetDiretorioTrabalho(const std::string& valor);
  const std::string& EnderecoIP() const { return enderecoIP_; }
  void SetEnderecoIP(const std::string& valor);
  const std::string& PortaTCP() const { return portaTCP_; }
  void SetPortaTCP(const std::string& valor);
  // Digits only, at most 11.
  const std::string& PontoCaptura() const { return pontoCaptura_; }
  void SetPontoCaptura(const std::string& valor);
  // Digits only; a non-empty value must be a valid CNPJ.
  const std::string& CNPJEstabelecimento() const { return cnpjEstabelecimento_; }
  void SetCNPJEstabelecimento(const std::string& valor);
  const std::string& NomeEstabelecimento() const { return nomeEstabelecimento_; }
  void SetNomeEstabelecimento(const std::string& valor);  // trimmed, at most 100
  const std::string& SoftwareHouse() const { return softwareHouse_; }
  void SetSoftwareHouse(const std::string& valor);  // trimmed, at most 50
  const std::string& NomeAplicacao() const { return nomeAplicacao_; }
  void SetNomeAplicacao(const std::string& valor);  // trimmed, at most 128
  const std::string& VersaoAplicacao() const { return versaoAplicacao_; }
  void SetVersaoAplicacao(const std::string& valor);  // trimmed, at most 128

  bool Inicializada() const { return inicializada_; }
  void SetInicializada(bool valor);
  bool Carregada() const;
  bool EmTransacao() const { return emTransacao_; }
  const TZOZuTEFParametros& DadosDaTransacao() const { return dadosDaTransacao_; }

  // --- plain settings ---
  std::int32_t PortaPinPad = 0;  // negative: no PIN pad
  bool SuportaSaque = false;
  bool SuportaDesconto = false;
  bool SuportaViasDiferenciadas = true;
  bool ImprimeViaClienteReduzida = false;
  bool UtilizaSaldoTotalVoucher = false;
  bool RemocaoCartaoPinPad = false;
  bool ExibeMensagemCheckout = true;
  TZOZuTEFPGWebAPIExibicaoQRCode ExibicaoQRCode = TZOZuTEFPGWebAPIExibicaoQRCode::qreAuto;
  bool ConfirmarTransacoesPendentesNoHost = true;
  bool PerguntarCartaoDigitadoAposCancelarLeitura = false;
  bool AtualizaPGWebLibAutomaticamente = true;
  bool IsDebug = false;
  // number=value lines sent with the next transaction.
  TZOZuTEFParametros ParametrosAdicionais;

  // --- events ---
  std::function<void(const std::string& ALogLine, bool& Tratado)> OnGravarLog;
  std::function<void(const std::string& Titulo, const std::vector<std::string>& Opcoes,
                     std::int32_t& ItemSelecionado, bool& Cancelado)>
      OnExibeMenu;
  std::function<void(const TZOZuTEFPGWebAPIDefinicaoCampo& DefinicaoCampo, std::string& Resposta,
                     bool& Validado, bool& Cancelado)>
      OnObtemCampo;
  std::function<void(const std::string& Mensagem, TZOZuTEFPGWebAPITerminalMensagem Terminal,
                     std::int32_t MilissegundosExibicao)>
      OnExibeMensagem;
  std::function<void(const std::string& Dados)> OnExibeQRCode;
  std::function<void(TZOZuTEFPGWebAPIOperacaoPinPad OperacaoPinPad, bool& Cancelar)>
      OnAguardaPinPad;
  std::function<void(std::uint32_t& Status, const std::string& pszReqNum,
                     const std::string& pszLocRef, const std::string& pszExtRef,
                     const std::string& pszVirtMerch, const std::string& pszAuthSyst)>
      OnAvaliarTransacaoPendente;

  // --- operations ---
  void Inicializar();
  void DesInicializar();
  std::string ObterInfo(std::uint16_t iINFO);
  void IniciarTransacao(std::uint8_t iOPER, const TZOZuTEFParametros& ParametrosAdicionaisTransacao);
  void AdicionarParametro(std::uint16_t iINFO, const std::string& AValor);
  void AdicionarParametro(const std::string& AKeyValueStr);
  bool ExecutarTransacao();
  std::int16_t AbortarTransacao();
  void ObterDadosDaTransacao();
  void FinalizarTransacao(std::uint32_t Status, const std::string& pszReqNum,
                          const std::string& pszLocRef, const std::string& pszExtRef,
                          const std::string& pszVirtMerch, const std::string& pszAuthSyst);
  void EstornarTransacaoEmAndamento();
  void TratarTransacaoPendente();
  std::uint8_t VerificarPresencaPinPad();
  void ExibirMensagemPinPad(const std::string& MsgPinPad);
  std::string ObterDadoPinPad(std::uint16_t iMessageId, std::uint8_t MinLen, std::uint8_t MaxLen,
                              std::int16_t TimeOutSec);
  std::string VersaoLib();
  // Error text for the answer (empty = valid). Validations that check digits
  // first reduce AResposta to its digits.
  static std::string ValidarRespostaCampo(std::string& AResposta,
                                          const TZOZuTEFPGWebAPIDefinicaoCampo& ADefinicaoCampo);
  void GravarLog(const std::string& AString, bool Traduz = false);

  // The library file the driver loads (or would load).
  std::string CalcularNomeBiblioteca() const;

 private:
  struct Funcoes;

  [[noreturn]] void Erro(const std::string& mensagem);
  // Logs a failure and returns the text to raise.
  std::string RegistrarErro(const std::string& mensagem);
  // Runs one call into the library under the library lock.
  template <typename Chamada>
  auto NaBiblioteca(Chamada&& chamada) {
    std::lock_guard trava(travaBiblioteca_);
    return chamada();
  }
  // The library's explanation of a failure (PWINFO_RESULTMSG), or the code's
  // name when it gives none.
  [[noreturn]] void ErroRetorno(std::int16_t ret);
  [[noreturn]] void ErroRetornoComum(std::int16_t ret);
  const Funcoes& Biblioteca();
  void CarregarFuncoes();
  void Descarregar();
  void AdicionarDadosObrigatorios();
  void FecharTransacao();
  void GravarVariaveisAmbiente(bool inicializando);
  void ExibirMensagem(const std::string& texto, TZOZuTEFPGWebAPITerminalMensagem terminal,
                      std::int32_t ms);
  void ExibirQRCode(const std::string& dados);

  // Data requests (pgweb_dados.cpp).
  std::int16_t ObterDados(pgweb::PW_GetData* registros, int quantidade);
  std::int16_t TratarRegistro(const pgweb::PW_GetData& registro, std::uint16_t indice);
  bool RespostaAutomatica(const pgweb::PW_GetData& registro);
  std::optional<std::string> ObterCampo(const TZOZuTEFPGWebAPIDefinicaoCampo& definicao);
  std::int16_t CapturarCartao(const pgweb::PW_GetData& registro, std::uint16_t indice);
  std::int16_t ComandoPinPad(TZOZuTEFPGWebAPIOperacaoPinPad operacao, std::uint16_t indice);
  std::int16_t LoopEventosPinPad(TZOZuTEFPGWebAPIOperacaoPinPad operacao);
  std::int16_t AguardarCheckout(const pgweb::PW_GetData& registro);
  void LogarRegistro(const pgweb::PW_GetData& registro, int indice);

  // Idle processing (pgweb_idle.cpp).
  void AgendarProcessamentoOcioso(const std::string& quando);
  void VerificarProcessamentoOcioso();
  void ChamarIdleProc();
  // The idle timer's action: PW_iIdleProc, or again shortly when a
  // transaction is open.
  void IdleProcDoTimer();

  std::string pathLib_, diretorioTrabalho_, enderecoIP_, portaTCP_, pontoCaptura_,
      cnpjEstabelecimento_, nomeEstabelecimento_, softwareHouse_, nomeAplicacao_,
      versaoAplicacao_;
  std::unique_ptr<Funcoes> funcoes_;
  std::atomic<bool> inicializada_{false};
  std::atomic<bool> emTransacao_{false};  // set with PW_iNewTransac, under the library lock
  std::atomic<bool> idleAdiado_{false};
  bool pinPadUsado_ = false;
  std::string ultimoQRCode_;
  bool qrCodeExibido_ = false;
  TZOZuTEFParametros dadosDaTransacao_;
  TDateTime idleAgendado_ = 0;
  TimerUnico timerOcioso_;
  std::mutex travaBiblioteca_;
  std::recursive_mutex travaLog_;
};

}  // namespace norvex::tef
