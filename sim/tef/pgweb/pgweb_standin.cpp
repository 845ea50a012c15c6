// The exports of the stand-in PayGo Web library. The library must never be
// entered from two threads at once: every export notes a call that comes in
// while another is still inside ("sobreposicao.txt"), then takes one lock so
// the stand-in itself stays consistent.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "sim/tef/pgweb/cenarios.h"
#include "sim/tef/pgweb/registro.h"
#include "tef/client/pgweb_codigos.h"

#if defined(_WIN32)
// C linkage keeps the exported names unmangled, so the client finds them by their plain names.
#define PGWEB_EXPORT extern "C" __declspec(dllexport)
#else
#define PGWEB_EXPORT extern "C" __attribute__((visibility("default")))
#endif

using namespace norvex::tef::pgweb;  // the library's identifiers
using norvex::sim::pgweb::Byte;
using norvex::sim::pgweb::PW_GetData;
using norvex::sim::pgweb::Transacao;
using norvex::sim::pgweb::Uint32;
using norvex::sim::pgweb::Word;

namespace {

// Serializes every export that builds an Entrada; the three exports near the end that return
// PWRET_INVCALL take no lock.
std::mutex trava;
// Counts the calls that have entered an export. The count is raised before the lock is taken, so a
// call still waiting for the lock counts as inside.
std::atomic<int> chamadasDentro{0};
// Set by PW_iInit and cleared by PW_End; it gates the exports that answer PWRET_DLLNOTINIT.
bool inicializada = false;
// Set by PW_iNewTransac and cleared only by PW_End, so parameters, steps and PIN pad commands stay
// accepted after a transaction ends.
bool aberta = false;
bool emAndamento = false;  // from PW_iNewTransac until PW_iExecTransac ends it
std::string diretorio;
// The one current transaction, replaced whole by PW_iNewTransac; its results stay readable through
// PW_iGetResult until then.
Transacao transacao;
std::string textoPinPad;
// The time of the next idle call: the one the first approval asked for, kept
// until PW_iIdleProc is called.
std::string proximoIdle;

// Adds a separator only when missing: "/tmp/w" gives "/tmp/w/idle.txt" and "C:\w\" gives
// "C:\w\idle.txt". An empty directory leaves the bare name, relative to the process's current
// directory.
std::string Arquivo(const char* nome) {
  if (diretorio.empty()) return nome;
  const char fim = diretorio.back();
  return diretorio + (fim == '/' || fim == '\\' ? "" : "/") + nome;
}

void Anotar(const char* nome, const std::string& linha) {
  // Opens, appends and closes for each line; binary mode keeps "\n" untranslated on Windows.
  std::ofstream(Arquivo(nome), std::ios::app | std::ios::binary) << linha << "\n";
}

std::vector<std::string> Linhas(const char* nome) {
  std::vector<std::string> linhas;
  // A missing file yields no lines.
  std::ifstream arquivo(Arquivo(nome), std::ios::binary);
  for (std::string linha; std::getline(arquivo, linha);) linhas.push_back(linha);
  return linhas;
}

// One call inside the library: notes an overlap with another call, then
// holds the stand-in's lock.
class Entrada {
 public:
  // sobreposta_ is declared before lock_, so the counter is raised before blocking on the lock.
  // Reordering the members would hide overlaps behind the wait.
  explicit Entrada(const char* funcao)
      : sobreposta_(chamadasDentro.fetch_add(1) != 0), lock_(trava) {
    if (sobreposta_) Anotar("sobreposicao.txt", funcao);
  }
  // The destructor body runs before lock_ is destroyed, so the count drops just before the lock is
  // released.
  ~Entrada() { chamadasDentro.fetch_sub(1); }
  Entrada(const Entrada&) = delete;
  Entrada& operator=(const Entrada&) = delete;

