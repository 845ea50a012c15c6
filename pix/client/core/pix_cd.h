#pragma once
// The Pix client: merchant and automation data, environment, proxy,
// time-out, the log, BR Code generation, and the link to one PSP adapter.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/log/log_file.h"
#include "platform/time/currency.h"

namespace norvex {

class TZOZuPSP;

enum class TZOZuPixCDAmbiente { ambTeste, ambProducao, ambPreProducao };

class TZOZuPixRecebedor {
 public:
  const std::string& Nome() const { return fNome; }
  void SetNome(std::string_view value);  // trimmed, 25 characters, accents removed
  const std::string& Cidade() const { return fCidade; }
  void SetCidade(std::string_view value);  // trimmed, 15 characters, accents removed
  const std::string& UF() const { return fUF; }
  void SetUF(std::string_view value);  // trimmed; a state code when not empty
  const std::string& CEP() const { return fCEP; }
  void SetCEP(std::string_view value);  // digits only
  int CodCategoriaComerciante() const { return fCodCategoriaComerciante; }
  void SetCodCategoriaComerciante(int value);  // 0 or 100..9999
  void Clear();
  void Assign(const TZOZuPixRecebedor& source) { *this = source; }

 private:
  std::string fNome, fCidade, fUF, fCEP;
  int fCodCategoriaComerciante = 0;
};

struct TZOZuPixDadosAutomacao {
  std::string NomeSoftwareHouse, CNPJSoftwareHouse, NomeAplicacao, VersaoAplicacao;
  void Clear() { *this = {}; }
  void Assign(const TZOZuPixDadosAutomacao& source) { *this = source; }
};

struct TZOZuHttpProxy {
  std::string Host, Port, User, Pass;
  void Clear() { *this = {}; }
  void Assign(const TZOZuHttpProxy& source) { *this = source; }
};

// (line, handled): a handler that sets `handled` keeps the line out of the file.
using TZOZuGravarLog = std::function<void(const std::string& ALogLine, bool& Tratado)>;

class TZOZuPixCD {
 public:
  explicit TZOZuPixCD(std::string name = "ZOZuPixCD");
  virtual ~TZOZuPixCD();
  TZOZuPixCD(const TZOZuPixCD&) = delete;
  TZOZuPixCD& operator=(const TZOZuPixCD&) = delete;

  std::string Name;

  TZOZuPixRecebedor& Recebedor() { return fRecebedor; }
  void SetRecebedor(const TZOZuPixRecebedor& value) { fRecebedor.Assign(value); }
  TZOZuPixDadosAutomacao& DadosAutomacao() { return fDadosAutomacao; }
  void SetDadosAutomacao(const TZOZuPixDadosAutomacao& value) { fDadosAutomacao.Assign(value); }
  TZOZuHttpProxy& Proxy() { return fProxy; }
  void SetProxy(const TZOZuHttpProxy& value) { fProxy.Assign(value); }

  int TimeOut = 90000;  // milliseconds; 0 leaves the HTTP client's own
  TZOZuPixCDAmbiente Ambiente = TZOZuPixCDAmbiente::ambTeste;
  std::uint8_t NivelLog = 1;
  // Authorities trusted for the PSPs' TLS certificates (PEM); empty uses the
  // system's store. Verification itself is never switched off.
  std::string ArquivoCA;

  const std::string& ArqLOG() const { return fArqLOG; }
  void SetArqLOG(std::string value);

  TZOZuPSP* PSP() const { return fPSP; }
  void SetPSP(TZOZuPSP* value);

  TZOZuGravarLog QuandoGravarLog;

  void RegistrarLog(std::string_view ALinha);
  // Logs the exception's class name and message, then throws it.
  template <class E>
  [[noreturn]] void RegistrarEDisparar(const E& e) {
    LogException(e);
    throw e;
  }
  void LogException(const std::exception& e);

  std::string GerarQRCodeEstatico(Currency Valor, std::string_view infoAdicional = {}, std::string_view TxId = {});
  std::string GerarQRCodeEstatico(std::string_view ChavePix, Currency Valor, std::string_view infoAdicional,
                                  std::string_view TxId);
  std::string GerarQRCodeDinamico(std::string_view Location, std::string_view TxID = {}, Currency Valor = {});

 private:
  friend class TZOZuPSP;
  // Called by a PSP that is being destroyed.
  void PSPDestruido(TZOZuPSP* psp);
  void CheckReceiver(std::string& problems) const;

  TZOZuPixRecebedor fRecebedor;
  TZOZuPixDadosAutomacao fDadosAutomacao;
  TZOZuHttpProxy fProxy;
  std::string fArqLOG;
  LogFile fLogFile;
  TZOZuPSP* fPSP = nullptr;
  std::string fPSPClassName;
};

const char* AmbienteName(TZOZuPixCDAmbiente ambiente);

}  // namespace norvex
