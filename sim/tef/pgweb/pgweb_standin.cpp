// The exports of the stand-in PayGo Web library. Every export takes one lock:
// the driver calls PW_iIdleProc from its timer thread.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <string>

#include "sim/tef/pgweb/cenarios.h"
#include "tef/client/pgweb_capture.h"

#if defined(_WIN32)
#define PGWEB_EXPORT extern "C" __declspec(dllexport)
#else
#define PGWEB_EXPORT extern "C" __attribute__((visibility("default")))
#endif

using namespace norvex::tef::pgweb;
using norvex::sim::pgweb::Transacao;

namespace {

std::mutex trava;
bool inicializada = false;
bool aberta = false;
std::string diretorio;
Transacao transacao;
std::string textoPinPad;
// The time of the next idle call: the one the first approval asked for, kept
// until PW_iIdleProc is called.
std::string proximoIdle;

std::string Arquivo(const char* nome) {
  if (diretorio.empty()) return nome;
  const char fim = diretorio.back();
  return diretorio + (fim == '/' || fim == '\\' ? "" : "/") + nome;
}

void Anotar(const char* nome, const std::string& linha) {
  std::ofstream(Arquivo(nome), std::ios::app | std::ios::binary) << linha << "\n";
}

std::string Cenario() {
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
  transacao.eventos = {{PWRET_DISPLAY, texto}, {PWRET_OK, ""}};
  return PWRET_OK;
}

}  // namespace

PGWEB_EXPORT std::int16_t NORVEX_PGWEB_CALL PW_iInit(const char* pszWorkingDir) {
  std::lock_guard lock(trava);
  diretorio = Texto(pszWorkingDir);
  inicializada = true;
  proximoIdle.clear();
  return PWRET_OK;
}

PGWEB_EXPORT std::int16_t NORVEX_PGWEB_CALL PW_iNewTransac(std::uint8_t bOper) {
  std::lock_guard lock(trava);
  if (!inicializada) return PWRET_DLLNOTINIT;
  transacao = Transacao{};
  transacao.cenario = Cenario();
  transacao.operacao = bOper;
  aberta = true;
  std::ofstream(Arquivo("parametros.txt"), std::ios::trunc);
  return PWRET_OK;
}

PGWEB_EXPORT std::int16_t NORVEX_PGWEB_CALL PW_iAddParam(std::uint16_t iParam, const char* pszValue) {
  std::lock_guard lock(trava);
  if (!aberta) return PWRET_TRNNOTINIT;
  transacao.parametros[iParam] = Texto(pszValue);
  Anotar("parametros.txt", std::to_string(iParam) + "=" + Texto(pszValue));
  return PWRET_OK;
}

PGWEB_EXPORT std::int16_t NORVEX_PGWEB_CALL PW_iExecTransac(PW_GetData vstParam[],
                                                             std::int16_t* piNumParam) {
  std::lock_guard lock(trava);
  if (!aberta) return PWRET_TRNNOTINIT;
  if (vstParam == nullptr || piNumParam == nullptr || *piNumParam < kMaxRegistros) {
    return PWRET_INVPARAM;
  }
  *piNumParam = 0;
  const std::int16_t ret = norvex::sim::pgweb::ExecutarPasso(transacao, vstParam, piNumParam);
  if (const auto idle = transacao.resultados.find(PWINFO_IDLEPROCTIME);
      idle != transacao.resultados.end()) {
    if (proximoIdle.empty()) proximoIdle = idle->second;
    idle->second = proximoIdle;
  }
  return ret;
}

PGWEB_EXPORT std::int16_t NORVEX_PGWEB_CALL PW_iGetResult(std::uint16_t iInfo, char* pszData,
                                                           std::uint32_t ulDataSize) {
  std::lock_guard lock(trava);
  if (!inicializada) return PWRET_DLLNOTINIT;
  const auto it = transacao.resultados.find(iInfo);
  if (it == transacao.resultados.end() || pszData == nullptr || ulDataSize == 0) {
    return PWRET_NODATA;
  }
  const std::string& valor = it->second;
  if (valor.size() >= ulDataSize) {
    if (!transacao.lixo) return PWRET_BUFOVFLW;
    std::memcpy(pszData, valor.data(), ulDataSize);  // no room left for the terminator
    return PWRET_OK;
  }
  std::memcpy(pszData, valor.c_str(), valor.size() + 1);
  return PWRET_OK;
}

PGWEB_EXPORT std::int16_t NORVEX_PGWEB_CALL PW_iConfirmation(std::uint32_t ulResult,
                                                              const char* pszReqNum,
                                                              const char* pszLocRef,
                                                              const char* pszExtRef,
                                                              const char* pszVirtMerch,
                                                              const char* pszAuthSyst) {
  std::lock_guard lock(trava);
  if (!inicializada) return PWRET_DLLNOTINIT;
  Anotar("terceira_perna.txt", std::to_string(ulResult) + ";" + Texto(pszReqNum) + ";" +
                                   Texto(pszLocRef) + ";" + Texto(pszExtRef) + ";" +
                                   Texto(pszVirtMerch) + ";" + Texto(pszAuthSyst));
  return PWRET_OK;
}