 private:
  bool sobreposta_;
  std::lock_guard<std::mutex> lock_;
};

// Approvals so far, kept in the working directory across processes.
int Sequencia() {
  std::ifstream arquivo(Arquivo("sequencia.txt"));
  int n = 0;
  // A missing or non-numeric file counts as 0 approvals.
  return arquivo >> n ? n : 0;
}

std::string Referencias(const std::string& reqNum, const std::string& locRef,
                        const std::string& extRef, const std::string& virtMerch,
                        const std::string& authSyst) {
  // PW_iConfirmation builds the same ';' layout and PodeConfirmar compares it against
  // a_confirmar.txt, so every field must match byte for byte, empty ones included.
  return reqNum + ";" + locRef + ";" + extRef + ";" + virtMerch + ";" + authSyst;
}

// Remembers what the last step approved or reported as pending, so it can be
// confirmed later, from this process or another.
void RegistrarParaConfirmacao(std::int16_t ret) {
  const auto item = [](std::uint16_t info) {
    const auto it = transacao.resultados.find(info);
    return it != transacao.resultados.end() ? it->second : std::string();
  };
  // The flag is cleared so that a later PW_iExecTransac call of the same transaction neither
  // counts nor records the approval twice.
  if (transacao.aprovada) {
    transacao.aprovada = false;
    // Writes the count read at PW_iNewTransac plus one: with "3" in sequencia.txt, the approval
    // got NSU 654324 and the file becomes 4.
    std::ofstream(Arquivo("sequencia.txt"), std::ios::trunc) << transacao.sequencia + 1 << "\n";
    Anotar("a_confirmar.txt", Referencias(item(PWINFO_REQNUM), item(PWINFO_AUTLOCREF),
                                          item(PWINFO_AUTEXTREF), item(PWINFO_VIRTMERCH),
                                          item(PWINFO_AUTHSYST)));
  } else if (ret == PWRET_FROMHOSTPENDTRN) {
    // A pending transaction is recorded under the PND references the host reported, without
    // advancing the count.
    Anotar("a_confirmar.txt", Referencias(item(PWINFO_PNDREQNUM), item(PWINFO_PNDAUTLOCREF),
                                          item(PWINFO_PNDAUTEXTREF), item(PWINFO_PNDVIRTMERCH),
                                          item(PWINFO_PNDAUTHSYST)));
  }
}

// A transaction can be confirmed (or undone) once, and only when known.
bool PodeConfirmar(const std::string& referencias) {
  const auto conhecidas = Linhas("a_confirmar.txt");
  // Only an exact line of a_confirmar.txt qualifies.
  if (std::find(conhecidas.begin(), conhecidas.end(), referencias) == conhecidas.end()) {
    return false;
  }
  // Each accepted line starts with the status and a ';'. Skipping it compares only the references,
  // so any earlier accepted confirmation blocks another, whatever its status; refused ones, kept
  // in the other file, do not.
  for (const std::string& linha : Linhas("terceira_perna.txt")) {
    const auto separador = linha.find(';');
    if (separador != std::string::npos && linha.substr(separador + 1) == referencias) return false;
  }
  return true;
}

long DuracaoIdleMs() {
  const char* env = std::getenv("NORVEX_PGWEB_IDLE_DURACAO_MS");
  // Negative values become 0, and a text without leading digits gives 0.
  return env != nullptr ? std::max(0L, std::strtol(env, nullptr, 10)) : 0;
}

std::string Cenario() {
  // A non-empty variable wins over the file; an empty one counts as unset.
  if (const char* env = std::getenv("NORVEX_PGWEB_CENARIO"); env != nullptr && *env != '\0') {
    return env;
  }
  std::ifstream arquivo(Arquivo("cenario.txt"));
  std::string linha;
  if (std::getline(arquivo, linha)) {
    while (!linha.empty() && (linha.back() == '\r' || linha.back() == ' ')) linha.pop_back();
    if (!linha.empty()) return linha;
  }
  return "credito";
}

std::string Texto(const char* p) { return p != nullptr ? p : ""; }

std::int16_t IniciarPinPad(const char* texto) {
  if (!aberta) return PWRET_INVCALL;
  // Queues a display event with the text, then the end of the command; PW_iPPEventLoop hands them
  // out in that order.
  transacao.eventos = {{PWRET_DISPLAY, texto}, {PWRET_OK, ""}};
  return PWRET_OK;
}

}  // namespace

