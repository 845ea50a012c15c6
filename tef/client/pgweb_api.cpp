/*
 * Drives the PGWebLib library. It loads the library on first use and resolves its exports into
 * funcoes_, starts it with a working directory, and runs each operation as PW_iNewTransac,
 * parameters, then a PW_iExecTransac loop that answers the library's data requests. After that it
 * collects every result into dadosDaTransacao_, and confirms or undoes the transaction with
 * PW_iConfirmation. inicializada_ and emTransacao_ guard the order of calls. Path and directory
 * must be set before Inicializar, and IniciarTransacao must come before ExecutarTransacao. Texts
 * are converted between UTF-8 and ANSI at every library call. Library calls go through
 * NaBiblioteca, and secret items are masked in the log.
 */
#include "tef/client/pgweb_api.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/env/user_environment.h"
#include "platform/informacao/informacao.h"
#include "platform/log/secret_mask.h"
#include "platform/text/codepage.h"
#include "platform/text/text_ops.h"
#include "platform/time/format_settings.h"
#include "platform/validators/validators.h"
#include "tef/client/pgweb_api_detail.h"
#include "tef/client/pgweb_nomes.h"
#include "tef/client/tef_texto.h"

namespace norvex::tef {

using namespace pgweb;

namespace pgweb {

// Reads up to the first NUL, or the whole tamanho bytes when there is none, so an unterminated
// buffer is never read past its size.
std::string DaBiblioteca(const char* texto, std::size_t tamanho) {
  const auto* fim = static_cast<const char*>(std::memchr(texto, '\0', tamanho));
  const std::size_t n = fim != nullptr ? static_cast<std::size_t>(fim - texto) : tamanho;
  return text::AnsiToUtf8(std::string_view(texto, n));
}

std::string ParaBiblioteca(std::string_view texto) { return text::Utf8ToAnsi(texto); }

// Makes control bytes readable in the log. For example, "A\r\nB\x01" becomes "A[CR][LF]B[#01]".
// Bytes of 128 and above are kept as they are.
std::string Traduzir(std::string_view texto) {
  std::string saida;
  for (char c : texto) {
    const auto b = static_cast<unsigned char>(c);
    if (b == '\r') {
      saida += "[CR]";
    } else if (b == '\n') {
      saida += "[LF]";
    } else if (b < 32) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "[#%02X]", b);
      saida += hex;
    } else {
      saida += c;
    }
  }
  return saida;
}

// Items whose values are masked with MaskSecret whenever they are logged.
bool ItemSecreto(std::uint16_t info) {
  return info == 3 /* PWINFO_PPPPWD */ || info == PWINFO_AUTHMNGTUSER ||
         info == PWINFO_AUTHTECHUSER || info == PWINFO_CARDFULLPAN || info == PWINFO_CARDEXPDATE;
}

std::string SimNao(bool valor) { return valor ? "True" : "False"; }

}  // namespace pgweb