PGWEB_EXPORT std::int16_t NORVEX_PGWEB_CALL PW_iIdleProc() {
  std::lock_guard lock(trava);
  if (!inicializada) return PWRET_DLLNOTINIT;
  Anotar("idle.txt", "PW_iIdleProc");
  // Done for now: the next idle call is wanted in five minutes.
  proximoIdle = norvex::sim::pgweb::MomentoIdle(300);
  if (const auto idle = transacao.resultados.find(PWINFO_IDLEPROCTIME);
      idle != transacao.resultados.end()) {
    idle->second = proximoIdle;
  }
  return PWRET_OK;
}

PGWEB_EXPORT std::int16_t NORVEX_PGWEB_CALL PW_iPPEventLoop(char* pszDisplay,
                                                             std::uint32_t ulDisplaySize) {
  std::lock_guard lock(trava);
  if (transacao.eventos.empty()) return PWRET_INVCALL;
  const auto evento = transacao.eventos.front();
  transacao.eventos.erase(transacao.eventos.begin());
  if (pszDisplay != nullptr && ulDisplaySize > 0) {
    std::snprintf(pszDisplay, ulDisplaySize, "%s", evento.texto.c_str());
  }
  return evento.ret;
}

PGWEB_EXPORT std::int16_t NORVEX_PGWEB_CALL PW_iPPAbort() {
  std::lock_guard lock(trava);
  transacao.eventos.clear();
  return PWRET_OK;
}

PGWEB_EXPORT std::int16_t NORVEX_PGWEB_CALL PW_iPPGetCard(std::uint16_t) {
  std::lock_guard lock(trava);
  return IniciarPinPad("APROXIME, INSIRA OU PASSE O CARTAO");
}
PGWEB_EXPORT std::int16_t NORVEX_PGWEB_CALL PW_iPPGetPIN(std::uint16_t) {
  std::lock_guard lock(trava);
  return IniciarPinPad("SENHA:");
}
PGWEB_EXPORT std::int16_t NORVEX_PGWEB_CALL PW_iPPGetData(std::uint16_t) {
  std::lock_guard lock(trava);
  return IniciarPinPad("DIGITE NO PIN-PAD");
}
PGWEB_EXPORT std::int16_t NORVEX_PGWEB_CALL PW_iPPGoOnChip(std::uint16_t) {
  std::lock_guard lock(trava);
  return IniciarPinPad("PROCESSANDO");
}
PGWEB_EXPORT std::int16_t NORVEX_PGWEB_CALL PW_iPPFinishChip(std::uint16_t) {
  std::lock_guard lock(trava);
  return IniciarPinPad("PROCESSANDO");
}
PGWEB_EXPORT std::int16_t NORVEX_PGWEB_CALL PW_iPPConfirmData(std::uint16_t) {
  std::lock_guard lock(trava);
  return IniciarPinPad("CONFIRME");
}
PGWEB_EXPORT std::int16_t NORVEX_PGWEB_CALL PW_iPPGenericCMD(std::uint16_t) {
  std::lock_guard lock(trava);
  return IniciarPinPad("AGUARDE");
}
PGWEB_EXPORT std::int16_t NORVEX_PGWEB_CALL PW_iPPRemoveCard() {
  std::lock_guard lock(trava);
  return IniciarPinPad("RETIRE O CARTAO");
}

PGWEB_EXPORT std::int16_t NORVEX_PGWEB_CALL PW_iPPDisplay(const char* pszMsg) {
  std::lock_guard lock(trava);
  textoPinPad = Texto(pszMsg);
  return PWRET_OK;
}

PGWEB_EXPORT std::int16_t NORVEX_PGWEB_CALL PW_iPPGetUserData(std::uint16_t, std::uint8_t,
                                                               std::uint8_t bMaxLen, std::int16_t,
                                                               char* pszData) {
  std::lock_guard lock(trava);
  if (pszData == nullptr) return PWRET_INVPARAM;
  const std::string cpf = "52998224725";
  std::snprintf(pszData, static_cast<std::size_t>(bMaxLen) + 1, "%s", cpf.c_str());
  return PWRET_OK;
}

PGWEB_EXPORT std::int16_t NORVEX_PGWEB_CALL PW_iPPCommTest(char* pszDisplay,
                                                            std::uint32_t ulDisplaySize,
                                                            std::uint8_t* pbResult) {
  std::lock_guard lock(trava);
  if (pszDisplay != nullptr && ulDisplaySize > 0) std::snprintf(pszDisplay, ulDisplaySize, "%s", "");
  if (pbResult != nullptr) *pbResult = 1;
  return PWRET_OK;
}

// Loaded by the driver, never called.
PGWEB_EXPORT std::int16_t NORVEX_PGWEB_CALL PW_iGetOperations() { return PWRET_INVCALL; }
PGWEB_EXPORT std::int16_t NORVEX_PGWEB_CALL PW_iPPWaitEvent() { return PWRET_INVCALL; }
PGWEB_EXPORT std::int16_t NORVEX_PGWEB_CALL PW_iTransactionInquiry() { return PWRET_INVCALL; }

PGWEB_EXPORT void NORVEX_PGWEB_CALL PW_End() {
  std::lock_guard lock(trava);
  inicializada = false;
  aberta = false;
}