PGWEB_EXPORT std::int16_t PGWEB_STDCALL PW_iInit(const char* pszWorkingDir) {
  Entrada entrada("PW_iInit");
  // A null directory becomes empty, which leaves the files relative to the process's current
  // directory.
  diretorio = Texto(pszWorkingDir);
  inicializada = true;
  // The next approval after this sets a fresh idle time.
  proximoIdle.clear();
  return PWRET_OK;
}

PGWEB_EXPORT std::int16_t PGWEB_STDCALL PW_iNewTransac(Byte bOper) {
  Entrada entrada("PW_iNewTransac");
  if (!inicializada) return PWRET_DLLNOTINIT;
  // Drops the previous transaction's parameters, results, pending PIN pad events and step.
  transacao = Transacao{};
  transacao.cenario = Cenario();
  transacao.operacao = bOper;
  // The approval count is read once here; an approval of this transaction writes it back plus one.
  transacao.sequencia = Sequencia();
  aberta = true;
  emAndamento = true;
  // Truncates the file so it lists only this transaction's parameters.
  std::ofstream(Arquivo("parametros.txt"), std::ios::trunc);
  return PWRET_OK;
}

PGWEB_EXPORT std::int16_t PGWEB_STDCALL PW_iAddParam(Word iParam, const char* pszValue) {
  Entrada entrada("PW_iAddParam");
  if (!aberta) return PWRET_TRNNOTINIT;
  // A repeated parameter replaces the map entry, while the file keeps one line per call.
  transacao.parametros[iParam] = Texto(pszValue);
  Anotar("parametros.txt", std::to_string(iParam) + "=" + Texto(pszValue));
  return PWRET_OK;
}

PGWEB_EXPORT std::int16_t PGWEB_STDCALL PW_iExecTransac(PW_GetData vstParam[],
                                                         std::int16_t* piNumParam) {
  Entrada entrada("PW_iExecTransac");
  if (!aberta) return PWRET_TRNNOTINIT;
  // The caller must offer at least kMaxRegistros records, so scenario steps can write up to that
  // many without a bounds check.
  if (vstParam == nullptr || piNumParam == nullptr || *piNumParam < kMaxRegistros) {
    return PWRET_INVPARAM;
  }
  // As the vendor's library does: every record offered is cleared.
  std::memset(vstParam, 0, sizeof(PW_GetData) * static_cast<std::size_t>(*piNumParam));
  *piNumParam = 0;
  const std::int16_t ret = norvex::sim::pgweb::ExecutarPasso(transacao, vstParam, piNumParam);
  // PWRET_MOREDATA and PWRET_NOTHING keep the transaction under way; any other code ends it.
  if (ret != PWRET_MOREDATA && ret != PWRET_NOTHING) emAndamento = false;
  // Acts only on an approval or on a reported pending transaction; other codes leave the files
  // untouched.
  RegistrarParaConfirmacao(ret);
  if (const auto idle = transacao.resultados.find(PWINFO_IDLEPROCTIME);
      idle != transacao.resultados.end()) {
    // The first approval's idle time is kept, and later approvals report the same one until
    // PW_iIdleProc moves it.
    if (proximoIdle.empty()) proximoIdle = idle->second;
    idle->second = proximoIdle;
  }
  return ret;
}

