/*
 * Gives the library one facade over an exchangeable backend (tef_), a store of saved responses
 * (respostas_) and a copy of the response being worked on (ultimaResposta_). Each public operation
 * logs its arguments and sets the transaction identifier in the store, then runs the backend call
 * inside ExecutarMetodo, which always brackets it with IniciarMetodoOperacao and
 * EncerrarMetodoOperacao. Settings the store depends on can be changed only before Inicializar,
 * which checks the required callbacks, rebuilds the store, then either cancels and reverses the
 * saved transactions or loads them and may resolve pending ones. TZOZuTEFAPI adds the choice of
 * backend by Modelo and the pin-pad calls.
 */
#include "tef/client/tef_api.h"

#include <filesystem>
#include <utility>

#include "platform/env/user_environment.h"
#include "platform/file/atomic_file.h"
#include "platform/log/secret_mask.h"
#include "platform/time/format_settings.h"
#include "tef/client/clisitef_backend.h"
#include "tef/client/pgweb_backend.h"
#include "tef/client/tef_texto.h"

namespace norvex::tef {
namespace {

std::string ComSeparador(std::string dir) {
  // Adds a separator unless the path already ends in one of either kind. Blank stays blank, so
  // DiretorioTrabalho falls back to its default.
  if (!dir.empty() && dir.back() != kSeparadorDiretorio && dir.back() != '/') {
    dir += kSeparadorDiretorio;
  }
  return dir;
}

std::string Nome(TZOZuTEFStatusTransacao s) { return std::string(NomeEnum(s)); }

std::string Valor(double valor) {
  return FormatFloat("0.00", valor, DefaultFormatSettings());
}

const char* const kMsgPendente = "Transação Pendente.\r\nRede: %s\r\nNSU: %s";
const char* const kMsgNaoImplementado = "Evento %s não foi implementado na sua aplicação";

}  // namespace

// ---------------------------------------------------------------- TZOZuTEFAPIComum

TZOZuTEFAPIComum::TZOZuTEFAPIComum() : tef_(std::make_unique<TZOZuTEFAPIComumClass>(this)) {
  // In the body: the store reads settings declared after these members.
  respostas_ = NovaListaRespostas();
  // The last response is made by the backend's own response factory, so its type always matches
  // the backend.
  ultimaResposta_ = tef_->TEFRespClass()();
}

TZOZuTEFAPIComum::~TZOZuTEFAPIComum() {
  // Only an initialized backend is shut down.
  if (tef_ && tef_->Inicializado()) {
    try {
      tef_->DesInicializar();
    } catch (...) {  // nothing can be reported from a destructor
    }
  }
}

std::string TZOZuTEFAPIComum::DiretorioTrabalho() const {
  if (diretorioTrabalho_.empty()) {
    // With no directory set, uses the "tef" folder under the program folder.
    return DiretorioPrograma() + "tef" + kSeparadorDiretorio;
  }
  return diretorioTrabalho_;
}

void TZOZuTEFAPIComum::SetDiretorioTrabalho(const std::string& valor) {
  const std::string novo = ComSeparador(Trim(valor));
  // The value is compared after normalizing, so setting the same directory again is accepted even
  // after initialization.
  if (novo == diretorioTrabalho_) return;
  RecusarSeInicializado("DiretorioTrabalho");
  diretorioTrabalho_ = novo;
}

void TZOZuTEFAPIComum::SetGravarRespostas(bool valor) {
  // Setting a value equal to the current one never throws, even when initialized.
  if (valor == gravarRespostas_) return;
  RecusarSeInicializado("GravarRespostas");
  gravarRespostas_ = valor;
}

void TZOZuTEFAPIComum::SetLimparRespostasQuandoNovoIdentificador(bool valor) {
  if (valor == limparPorIdentificador_) return;
  RecusarSeInicializado("LimparRespostasQuandoNovoIdentificador");
  limparPorIdentificador_ = valor;
}

void TZOZuTEFAPIComum::SetTratamentoTransacaoPendente(TZOZuTEFTratamentoTransacaoPendente valor) {
  if (valor == pendente_) return;
  RecusarSeInicializado("TratamentoTransacaoPendente");
  pendente_ = valor;
}

void TZOZuTEFAPIComum::SetTratamentoTransacaoInicializacao(
    TZOZuTEFTratamentoTransacaoInicializacao valor) {
  if (valor == inicializacao_) return;
  RecusarSeInicializado("TratamentoTransacaoInicalizacao");
  inicializacao_ = valor;
}

void TZOZuTEFAPIComum::SetInicializado(bool valor) {
  if (valor) {
    Inicializar();
  } else {
    DesInicializar();
  }
}

void TZOZuTEFAPIComum::RecusarSeInicializado(const std::string& propriedade) {
  if (Inicializado()) {
    // DoException throws, so the setter that called this never assigns the value.
    DoException(Formatar("%s não pode ser modificado após TEF Inicializado", {propriedade}));
  }
}

std::unique_ptr<TZOZuTEFAPIRespostas> TZOZuTEFAPIComum::NovaListaRespostas() {
  // The store takes the settings as they are now, so setter changes take effect when Inicializar
  // rebuilds it. The log callback captures this, so the store must not outlive the object.
  auto lista = std::make_unique<TZOZuTEFAPIRespostas>(
      tef_->TEFRespClass(), limparPorIdentificador_, gravarRespostas_, DiretorioTrabalho());
  lista->QuandoGravarLog = [this](const std::string& linha) { GravarLog("  " + linha); };
  return lista;
}

void TZOZuTEFAPIComum::TrocarBackend(std::unique_ptr<TZOZuTEFAPIComumClass> backend) {
  tef_ = std::move(backend);
  // The last response is rebuilt because the old one belongs to the previous backend's response
  // class.
  ultimaResposta_ = tef_->TEFRespClass()();
}

void TZOZuTEFAPIComum::Inicializar() {
  GravarLog("Inicializar");
  // QuandoFinalizarOperacao is always required. QuandoDetectarTransacaoPendente is required only
  // when pending transactions are to be asked about.
  if (!QuandoFinalizarOperacao) {
    DoException(Formatar(kMsgNaoImplementado, {"QuandoFinalizarOperacao"}));
  }
  if (pendente_ == TZOZuTEFTratamentoTransacaoPendente::tefpenPerguntar &&
      !QuandoDetectarTransacaoPendente) {
    DoException(Formatar(kMsgNaoImplementado, {"QuandoDetectarTransacaoPendente"}));
  }
  // A bare file name such as "tef.log" is placed in the program folder. A name with a folder is
  // kept as given.
  if (!ArqLOG.empty() && std::filesystem::path(ArqLOG).parent_path().empty()) {
    ArqLOG = DiretorioPrograma() + ArqLOG;
  }

  struct Marca {
    bool& flag;
    // inicializando_ stays true only for the rest of this call and is reset even when an exception
    // leaves it. While it is true, pending transactions get the Manual or Energia statuses instead
    // of the Automatico or Diverso ones.
    explicit Marca(bool& f) : flag(f) { flag = true; }
    ~Marca() { flag = false; }
  } inicializando(inicializando_);

  tef_->Inicializar();
  // The store is rebuilt after the backend has started, so it picks up every setting changed since
  // the last one was made.
  respostas_ = NovaListaRespostas();
  ultimaResposta_ = tef_->TEFRespClass()();

  if (inicializacao_ == TZOZuTEFTratamentoTransacaoInicializacao::tefopiCancelarOuEstornar) {
    CancelarOuEstornarTransacoesDiretorioTrabalho();
  } else {
    CarregarRespostasDoDiretorioTrabalho();
    if (inicializacao_ == TZOZuTEFTratamentoTransacaoInicializacao::tefopiProcessarPendentes) {
      VerificarTransacoesPendentes();
    }
  }
}

void TZOZuTEFAPIComum::DesInicializar() {
  GravarLog("DesInicializar");
  // The in-memory entries and the last response are dropped before the backend is shut down.
  respostas_ = NovaListaRespostas();
  ultimaResposta_ = tef_->TEFRespClass()();
  tef_->DesInicializar();
}

void TZOZuTEFAPIComum::DoException(const std::string& AErrorMsg) {
  // A blank message throws nothing, and the caller goes on.
  if (Trim(AErrorMsg).empty()) return;
  GravarLog("EZOZuTEFAPIErro: " + AErrorMsg);
  throw EZOZuTEFAPIErro(AErrorMsg);
}

template <typename Operacao>
bool TZOZuTEFAPIComum::ExecutarMetodo(TZOZuTEFAPIMetodo metodo, Operacao&& operacao) {
  try {
    tef_->IniciarMetodoOperacao(metodo);
  } catch (...) {
    // Nothing ran: only leave the operation, so the component is not stuck
    // "in transaction".
    tef_->TZOZuTEFAPIComumClass::EncerrarMetodoOperacao();
    throw;
  }
  bool resultado = false;
  try {
    resultado = operacao();
  } catch (...) {
    // The backend's own EncerrarMetodoOperacao runs before rethrowing, so the operation is closed
    // on success and on failure alike.
    tef_->EncerrarMetodoOperacao();
    throw;
  }
  tef_->EncerrarMetodoOperacao();
  return resultado;
}

bool TZOZuTEFAPIComum::EfetuarAdministrativa(TZOZuTEFOperacao Operacao,
                                             const std::string& IdentificadorTransacao) {
  GravarLog("EfetuarAdministrativa( " + std::string(NomeEnum(Operacao)) + ", " +
            IdentificadorTransacao + " )");
  respostas_->SetIdentificadorTransacao(IdentificadorTransacao);
  return ExecutarMetodo(TZOZuTEFAPIMetodo::tefmtdAdministrativa,
                        [&] { return tef_->EfetuarAdministrativa(Operacao); });
}

bool TZOZuTEFAPIComum::EfetuarAdministrativa(const std::string& Operacao,
                                             const std::string& IdentificadorTransacao) {
  GravarLog("EfetuarAdministrativa( " + Operacao + ", " + IdentificadorTransacao + " )");
  respostas_->SetIdentificadorTransacao(IdentificadorTransacao);
  return ExecutarMetodo(TZOZuTEFAPIMetodo::tefmtdAdministrativa,
                        [&] { return tef_->EfetuarAdministrativa(Operacao); });
}

bool TZOZuTEFAPIComum::EfetuarPagamento(const std::string& IdentificadorTransacao,
                                        Currency ValorPagto, TZOZuTEFModalidadePagamento Modalidade,
                                        TZOZuTEFTiposCartao CartoesAceitos,
                                        TZOZuTEFModalidadeFinanciamento Financiamento,
                                        std::uint8_t Parcelas, TDateTime DataPreDatado) {
  std::string cartoes;
  for (TZOZuTEFTipoCartao tipo : CartoesAceitos.Membros()) {
    // Accepted cards are logged as "[ a, b ]", or "[]" when there are none. Instalments and the
    // post-dated date appear only when they are non-zero.
    cartoes += (cartoes.empty() ? "" : ", ") + std::string(NomeEnum(tipo));
  }
  std::string linha = "EfetuarPagamento( " + IdentificadorTransacao + ", " +
                      Valor(ValorPagto.ToDouble()) + ", " + std::string(NomeEnum(Modalidade)) +
                      ", " + std::string(NomeEnum(Financiamento)) + ", " +
                      (cartoes.empty() ? "[]" : "[ " + cartoes + " ]");
  if (Parcelas != 0) linha += ", " + std::to_string(Parcelas);
  if (DataPreDatado != 0) linha += ", " + DateToStr(DataPreDatado, DefaultFormatSettings());
  GravarLog(linha + " )");

  respostas_->SetIdentificadorTransacao(IdentificadorTransacao);
  return ExecutarMetodo(TZOZuTEFAPIMetodo::tefmtdPagamento, [&] {
    return tef_->EfetuarPagamento(ValorPagto, Modalidade, CartoesAceitos, Financiamento, Parcelas,
                                  DataPreDatado);
  });
}

bool TZOZuTEFAPIComum::CancelarTransacao(const std::string& NSU,
                                         const std::string& CodigoAutorizacaoTransacao,
                                         TDateTime DataHoraTransacao, double Valor_,
                                         const std::string& CodigoFinalizacao,
                                         const std::string& Rede) {
  GravarLog("CancelarTransacao( " + NSU + ", " + CodigoAutorizacaoTransacao + ", " +
            DateTimeToStr(DataHoraTransacao, DefaultFormatSettings()) + ", " + Valor(Valor_) +
            ", " + CodigoFinalizacao + ", " + Rede + " )");
  return ExecutarMetodo(TZOZuTEFAPIMetodo::tefmtdCancelamento, [&] {
    return tef_->CancelarTransacao(NSU, CodigoAutorizacaoTransacao, DataHoraTransacao, Valor_,
                                   CodigoFinalizacao, Rede);
  });
}

void TZOZuTEFAPIComum::FinalizarTransacao(const std::string& Rede, const std::string& NSU,
                                          const std::string& CodigoFinalizacao,
                                          TZOZuTEFStatusTransacao AStatus) {
  // Copies: the arguments may be fields of a response this call rewrites.
  const std::string rede = Rede, nsu = NSU, codigo = CodigoFinalizacao;
  GravarLog("    FinalizarTransacao( " + rede + ", " + nsu + ", " + codigo + ", " + Nome(AStatus) +
            " )");
  // The backend finalizes first. A transaction missing from the store is then neither updated nor
  // reported to QuandoFinalizarTransacao.
  tef_->FinalizarTransacao(rede, nsu, codigo, AStatus);
  const int indice = respostas_->AcharTransacao(rede, nsu, codigo);
  if (indice < 0) return;
  TZOZuTEFResp& entrada = respostas_->Items(indice);
  respostas_->AtualizarTransacaoComTerceiraPerna(entrada);
  if (QuandoFinalizarTransacao) {
    GravarLog("      QuandoFinalizarTransacao");
    QuandoFinalizarTransacao(entrada, AStatus);
  }
}

void TZOZuTEFAPIComum::FinalizarTransacao(TZOZuTEFStatusTransacao AStatus) {
  GravarLog("  FinalizarTransacao( " + Nome(AStatus) + " )");
  const TZOZuTEFResp& ultima = *ultimaResposta_;
  // Finalizes the response currently held as the last one.
  FinalizarTransacao(ultima.Rede, ultima.NSU, ultima.Finalizacao, AStatus);
}

void TZOZuTEFAPIComum::ProcessarTransacaoPendente(const std::string& MsgErro) {
  GravarLog("ProcessarTransacaoPendente( " + MsgErro + " )");
  using P = TZOZuTEFTratamentoTransacaoPendente;
  using S = TZOZuTEFStatusTransacao;
  switch (pendente_) {
    case P::tefpenPerguntar:
      GravarLog("  QuandoDetectarTransacaoPendente");
      // Inicializar has already made sure this callback is set whenever this policy is active.
      if (QuandoDetectarTransacaoPendente) QuandoDetectarTransacaoPendente(*ultimaResposta_, MsgErro);
      break;
    case P::tefpenConfirmar:
      ResolverTransacaoPendente(inicializando_ ? S::tefstsSucessoManual : S::tefstsSucessoAutomatico);
      break;
    case P::tefpenEstornar:
      ResolverTransacaoPendente(inicializando_ ? S::tefstsErroEnergia : S::tefstsErroDiverso);
      break;
  }
}

void TZOZuTEFAPIComum::ResolverTransacaoPendente(TZOZuTEFStatusTransacao Status) {
  GravarLog("ResolverOperacaoPendente( " + Nome(Status) + " )");
  tef_->ResolverTransacaoPendente(Status);
  // The last response is updated in the store after the backend resolves it.
  respostas_->AtualizarTransacaoComTerceiraPerna(*ultimaResposta_);
}

void TZOZuTEFAPIComum::AbortarTransacaoEmAndamento() {
  GravarLog("AbortarTransacaoEmAndamento");
  tef_->AbortarTransacaoEmAndamento();
}

void TZOZuTEFAPIComum::LimparRespostasTEF() {
  GravarLog("LimparRespostasTEF");
  respostas_->LimparRespostasTEF();
}

void TZOZuTEFAPIComum::CarregarRespostasDoDiretorioTrabalho() {
  GravarLog("CarregarRespostasDoDiretorioTrabalho");
  respostas_->CarregarRespostasDoDiretorioTrabalho();
}

void TZOZuTEFAPIComum::VerificarTransacoesPendentes() {
  GravarLog("VerificarTransacoesPendentes");
  // By index: the owner may resolve (and so rewrite) entries from the callback.
  for (int i = 0; i < respostas_->Count(); ++i) {
    ultimaResposta_->Assign(respostas_->Items(i));
    if (ultimaResposta_->Confirmar && !ultimaResposta_->CNFEnviado()) {
      ProcessarTransacaoPendente(
          Formatar(kMsgPendente, {ultimaResposta_->Rede, ultimaResposta_->NSU}));
    }
  }
}

void TZOZuTEFAPIComum::ConfirmarTransacoesPendentes() {
  GravarLog("ConfirmarTransacoesPendentes");
  FinalizarTransacoesPendentes(inicializando_ ? TZOZuTEFStatusTransacao::tefstsSucessoManual
                                              : TZOZuTEFStatusTransacao::tefstsSucessoAutomatico);
}

void TZOZuTEFAPIComum::EstornarTransacoesPendentes() {
  GravarLog("EstornarTransacoesPendentes");
  FinalizarTransacoesPendentes(inicializando_ ? TZOZuTEFStatusTransacao::tefstsErroEnergia
                                              : TZOZuTEFStatusTransacao::tefstsErroDiverso);
}

void TZOZuTEFAPIComum::FinalizarTransacoesPendentes(TZOZuTEFStatusTransacao Status) {
  GravarLog("FinalizarTransacoes( " + Nome(Status) + " )");
  // Count is read on every pass. The entry fields are passed by reference, and FinalizarTransacao
  // copies them first.
  for (int i = 0; i < respostas_->Count(); ++i) {
    const TZOZuTEFResp& r = respostas_->Items(i);
    if (r.Confirmar && !r.CNFEnviado()) FinalizarTransacao(r.Rede, r.NSU, r.Finalizacao, Status);
  }
}

void TZOZuTEFAPIComum::CancelarOuEstornarTransacoesDiretorioTrabalho() {
  GravarLog("CancelarOuEstornarTransacoesDiretorioTrabalho( " + DiretorioTrabalho() + " )");
  respostas_->CarregarRespostasDoDiretorioTrabalho();
  // A second list of the same directory, with clearing and recording off, is walked while entries
  // are removed from both lists.
  TZOZuTEFAPIRespostas copia(tef_->TEFRespClass(), false, false, respostas_->DiretorioTrabalho());
  copia.CarregarRespostasDoDiretorioTrabalho();

  // Pass 1 handles everything except confirmed payments, and pass 2 cancels those. For [confirmed
  // CRT, pending ADM], pass 1 skips the CRT, finalizes the ADM as manual success and removes it,
  // then pass 2 cancels the CRT.
  for (int passo = 1; passo <= 2 && copia.Count() > 0; ++passo) {
    int i = 0;
    while (i < copia.Count()) {
      const TZOZuTEFResp& r = copia.Items(i);
      const bool pagamento = r.Header() == "CRT";
      if (passo == 1 && pagamento && r.CNFEnviado()) {
        ++i;
        continue;
      }
      if (r.CNFEnviado() && pagamento) {
        CancelarTransacao(r.NSU, r.CodigoAutorizacaoTransacao, r.DataHoraTransacaoLocal,
                          r.ValorTotal, r.Finalizacao, r.Rede);
      } else if (r.Confirmar && !r.CNFEnviado()) {
        using S = TZOZuTEFStatusTransacao;
        // A pending non-payment is confirmed, while a pending payment is reversed with the energy
        // status during initialization and the miscellaneous error status otherwise.
        const S status = !pagamento      ? S::tefstsSucessoManual
                         : inicializando_ ? S::tefstsErroEnergia
                                          : S::tefstsErroDiverso;
        FinalizarTransacao(r.Rede, r.NSU, r.Finalizacao, status);
      }
      // By file: an entry the other load could not read is not in both lists.
      for (int k = 0; k < respostas_->Count(); ++k) {
        if (respostas_->Items(k).ArqBackup() == r.ArqBackup()) {
          respostas_->ApagarRespostaTEF(k);
          break;
        }
      }
      // Every entry that is not skipped is removed, even when there was nothing to do for it. i
      // stays put because the next entry moves into its place.
      copia.ApagarRespostaTEF(i);
    }
  }
}

void TZOZuTEFAPIComum::GravarLog(const std::string& AString) {
  // The PayGo Web idle timer also logs, from its own thread.
  std::lock_guard trava(travaLog_);
  bool tratado = false;
  if (QuandoGravarLog) QuandoGravarLog(AString, tratado);
  // The callback can set tratado to stop the file write, and an empty ArqLOG writes nothing.
  if (tratado || ArqLOG.empty()) return;
  const std::filesystem::path arquivo(std::u8string(ArqLOG.begin(), ArqLOG.end()));
  // The log shows card and transaction data: a new log is its owner's only.
  CreateEmptyFileIfMissing(arquivo, FileAccess::OwnerOnly);
  log_.SetPath(arquivo);
  log_.Append(TimestampedLine(AString));
}

// ---------------------------------------------------------------- TZOZuTEFAPI

TZOZuTEFAPI::TZOZuTEFAPI() { TrocarBackend(std::make_unique<TZOZuTEFAPIClass>(this)); }

TZOZuTEFAPI::~TZOZuTEFAPI() = default;

void TZOZuTEFAPI::SetModelo(TZOZuTEFAPITipo valor) {
  if (valor == modelo_) return;
  // The change is logged before the check, so a refused change still appears in the log.
  GravarLog("SetModelo( " + std::string(NomeEnum(valor)) + " )");
  RecusarSeInicializado("Modelo");
  if (valor == TZOZuTEFAPITipo::tefApiPayGoWeb) {
    TrocarBackend(std::make_unique<TZOZuTEFAPIClassPayGoWeb>(this));
  } else if (valor == TZOZuTEFAPITipo::tefApiCliSiTEF) {
    TrocarBackend(std::make_unique<TZOZuTEFAPIClassCliSiTef>(this));
  } else {
    // Any other model uses the default backend class, the same one the constructor installs.
    TrocarBackend(std::make_unique<TZOZuTEFAPIClass>(this));
  }
  modelo_ = valor;
  // The old store is cleared, then replaced by one tied to the new backend's response class.
  respostas_->LimparRespostasTEF();
  respostas_ = NovaListaRespostas();
}

void TZOZuTEFAPI::Inicializar() {
  // The user-interface callbacks are checked, and the QR code fallback chosen,
  // before anything starts: the backend copies ExibicaoQRCode when it starts.
  for (const auto& [atribuido, nome] :
       {std::pair{static_cast<bool>(QuandoExibirMensagem), "QuandoExibirMensagem"},
        std::pair{static_cast<bool>(QuandoPerguntarMenu), "QuandoPerguntarMenu"},
        std::pair{static_cast<bool>(QuandoPerguntarCampo), "QuandoPerguntarCampo"}}) {
    // Callbacks are checked in order, and the first one missing throws before the QR code setting
    // is touched.
    if (!atribuido) DoException(Formatar(kMsgNaoImplementado, {nome}));
  }
  // With no QR code callback, the QR code is shown on the pin pad.
  if (!QuandoExibirQRCode) ExibicaoQRCode = TZOZuTEFAPIExibicaoQRCode::qrapiExibirPinPad;
  TZOZuTEFAPIComum::Inicializar();
}

void TZOZuTEFAPI::ExibirMensagemPinPad(const std::string& MsgPinPad) {
  GravarLog("ExibirMensagemPinPad( " + MsgPinPad + " )");
  TEF().ExibirMensagemPinPad(MsgPinPad);
}

std::string TZOZuTEFAPI::ObterDadoPinPad(TZOZuTEFAPIDadoPinPad TipoDado, std::int16_t TimeOut) {
  GravarLog("ObterDadoPinPad( " + std::string(NomeEnum(TipoDado)) + ", " +
            std::to_string(TimeOut) + " )");
  std::string valor = TEF().ObterDadoPinPad(TipoDado, TimeOut);
  // The card security code never reaches a log.
  GravarLog("   " + (TipoDado == TZOZuTEFAPIDadoPinPad::dpCodSeguranca ? MaskSecret(valor) : valor));
  return valor;
}

std::uint8_t TZOZuTEFAPI::VerificarPresencaPinPad() {
  GravarLog("VerificarPresencaPinPad");
  const std::uint8_t resultado = TEF().VerificarPresencaPinPad();
  // The presence result is logged as a number.
  GravarLog("   " + std::to_string(resultado));
  return resultado;
}

}  // namespace norvex::tef