namespace {

constexpr const char* kVersaoMinima = "0004.0000.0082.0003";

std::filesystem::path Caminho(const std::string& utf8) {
  // Builds the path from the UTF-8 bytes through u8string, so non-ASCII names are not read in the
  // locale's code page.
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

// Field-by-field comparison of dotted versions; -1, 0 or 1.
int CompararVersoes(const std::string& a, const std::string& b) {
  // Compares fields as numbers, and a missing or non-numeric field counts as 0. "4.10" against
  // "4.9" gives 1, and "1.2" against "1.2.0" gives 0.
  std::istringstream sa(a), sb(b);
  std::string pa, pb;
  while (true) {
    const bool ta = static_cast<bool>(std::getline(sa, pa, '.'));
    const bool tb = static_cast<bool>(std::getline(sb, pb, '.'));
    if (!ta && !tb) return 0;
    const auto na = ta ? StrToInt64Def(Trim(pa), 0) : 0;
    const auto nb = tb ? StrToInt64Def(Trim(pb), 0) : 0;
    if (na != nb) return na < nb ? -1 : 1;
  }
}

}  // namespace

TZOZuTEFPGWebAPI::TZOZuTEFPGWebAPI() = default;

TZOZuTEFPGWebAPI::~TZOZuTEFPGWebAPI() {
  try {
    // Exceptions from ending the library are dropped here, so the timer stop and unloading below
    // still run.
    DesInicializar();
  } catch (...) {  // nothing can be reported from a destructor
  }
  timerOcioso_.Parar();
  Descarregar();
}

// ------------------------------------------------------------ properties

void TZOZuTEFPGWebAPI::SetPathLib(const std::string& valor) {
  if (valor == pathLib_) return;
  GravarLog("TZOZuTEFPGWebAPI.SetPathLib( " + valor + " )");
  // The already-started check is reached only when the value actually changes.
  if (inicializada_) Erro("Biblioteca PGWebLib já foi inicializada");
  std::string dir = Trim(valor);
  std::error_code erro;
  // A folder given without the final separator is kept whole.
  if (!dir.empty() && !std::filesystem::is_directory(Caminho(dir), erro)) {
    const auto pos = dir.find_last_of("/\\");
    dir = pos == std::string::npos ? std::string() : dir.substr(0, pos + 1);
  }
  if (!dir.empty() && dir.back() != '/' && dir.back() != '\\') dir += kSeparadorDiretorio;
  pathLib_ = dir;
}

void TZOZuTEFPGWebAPI::SetDiretorioTrabalho(const std::string& valor) {
  if (valor == diretorioTrabalho_) return;
  GravarLog("TZOZuTEFPGWebAPI.SetDiretorioTrabalho( " + valor + " )");
  if (inicializada_) Erro("Biblioteca PGWebLib já foi inicializada");
  diretorioTrabalho_ = valor;
}

void TZOZuTEFPGWebAPI::SetEnderecoIP(const std::string& valor) { enderecoIP_ = Trim(valor); }
void TZOZuTEFPGWebAPI::SetPortaTCP(const std::string& valor) { portaTCP_ = Trim(valor); }

void TZOZuTEFPGWebAPI::SetPontoCaptura(const std::string& valor) {
  // Keeps only the digits, then at most the first 11 of them.
  pontoCaptura_ = SoNumeros(valor).substr(0, 11);
}

void TZOZuTEFPGWebAPI::SetCNPJEstabelecimento(const std::string& valor) {
  const std::string cnpj = SoNumeros(valor);
  // An empty value clears the CNPJ without validation. An invalid one raises before the field
  // changes, so the old value stays.
  if (!cnpj.empty()) {
    const std::string erro = ValidarCNPJ(cnpj);
    if (!erro.empty()) Erro("SetCNPJEstabelecimento: " + erro);
  }
  cnpjEstabelecimento_ = cnpj;
}

void TZOZuTEFPGWebAPI::SetNomeEstabelecimento(const std::string& valor) {
  // Each text is trimmed and cut to the library's limit by LeftUtf8.
  nomeEstabelecimento_ = LeftUtf8(Trim(valor), 100);
}
void TZOZuTEFPGWebAPI::SetSoftwareHouse(const std::string& valor) {
  softwareHouse_ = LeftUtf8(Trim(valor), 50);
}
void TZOZuTEFPGWebAPI::SetNomeAplicacao(const std::string& valor) {
  nomeAplicacao_ = LeftUtf8(Trim(valor), 128);
}
void TZOZuTEFPGWebAPI::SetVersaoAplicacao(const std::string& valor) {
  versaoAplicacao_ = LeftUtf8(Trim(valor), 128);
}

void TZOZuTEFPGWebAPI::SetInicializada(bool valor) {
  if (valor == inicializada_) return;
  GravarLog("TZOZuTEFPGWebAPI.SetInicializada( " + SimNao(valor) + " )");
  if (valor) {
    Inicializar();
  } else {
    DesInicializar();
  }
}

bool TZOZuTEFPGWebAPI::Carregada() const { return funcoes_ != nullptr; }

// ------------------------------------------------------------ errors and log

std::string TZOZuTEFPGWebAPI::RegistrarErro(const std::string& mensagem) {
  // A failure always raises: a blank text becomes a generic one.
  const std::string texto = Trim(mensagem).empty() ? std::string("Erro na PGWebLib") : mensagem;
  GravarLog("EZOZuTEFPayGoWeb: " + texto);
  return texto;
}

void TZOZuTEFPGWebAPI::Erro(const std::string& mensagem) {
  // Every error path ends here, logging the text and then throwing. Code after an Erro call never
  // runs.
  throw EZOZuTEFPayGoWeb(RegistrarErro(mensagem));
}

void TZOZuTEFPGWebAPI::ErroRetorno(std::int16_t ret) {
  std::string mensagem;
  try {
    // The library's own result text is preferred. If asking for it fails, or it is blank, the
    // return code's name is used.
    mensagem = ObterInfo(PWINFO_RESULTMSG);
  } catch (const EZOZuTEFPayGoWeb&) {  // the code's name below says enough
  }
  Erro(Trim(mensagem).empty() ? NomePWRET(ret) : mensagem);
}

void TZOZuTEFPGWebAPI::ErroRetornoComum(std::int16_t ret) {
  // No breaks are needed, because each Erro and ErroRetorno throws.
  switch (ret) {
    case PWRET_NOTINST: Erro(kMsgNotInst);
    case PWRET_DLLNOTINIT: Erro(kMsgDllNotInit);
    case PWRET_TRNNOTINIT: Erro(kMsgTrnNotInit);
    case PWRET_PPCOMERR: Erro(kMsgPPComErr);
    default: ErroRetorno(ret);
  }
}

void TZOZuTEFPGWebAPI::GravarLog(const std::string& AString, bool Traduz) {
  // The lock serialises log lines from the caller and the idle timer thread. The handler's tratado
  // flag is not read.
  std::lock_guard trava(travaLog_);
  if (!OnGravarLog) return;
  bool tratado = false;
  OnGravarLog(Traduz ? Traduzir(AString) : AString, tratado);
}

void TZOZuTEFPGWebAPI::ExibirMensagem(const std::string& texto,
                                      TZOZuTEFPGWebAPITerminalMensagem terminal, std::int32_t ms) {
  GravarLog("  OnExibeMensagem( " + texto + ", " + std::string(NomeEnum(terminal)) + ", " +
                std::to_string(ms) + " )",
            true);
  std::string_view sem(texto);
  // One leading CR is removed before the handler sees the text. The log line above keeps it.
  if (!sem.empty() && sem.front() == '\r') sem.remove_prefix(1);
  if (OnExibeMensagem) OnExibeMensagem(std::string(sem), terminal, ms);
}

void TZOZuTEFPGWebAPI::ExibirQRCode(const std::string& dados) {
  GravarLog("  OnExibeQRCode( " + dados + " )");
  if (OnExibeQRCode) OnExibeQRCode(dados);
}

// ------------------------------------------------------------ loading

std::string TZOZuTEFPGWebAPI::CalcularNomeBiblioteca() const {
  // Priority is the configured folder, then the PathPGWebLib user variable, then the bare library
  // name.
  if (!pathLib_.empty()) return pathLib_ + kNomeBiblioteca;
  std::string arquivo = Trim(LerVariavelUsuario("PathPGWebLib").value_or(""));
  if (!arquivo.empty()) {
    if (IsDebug) {
      const std::string de = std::string("PGWebLib") + kSeparadorDiretorio;
      const auto pos = arquivo.find(de);
      if (pos != std::string::npos) {
        std::string debug = arquivo;
        // In debug builds, "…PGWebLib<sep>lib" becomes "…PGWebLib<sep>DEBUG<sep>lib", but only
        // when that file exists.
        debug.replace(pos, de.size(), de + "DEBUG" + kSeparadorDiretorio);
        std::error_code erro;
        if (std::filesystem::exists(Caminho(debug), erro)) arquivo = debug;
      }
    }
    return arquivo;
  }
  return kNomeBiblioteca;
}

const TZOZuTEFPGWebAPI::Funcoes& TZOZuTEFPGWebAPI::Biblioteca() {
  // Loads the library lazily, so any call that needs it triggers loading.
  if (!funcoes_) CarregarFuncoes();
  return *funcoes_;
}

void TZOZuTEFPGWebAPI::CarregarFuncoes() {
  auto f = std::make_unique<Funcoes>();
  f->arquivo = CalcularNomeBiblioteca();
  GravarLog("TZOZuTEFPGWebAPI.LoadDLLFunctions - " + f->arquivo);
  std::string erroCarga;
  f->biblioteca = DynamicLibrary::Load(Caminho(f->arquivo), erroCarga);
  // A load failure is only logged here. The first required export then raises, naming the function
  // and file.
  if (!f->biblioteca.IsLoaded()) GravarLog("   " + erroCarga);

  const auto carregar = [&](auto*& destino, const char* nome, bool requerida) {
    GravarLog(std::string("   ") + nome);
    void* simbolo = f->biblioteca.IsLoaded() ? f->biblioteca.Symbol(nome) : nullptr;
    if (simbolo == nullptr) {
      if (requerida) Erro(Formatar("Erro ao carregar a função: %s de: %s", {nome, f->arquivo}));
      GravarLog(Formatar("     Função não requerida: %s não encontrada em: %s", {nome, f->arquivo}));
    }
    // A missing optional export stays null, and callers check for it (PW_iPPCommTest, PW_End).
    destino = reinterpret_cast<std::remove_reference_t<decltype(destino)>>(simbolo);
  };
  carregar(f->PW_iInit, "PW_iInit", true);
  carregar(f->PW_iGetResult, "PW_iGetResult", true);
  carregar(f->PW_iNewTransac, "PW_iNewTransac", true);
  carregar(f->PW_iAddParam, "PW_iAddParam", true);
  carregar(f->PW_iExecTransac, "PW_iExecTransac", true);
  carregar(f->PW_iConfirmation, "PW_iConfirmation", true);
  carregar(f->PW_iIdleProc, "PW_iIdleProc", true);
  carregar(f->PW_iPPEventLoop, "PW_iPPEventLoop", true);
  carregar(f->PW_iPPAbort, "PW_iPPAbort", true);
  carregar(f->PW_iPPGetCard, "PW_iPPGetCard", true);
  carregar(f->PW_iPPGetPIN, "PW_iPPGetPIN", true);
  carregar(f->PW_iPPGetData, "PW_iPPGetData", true);
  carregar(f->PW_iPPGoOnChip, "PW_iPPGoOnChip", true);
  carregar(f->PW_iPPFinishChip, "PW_iPPFinishChip", true);
  carregar(f->PW_iPPConfirmData, "PW_iPPConfirmData", true);
  carregar(f->PW_iPPGenericCMD, "PW_iPPGenericCMD", true);
  carregar(f->PW_iPPRemoveCard, "PW_iPPRemoveCard", true);
  carregar(f->PW_iPPDisplay, "PW_iPPDisplay", true);
  carregar(f->PW_iPPGetUserData, "PW_iPPGetUserData", true);
  carregar(f->PW_iGetOperations, "PW_iGetOperations", true);
  carregar(f->PW_iPPWaitEvent, "PW_iPPWaitEvent", true);
  carregar(f->PW_iTransactionInquiry, "PW_iTransactionInquiry", true);
  carregar(f->PW_iPPCommTest, "PW_iPPCommTest", false);
  carregar(f->PW_iPPDataConfirmation, "PW_iPPDataConfirmation", false);
  carregar(f->PW_iPPTestKey, "PW_iPPTestKey", false);
  carregar(f->PW_iPPGetPINBlock, "PW_iPPGetPINBlock", false);
  carregar(f->PW_iWaitConfirmation, "PW_iWaitConfirmation", false);
  carregar(f->PW_iGetOperationsEx, "PW_iGetOperationsEx", false);
  carregar(f->PW_End, "PW_End", false);
  // funcoes_ is set only after every required export is found. A raise above drops f, so no
  // partial table remains.
  funcoes_ = std::move(f);
}

void TZOZuTEFPGWebAPI::Descarregar() {
  // The timer is stopped before unloading, so its thread cannot call into a freed library.
  timerOcioso_.Parar();  // the timer thread calls into the library
  funcoes_.reset();
}

void TZOZuTEFPGWebAPI::GravarVariaveisAmbiente(bool inicializando) {
  const auto gravar = [this](const char* nome, const std::string& valor) {
    try {
      GravarVariavelUsuario(nome, valor);
    } catch (const std::exception& e) {
      GravarLog(std::string("  ") + nome + ": " + e.what());
    }
  };
  if (!inicializando) {
    gravar("PGWebLibPermiteAtualiza", SimNao(AtualizaPGWebLibAutomaticamente));
    return;
  }
  // Starting always writes "False". Ending writes the AtualizaPGWebLibAutomaticamente setting.
  gravar("PGWebLibPermiteAtualiza", "False");
  if (!pontoCaptura_.empty()) gravar("PontoDeCaptura", pontoCaptura_);
  if (!cnpjEstabelecimento_.empty()) gravar("CPFCNPJ", cnpjEstabelecimento_);
}

// ------------------------------------------------------------ life cycle

void TZOZuTEFPGWebAPI::Inicializar() {
  if (inicializada_) return;
  GravarLog("TZOZuTEFPGWebAPI.Inicializar");
  if (!OnObtemCampo) Erro(Formatar("Evento %s não atribuido", {"OnObtemCampo"}));
  if (!OnExibeMenu) Erro(Formatar("Evento %s não atribuido", {"OnExibeMenu"}));
  if (!OnExibeMensagem) Erro(Formatar("Evento %s não atribuido", {"OnExibeMensagem"}));
  if (!OnAguardaPinPad) Erro(Formatar("Evento %s não atribuido", {"OnAguardaPinPad"}));
  // Without a QR handler, showing on the checkout is switched to showing on the PIN pad.
  if (!OnExibeQRCode && ExibicaoQRCode == TZOZuTEFPGWebAPIExibicaoQRCode::qreExibirNoCheckOut) {
    ExibicaoQRCode = TZOZuTEFPGWebAPIExibicaoQRCode::qreExibirNoPinPad;
  }
  if (diretorioTrabalho_.empty()) {
    diretorioTrabalho_ =
        DiretorioPrograma() + "TEF" + kSeparadorDiretorio + "PGWeb";
  }
  std::error_code erroDir;
  // An error creating the folder is ignored here. PW_iInit then reports PWRET_WRITERR for an
  // unusable folder.
  std::filesystem::create_directories(Caminho(diretorioTrabalho_), erroDir);

  try {
    GravarVariaveisAmbiente(true);
    const Funcoes& f = Biblioteca();
    const std::string atualiza = Trim(LerVariavelUsuario("PGWebLibAtualiza").value_or(""));
    GravarLog(text::LowerAscii(atualiza) == "true" ? "Atualização disponível para PGWebLib"
                                  : "PGWebLib sem atualização");

    GravarLog("PW_iInit( " + diretorioTrabalho_ + " )");
    const std::int16_t ret =
        NaBiblioteca([&] { return f.PW_iInit(ParaBiblioteca(diretorioTrabalho_).c_str()); });
    GravarLog("  " + NomePWRET(ret));
    if (ret == PWRET_WRITERR) {
      Erro(Formatar("Falha de gravação no diretório %s", {diretorioTrabalho_}));
    } else if (ret != PWRET_OK && ret != PWRET_INVCALL) {
      ErroRetorno(ret);
    }

    // Set before VersaoLib because VersaoLib calls Inicializar, which must return at once instead
    // of recursing.
    inicializada_ = true;
    const std::string versao = VersaoLib();
    if (CompararVersoes(versao, kVersaoMinima) < 0) {
      Erro(Formatar("Biblioteca %s tem versão %s, inferior a %s",
                    {funcoes_->arquivo, versao, kVersaoMinima}));
    }
  } catch (...) {
    // A library that failed to start is not left half loaded.
    inicializada_ = false;
    emTransacao_ = false;
    Descarregar();
    throw;
  }
}

void TZOZuTEFPGWebAPI::DesInicializar() {
  // Does nothing when the library is neither started nor loaded.
  if (!inicializada_ && !funcoes_) return;
  if (inicializada_) GravarLog("TZOZuTEFPGWebAPI.DesInicializar");
  timerOcioso_.Parar();
  inicializada_ = false;
  emTransacao_ = false;
  if (funcoes_ && funcoes_->PW_End != nullptr) NaBiblioteca([this] { funcoes_->PW_End(); });
  Descarregar();
  idleAgendado_ = 0;
  GravarVariaveisAmbiente(false);
}

std::string TZOZuTEFPGWebAPI::VersaoLib() {
  Inicializar();
  // The version query must not consume the parameters meant for the caller's
  // next transaction.
  TZOZuTEFParametros guardados = std::move(ParametrosAdicionais);
  ParametrosAdicionais.Clear();
  try {
    IniciarTransacao(PWOPER_VERSION, TZOZuTEFParametros());
    ExecutarTransacao();
  } catch (...) {
    ParametrosAdicionais = std::move(guardados);
    throw;
  }
  ParametrosAdicionais = std::move(guardados);
  // The version is the result text collected by ExecutarTransacao. It is unescaped and converted
  // back from ANSI.
  return DaBiblioteca(UnescapeBinaryBytes(dadosDaTransacao_.ValueInfo(PWINFO_RESULTMSG)).c_str(),
                      kTamBufferResultado);
}

// ------------------------------------------------------------ transactions

std::string TZOZuTEFPGWebAPI::ObterInfo(std::uint16_t iINFO) {
  const Funcoes& f = Biblioteca();
  GravarLog("PW_iGetResult( " + NomePWINFO(iINFO) + " )");
  // The buffer is one byte larger than the size given to the library and zero-filled, so the text
  // always ends in NUL.
  std::vector<char> buffer(kTamBufferResultado + 1, '\0');
  const std::int16_t ret =
      NaBiblioteca([&] { return f.PW_iGetResult(iINFO, buffer.data(), kTamBufferResultado); });
  GravarLog("  " + NomePWRET(ret));
  switch (ret) {
    case PWRET_OK: {
      std::string texto = DaBiblioteca(buffer.data(), kTamBufferResultado);
      GravarLog("  " + (ItemSecreto(iINFO) ? MaskSecret(texto) : texto), true);
      return texto;
    }
    // PWRET_NODATA means the item is absent and gives empty text, not an error.
    case PWRET_NODATA: return {};
    case PWRET_BUFOVFLW: Erro("O valor da informação solicitada não cabe no Buffer alocado");
    case PWRET_NOTINST: Erro(kMsgNotInst);
    case PWRET_TRNNOTINIT: Erro(kMsgTrnNotInit);
    case PWRET_DLLNOTINIT: Erro(kMsgDllNotInit);
    default: Erro(NomePWRET(ret));
  }
}

void TZOZuTEFPGWebAPI::IniciarTransacao(std::uint8_t iOPER,
                                        const TZOZuTEFParametros& ParametrosAdicionaisTransacao) {
  if (emTransacao_) Erro("Já foi iniciada uma Transação");
  const Funcoes& f = Biblioteca();
  GravarLog("PW_iNewTransac( " + NomePWOPER(iOPER) + " )");
  // Open from the library's answer on, so the idle timer cannot slip in.
  const std::int16_t ret = NaBiblioteca([&] {
    const std::int16_t r = f.PW_iNewTransac(iOPER);
    // Every other return leaves emTransacao_ false, so a refused start needs no undo.
    if (r == PWRET_OK) emTransacao_ = true;
    return r;
  });
  GravarLog("  " + NomePWRET(ret));
  if (ret == PWRET_NOTINST) Erro(kMsgNotInst);
  if (ret == PWRET_DLLNOTINIT) Erro(kMsgDllNotInit);
  if (ret != PWRET_OK) ErroRetorno(ret);

  dadosDaTransacao_.Clear();
  pinPadUsado_ = false;
  try {
    AdicionarDadosObrigatorios();
    // The caller's parameters are taken once: they are cleared before use, so they never carry
    // over to a later transaction, even a failed one.
    const TZOZuTEFParametros adicionais = ParametrosAdicionais;
    ParametrosAdicionais.Clear();
    for (const std::string& linha : adicionais.Linhas()) AdicionarParametro(linha);
    for (const std::string& linha : ParametrosAdicionaisTransacao.Linhas()) AdicionarParametro(linha);
  } catch (const std::exception& e) {
    const std::string mensagem = e.what();
    try {
      // Undoing uses ObterInfo and may itself fail. Only the original message is raised.
      EstornarTransacaoEmAndamento();
    } catch (const std::exception&) {  // the first failure is the one reported
    }
    emTransacao_ = false;  // a new transaction must be possible afterwards
    throw EZOZuTEFPayGoWeb(mensagem);
  }
}

void TZOZuTEFPGWebAPI::AdicionarDadosObrigatorios() {
  GravarLog("TZOZuTEFPGWebAPI.AdicionarDadosObrigatorios");
  AdicionarParametro(PWINFO_AUTNAME, nomeAplicacao_);
  AdicionarParametro(PWINFO_AUTVER, versaoAplicacao_);
  AdicionarParametro(PWINFO_AUTDEV, softwareHouse_);
  // Capabilities are a sum of flag values starting from 4. For example, SuportaSaque plus
  // SuportaDesconto gives 7.
  int capacidades = 4;
  if (SuportaSaque) capacidades += 1;
  if (SuportaDesconto) capacidades += 2;
  if (SuportaViasDiferenciadas) capacidades += 8;
  if (ImprimeViaClienteReduzida) capacidades += 16;
  if (UtilizaSaldoTotalVoucher) capacidades += 32;
  if (RemocaoCartaoPinPad) capacidades += 64;
  if (ExibeMensagemCheckout) capacidades += 128;
  if (ExibicaoQRCode != TZOZuTEFPGWebAPIExibicaoQRCode::qreNaoSuportado) capacidades += 256;
  AdicionarParametro(PWINFO_AUTCAP, std::to_string(capacidades));
  AdicionarParametro(PWINFO_MERCHADDDATA4, "ZOZuTEFPGWebAPI 1.0.1");
  if (ExibicaoQRCode == TZOZuTEFPGWebAPIExibicaoQRCode::qreExibirNoPinPad) {
    // Preference 1 shows QR codes on the PIN pad and 2 on the checkout. qreNaoSuportado sends
    // neither.
    AdicionarParametro(PWINFO_DSPQRPREF, "1");
  } else if (ExibicaoQRCode == TZOZuTEFPGWebAPIExibicaoQRCode::qreExibirNoCheckOut) {
    AdicionarParametro(PWINFO_DSPQRPREF, "2");
  }
}

void TZOZuTEFPGWebAPI::AdicionarParametro(std::uint16_t iINFO, const std::string& AValor) {
  const Funcoes& f = Biblioteca();
  GravarLog("PW_iAddParam( " + NomePWINFO(iINFO) + ", " +
            (ItemSecreto(iINFO) ? MaskSecret(AValor) : AValor) + " )");
  const std::int16_t ret =
      NaBiblioteca([&] { return f.PW_iAddParam(iINFO, ParaBiblioteca(AValor).c_str()); });
  GravarLog("  " + NomePWRET(ret));
  // An invalid value raises with its own message, masked for secret items. Other failures go to
  // the shared codes.
  if (ret == PWRET_INVPARAM) {
    Erro(Formatar("Valor %s Inválido para parâmetro %s",
                  {ItemSecreto(iINFO) ? MaskSecret(AValor) : AValor, NomePWINFO(iINFO)}));
  }
  if (ret != PWRET_OK) ErroRetornoComum(ret);
}

void TZOZuTEFPGWebAPI::AdicionarParametro(const std::string& AKeyValueStr) {
  const auto igual = AKeyValueStr.find('=');
  if (igual == std::string::npos) return;
  const std::string numero = Trim(AKeyValueStr.substr(0, igual));
  // Lines must be "number=value", with at most five digits and no more than 65535. Anything else
  // is silently skipped. For example, "123=abc" sends item 123 with "abc". The value is not
  // trimmed.
  if (numero.empty() || SoNumeros(numero) != numero || numero.size() > 5) return;
  const long valor = std::stol(numero);
  if (valor > 0xFFFF) return;
  AdicionarParametro(static_cast<std::uint16_t>(valor), AKeyValueStr.substr(igual + 1));
}

bool TZOZuTEFPGWebAPI::ExecutarTransacao() {
  GravarLog("TZOZuTEFPGWebAPI.ExecutarTransacao");
  const Funcoes& f = Biblioteca();
  ultimoQRCode_.clear();
  qrCodeExibido_ = false;
  pinPadUsado_ = false;

  std::int16_t ret = PWRET_CANCEL;
  std::string mensagem;
  try {
    const std::string processando = ObterInfo(PWINFO_PROCESSMSG);
    if (!processando.empty()) ExibirMensagem(processando, TZOZuTEFPGWebAPITerminalMensagem::tmCliente, -1);
    std::vector<PW_GetData> registros(kMaxRegistros);
    while (true) {
      GravarLog("PW_iExecTransac()");
      std::int16_t quantidade = kMaxRegistros;
      std::fill(registros.begin(), registros.end(), PW_GetData{});
      // Each round starts from zeroed records and the full count, and the library writes back how
      // many it filled.
      ret = NaBiblioteca([&] { return f.PW_iExecTransac(registros.data(), &quantidade); });
      GravarLog("  " + NomePWRET(ret) + ", NumParams: " + std::to_string(quantidade));
      if (ret == PWRET_MOREDATA) {
        // Never trust the count beyond the room we gave.
        const int n = std::clamp<int>(quantidade, 0, kMaxRegistros);
        // A non-OK answer from ObterDados ends the loop and becomes the transaction's result.
        const std::int16_t resposta = ObterDados(registros.data(), n);
        if (resposta == PWRET_OK) continue;
        ret = resposta;
        break;
      }
      if (ret == PWRET_NOTHING) {
        // PWRET_NOTHING means the library is still working, so it is polled again every 300 ms.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        continue;
      }
      break;
    }
    if (qrCodeExibido_) {
      ExibirQRCode("");
      qrCodeExibido_ = false;
    }
    switch (ret) {
      case PWRET_OK: break;
      case PWRET_DLLNOTINIT: mensagem = kMsgDllNotInit; break;
      case PWRET_NOTINST: mensagem = kMsgNotInst; break;
      case PWRET_TRNNOTINIT: mensagem = kMsgTrnNotInit; break;
      case PWRET_NOMANDATORY: mensagem = kMsgNoMandatory; break;
      // A cancel shows the library's cancel text, and other failures show its result text.
      case PWRET_CANCEL: mensagem = ObterInfo(PWINFO_CNCDSPMSG); break;
      default: mensagem = ObterInfo(PWINFO_RESULTMSG); break;
    }
  } catch (const std::exception& e) {
    // Any exception becomes the message here, so undoing and closing below still run.
    mensagem = e.what();
    if (mensagem.empty()) mensagem = NomePWRET(ret);
  }
  if (qrCodeExibido_) ExibirQRCode("");

  // Always run, on success or failure. It collects the results, records the final return under
  // PWINFO_RET, and closes the transaction.
  const auto encerrar = [&] {
    ObterDadosDaTransacao();
    dadosDaTransacao_.SetValueInfo(PWINFO_RET, std::to_string(ret));
    FecharTransacao();
  };
  try {
    if (!mensagem.empty()) {
      ExibirMensagem(mensagem, TZOZuTEFPGWebAPITerminalMensagem::tmOperador, 5000);
      const std::string msgPinPad = ObterInfo(PWINFO_CNCPPMSG);
      if (!msgPinPad.empty()) {
        GravarLog("xPW_iPPDisplay( " + msgPinPad + " )");
        NaBiblioteca([&] { return f.PW_iPPDisplay(ParaBiblioteca(msgPinPad).c_str()); });
      }
    }
    // A failed transaction is undone even when the library gave no text.
    if (!mensagem.empty() || ret != PWRET_OK) {
      EstornarTransacaoEmAndamento();
      // A transaction that ended OK but produced a message still returns false.
      if (ret == PWRET_OK) ret = PWRET_INVCALL;
    }
  } catch (...) {
    encerrar();
    throw;
  }
  encerrar();
  // Runs after closing, with the references taken from the collected data.
  if (ret == PWRET_FROMHOSTPENDTRN) TratarTransacaoPendente();
  return ret == PWRET_OK;
}

void TZOZuTEFPGWebAPI::FecharTransacao() {
  emTransacao_ = false;
  // Closing also lets any pending idle processing run.
  VerificarProcessamentoOcioso();
  ExibirMensagem("", TZOZuTEFPGWebAPITerminalMensagem::tmTodas, -1);
}

void TZOZuTEFPGWebAPI::ObterDadosDaTransacao() {
  GravarLog("TZOZuTEFPGWebAPI.ObterDadosDaTransacao");
  const Funcoes& f = Biblioteca();
  dadosDaTransacao_.Clear();
  std::vector<char> buffer(kTamBufferResultado + 1, '\0');
  std::string idle;
  // Collects every named item from 2 up to kUltimoPWINFOColetado, skipping PWINFO_PPINFO and any
  // item the library does not return OK.
  for (std::uint32_t info = 2; info <= kUltimoPWINFOColetado; ++info) {
    const auto item = static_cast<std::uint16_t>(info);
    if (item == PWINFO_PPINFO || !PWINFONomeado(item)) continue;
    std::fill(buffer.begin(), buffer.end(), '\0');
    if (NaBiblioteca([&] { return f.PW_iGetResult(item, buffer.data(), kTamBufferResultado); }) !=
        PWRET_OK) {
      continue;
    }
    // Only the bytes before the first NUL are kept, then escaped for storage.
    const std::string bruto(buffer.data(), std::find(buffer.begin(), buffer.end() - 1, '\0') - buffer.begin());
    const std::string valor = EscapeBinaryBytes(bruto);
    GravarLog("  " + NomePWINFO(item) + "=" + (ItemSecreto(item) ? MaskSecret(valor) : valor));
    dadosDaTransacao_.Add(std::to_string(item) + "=" + valor);
    if (item == PWINFO_IDLEPROCTIME) idle = bruto;
  }
  // An idle time from the library schedules the next idle processing.
  if (!idle.empty()) AgendarProcessamentoOcioso(idle);
}

void TZOZuTEFPGWebAPI::FinalizarTransacao(std::uint32_t Status, const std::string& pszReqNum,
                                          const std::string& pszLocRef, const std::string& pszExtRef,
                                          const std::string& pszVirtMerch,
                                          const std::string& pszAuthSyst) {
  const Funcoes& f = Biblioteca();
  GravarLog("PW_iConfirmation( " + NomePWCNF(Status) + ", " + pszReqNum + ", " + pszLocRef + ", " +
            pszExtRef + ", " + pszVirtMerch + ", " + pszAuthSyst + " )");
  const std::int16_t ret = NaBiblioteca([&] {
    return f.PW_iConfirmation(Status, ParaBiblioteca(pszReqNum).c_str(),
                              ParaBiblioteca(pszLocRef).c_str(), ParaBiblioteca(pszExtRef).c_str(),
                              ParaBiblioteca(pszVirtMerch).c_str(),
                              ParaBiblioteca(pszAuthSyst).c_str());
  });
  GravarLog("  " + NomePWRET(ret));
  if (ret == PWRET_OK) return;
  if (ret == PWRET_NOTINST) Erro(kMsgNotInst);
  if (ret == PWRET_DLLNOTINIT) Erro(kMsgDllNotInit);
  if (ret == PWRET_INVALIDTRN) {
    // Its own exception type lets callers tell an unknown or already-confirmed transaction apart
    // from other failures.
    throw EZOZuTEFPayGoWebTransacaoInvalida(RegistrarErro(
        "A transação informada para confirmação não existe ou já foi confirmada anteriormente"));
  }
  ErroRetorno(ret);
}

void TZOZuTEFPGWebAPI::EstornarTransacaoEmAndamento() {
  GravarLog("TZOZuTEFPGWebAPI.EstornarTransacaoEmAndamento");
  // Undoes only an open transaction for which the library reports confirmation required ("1").
  // Otherwise it does nothing.
  if (!emTransacao_ || Trim(ObterInfo(PWINFO_CNFREQ)) != "1") return;
  const std::string reqNum = Trim(ObterInfo(PWINFO_REQNUM));
  const std::string locRef = Trim(ObterInfo(PWINFO_AUTLOCREF));
  const std::string extRef = Trim(ObterInfo(PWINFO_AUTEXTREF));
  const std::string virtMerch = Trim(ObterInfo(PWINFO_VIRTMERCH));
  const std::string authSyst = Trim(ObterInfo(PWINFO_AUTHSYST));
  FinalizarTransacao(PWCNF_REV_ABORT, reqNum, locRef, extRef, virtMerch, authSyst);
}

void TZOZuTEFPGWebAPI::TratarTransacaoPendente() {
  const auto referencia = [this](std::uint16_t info) {
    const std::string valor = dadosDaTransacao_.ValueInfo(info);
    // A reference missing from the collected data is asked from the library. A stored one is
    // unescaped and converted back from ANSI.
    if (valor.empty()) return Trim(ObterInfo(info));
    const std::string bruto = UnescapeBinaryBytes(valor);
    return Trim(DaBiblioteca(bruto.c_str(), bruto.size()));
  };
  const std::string reqNum = referencia(PWINFO_PNDREQNUM);
  const std::string locRef = referencia(PWINFO_PNDAUTLOCREF);
  const std::string extRef = referencia(PWINFO_PNDAUTEXTREF);
  const std::string virtMerch = referencia(PWINFO_PNDVIRTMERCH);
  const std::string authSyst = referencia(PWINFO_PNDAUTHSYST);
  // The default is a manual confirmation. With no handler and ConfirmarTransacoesPendentesNoHost
  // off, it becomes a manual reversal. A handler that sets status 0 skips PW_iConfirmation.
  std::uint32_t status = PWCNF_CNF_MANU_AUT;
  if (OnAvaliarTransacaoPendente) {
    OnAvaliarTransacaoPendente(status, reqNum, locRef, extRef, virtMerch, authSyst);
  } else if (!ConfirmarTransacoesPendentesNoHost) {
    status = PWCNF_REV_MANU_AUT;
  }
  if (status != 0) FinalizarTransacao(status, reqNum, locRef, extRef, virtMerch, authSyst);
}

// ------------------------------------------------------------ PIN pad utilities

std::uint8_t TZOZuTEFPGWebAPI::VerificarPresencaPinPad() {
  const Funcoes& f = Biblioteca();
  // The export is optional, so an older library raises here instead of being called.
  if (f.PW_iPPCommTest == nullptr) {
    Erro("A PGWebLib em uso não permite verificar a presença do PIN-pad");
  }
  std::vector<char> buffer(kTamBufferPinPad + 1, '\0');
  std::uint8_t presente = 0;
  std::int16_t ret;
  while (true) {
    GravarLog("PW_iPPCommTest");
    ret = NaBiblioteca([&] { return f.PW_iPPCommTest(buffer.data(), kTamBufferPinPad, &presente); });
    GravarLog("  " + NomePWRET(ret));
    // While the library answers PWRET_NOTHING, its buffer text is shown to the operator and the
    // test repeats.
    if (ret != PWRET_NOTHING) break;
    ExibirMensagem(DaBiblioteca(buffer.data(), kTamBufferPinPad),
                   TZOZuTEFPGWebAPITerminalMensagem::tmOperador, -1);
  }
  if (ret != PWRET_OK) ErroRetornoComum(ret);
  return presente;
}

void TZOZuTEFPGWebAPI::ExibirMensagemPinPad(const std::string& MsgPinPad) {
  const Funcoes& f = Biblioteca();
  std::string texto = MsgPinPad;
  // '|' in the caller's text marks a line break, which the PIN pad takes as CR.
  std::replace(texto.begin(), texto.end(), '|', '\r');
  GravarLog("PW_iPPDisplay( " + texto + " )", true);
  const std::int16_t ret =
      NaBiblioteca([&] { return f.PW_iPPDisplay(ParaBiblioteca(texto).c_str()); });
  GravarLog("  " + NomePWRET(ret));
  if (ret != PWRET_OK) ErroRetorno(ret);
}

std::string TZOZuTEFPGWebAPI::ObterDadoPinPad(std::uint16_t iMessageId, std::uint8_t MinLen,
                                              std::uint8_t MaxLen, std::int16_t TimeOutSec) {
  const Funcoes& f = Biblioteca();
  GravarLog("PW_iPPAbort");
  // Aborts any running PIN-pad operation first. Its result is only logged.
  GravarLog("  " + NomePWRET(NaBiblioteca([&] { return f.PW_iPPAbort(); })));
  GravarLog("PW_iPPGetUserData( " + NomePWDPIN(iMessageId) + ", " + std::to_string(MinLen) + ", " +
            std::to_string(MaxLen) + ", " + std::to_string(TimeOutSec) + " )");
  // The buffer is at least 50 bytes, even when MaxLen is smaller.
  const std::size_t tamanho = std::max<std::size_t>(50, MaxLen);
  std::vector<char> buffer(tamanho + 1, '\0');
  const std::int16_t ret = NaBiblioteca(
      [&] { return f.PW_iPPGetUserData(iMessageId, MinLen, MaxLen, TimeOutSec, buffer.data()); });
  GravarLog("  " + NomePWRET(ret));
  switch (ret) {
    case PWRET_OK: return DaBiblioteca(buffer.data(), tamanho);
    case PWRET_CANCEL:
    case PWRET_TIMEOUT:
    case PWRET_PPS_CANCEL:
    case PWRET_PPS_TIMEOUT:
    case PWRET_PPS_CANCEL2:
    // Cancel and timeout, from the operator or the PIN pad, give empty text instead of an error.
    case PWRET_PPS_TIMEOUT2: return {};
    case PWRET_INVCALL: Erro("Não é possível capturar dados em um PIN-pad não ABECS");
    default: ErroRetornoComum(ret);
  }
}

}  // namespace norvex::tef