PGWEB_EXPORT std::int16_t PGWEB_STDCALL PW_iGetResult(Word iInfo, char* pszData,
                                                       Uint32 ulDataSize) {
  Entrada entrada("PW_iGetResult");
  if (!inicializada) return PWRET_DLLNOTINIT;
  const auto it = transacao.resultados.find(iInfo);
  // An unknown identifier, a null buffer or a zero size each give PWRET_NODATA.
  if (it == transacao.resultados.end() || pszData == nullptr || ulDataSize == 0) {
    return PWRET_NODATA;
  }
  const std::string& valor = it->second;
  // A value needs its size plus one byte. "1234" with ulDataSize 4 gives PWRET_BUFOVFLW, or, in
  // the lixo scenario, the four bytes without a terminator.
  if (valor.size() >= ulDataSize) {
    if (!transacao.lixo) return PWRET_BUFOVFLW;
    std::memcpy(pszData, valor.data(), ulDataSize);  // no room left for the terminator
    return PWRET_OK;
  }
  std::memcpy(pszData, valor.c_str(), valor.size() + 1);
  return PWRET_OK;
}

PGWEB_EXPORT std::int16_t PGWEB_STDCALL PW_iConfirmation(Uint32 ulResult, const char* pszReqNum,
                                                          const char* pszLocRef,
                                                          const char* pszExtRef,
                                                          const char* pszVirtMerch,
                                                          const char* pszAuthSyst) {
  Entrada entrada("PW_iConfirmation");
  if (!inicializada) return PWRET_DLLNOTINIT;
  const std::string referencias = Referencias(Texto(pszReqNum), Texto(pszLocRef), Texto(pszExtRef),
                                              Texto(pszVirtMerch), Texto(pszAuthSyst));
  // The status leads the logged line, ahead of the references.
  const std::string linha = std::to_string(ulResult) + ";" + referencias;
  // Refusals are logged in their own file and do not count as confirmations for PodeConfirmar.
  if (!PodeConfirmar(referencias)) {
    Anotar("terceira_perna_recusada.txt", linha);
    return PWRET_INVALIDTRN;
  }
  Anotar("terceira_perna.txt", linha);
  return PWRET_OK;
}

PGWEB_EXPORT std::int16_t PGWEB_STDCALL PW_iIdleProc() {
  Entrada entrada("PW_iIdleProc");
  if (!inicializada) return PWRET_DLLNOTINIT;
  // The library's own housekeeping takes a while.
  std::this_thread::sleep_for(std::chrono::milliseconds(DuracaoIdleMs()));
  // Tells apart idle calls made between PW_iNewTransac and the step that ended the transaction.
  Anotar("idle.txt", emAndamento ? "PW_iIdleProc durante transacao" : "PW_iIdleProc");
  // Done for now: the next idle call is wanted in five minutes.
  proximoIdle = norvex::sim::pgweb::MomentoIdle(300);
  // Updates the current results too, so a later PW_iGetResult of PWINFO_IDLEPROCTIME reports the
  // new time.
  if (const auto idle = transacao.resultados.find(PWINFO_IDLEPROCTIME);
      idle != transacao.resultados.end()) {
    idle->second = proximoIdle;
  }
  return PWRET_OK;
}

PGWEB_EXPORT std::int16_t PGWEB_STDCALL PW_iPPEventLoop(char* pszDisplay, Uint32 ulDisplaySize) {
  Entrada entrada("PW_iPPEventLoop");
  // After PW_iPPGetCard, the first call returns PWRET_DISPLAY with its text, the second PWRET_OK,
  // and any further one PWRET_INVCALL.
  if (transacao.eventos.empty()) return PWRET_INVCALL;
  const auto evento = transacao.eventos.front();
  transacao.eventos.erase(transacao.eventos.begin());
  if (pszDisplay != nullptr && ulDisplaySize > 0) {
    // snprintf cuts the text to ulDisplaySize - 1 bytes and terminates it.
    std::snprintf(pszDisplay, ulDisplaySize, "%s", evento.texto.c_str());
  }
  return evento.ret;
}

PGWEB_EXPORT std::int16_t PGWEB_STDCALL PW_iPPAbort() {
  Entrada entrada("PW_iPPAbort");
  // An aborted command leaves nothing for PW_iPPEventLoop, which then answers PWRET_INVCALL.
  transacao.eventos.clear();
  return PWRET_OK;
}

PGWEB_EXPORT std::int16_t PGWEB_STDCALL PW_iPPGetCard(Word) {
  Entrada entrada("PW_iPPGetCard");
  return IniciarPinPad("APROXIME, INSIRA OU PASSE O CARTAO");
}
PGWEB_EXPORT std::int16_t PGWEB_STDCALL PW_iPPGetPIN(Word) {
  Entrada entrada("PW_iPPGetPIN");
  return IniciarPinPad("SENHA:");
}
PGWEB_EXPORT std::int16_t PGWEB_STDCALL PW_iPPGetData(Word) {
  Entrada entrada("PW_iPPGetData");
  return IniciarPinPad("DIGITE NO PIN-PAD");
}
PGWEB_EXPORT std::int16_t PGWEB_STDCALL PW_iPPGoOnChip(Word) {
  Entrada entrada("PW_iPPGoOnChip");
  return IniciarPinPad("PROCESSANDO");
}
PGWEB_EXPORT std::int16_t PGWEB_STDCALL PW_iPPFinishChip(Word) {
  Entrada entrada("PW_iPPFinishChip");
  return IniciarPinPad("PROCESSANDO");
}
PGWEB_EXPORT std::int16_t PGWEB_STDCALL PW_iPPConfirmData(Word) {
  Entrada entrada("PW_iPPConfirmData");
  return IniciarPinPad("CONFIRME");
}
PGWEB_EXPORT std::int16_t PGWEB_STDCALL PW_iPPGenericCMD(Word) {
  Entrada entrada("PW_iPPGenericCMD");
  return IniciarPinPad("AGUARDE");
}
PGWEB_EXPORT std::int16_t PGWEB_STDCALL PW_iPPRemoveCard() {
  Entrada entrada("PW_iPPRemoveCard");
  return IniciarPinPad("RETIRE O CARTAO");
}

PGWEB_EXPORT std::int16_t PGWEB_STDCALL PW_iPPDisplay(const char* pszMsg) {
  Entrada entrada("PW_iPPDisplay");
  // Only stored; no PIN pad event is queued.
  textoPinPad = Texto(pszMsg);
  return PWRET_OK;
}

PGWEB_EXPORT std::int16_t PGWEB_STDCALL PW_iPPGetUserData(Word, Byte, Byte bMaxLen, std::int16_t,
                                                           char* pszData) {
  Entrada entrada("PW_iPPGetUserData");
  if (pszData == nullptr) return PWRET_INVPARAM;
  const std::string cpf = "52998224725";
  // The size is bMaxLen plus the terminator, so bMaxLen 5 yields the first five digits and bMaxLen
  // 0 an empty text.
  std::snprintf(pszData, static_cast<std::size_t>(bMaxLen) + 1, "%s", cpf.c_str());
  return PWRET_OK;
}

PGWEB_EXPORT std::int16_t PGWEB_STDCALL PW_iPPCommTest(char* pszDisplay, Uint32 ulDisplaySize,
                                                        Byte* pbResult) {
  Entrada entrada("PW_iPPCommTest");
  // Reports an empty display text and result 1.
  if (pszDisplay != nullptr && ulDisplaySize > 0) std::snprintf(pszDisplay, ulDisplaySize, "%s", "");
  if (pbResult != nullptr) *pbResult = 1;
  return PWRET_OK;
}

// Loaded by the driver, never called.
PGWEB_EXPORT std::int16_t PGWEB_STDCALL PW_iGetOperations() { return PWRET_INVCALL; }
PGWEB_EXPORT std::int16_t PGWEB_STDCALL PW_iPPWaitEvent() { return PWRET_INVCALL; }
PGWEB_EXPORT std::int16_t PGWEB_STDCALL PW_iTransactionInquiry() { return PWRET_INVCALL; }

PGWEB_EXPORT void PGWEB_STDCALL PW_End() {
  Entrada entrada("PW_End");
  // The transaction, its results and the working directory are kept; only the flags drop, so the
  // exports that check them refuse until PW_iInit.
  inicializada = false;
  aberta = false;
  emAndamento = false;
}
