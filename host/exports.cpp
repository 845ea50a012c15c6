// The seven functions the host calls. Each window-opening export writes the
// call state, creates its window, shows it modally, reads the results (TEF
// exports, only after an approval), then clears the window reference and
// destroys the window on every path. Nothing thrown inside reaches the host.
#include "norvex.h"

#include <exception>
#include <memory>
#include <string>
#include <utility>

#include "host/call_state.h"
#include "host/centavos.h"
#include "host/copy_out.h"
#include "host/host_log.h"
#include "host/host_window.h"
#include "host/query_relay.h"
#include "tef/client/tef_resp.h"

namespace norvex::host {
namespace {

// Every export returns this value when anything throws; it equals a declined or cancelled result,
// so the host cannot tell the two apart.
constexpr std::int32_t kFalha = 0;

// Clears the window reference, then destroys the window, whatever way the
// export leaves.
template <class Window>
class JanelaAberta {
 public:
  JanelaAberta(std::unique_ptr<Window> window, HostWindow*& reference)
      : window_(std::move(window)), reference_(reference) {
    // The reference is set as soon as the window is owned, so the window can find itself through
    // the call state while ShowModal runs.
    reference_ = window_.get();
  }
  ~JanelaAberta() {
    // The reference is cleared before the window is destroyed, so nothing reading the call state
    // during destruction sees a half-destroyed window.
    reference_ = nullptr;
    window_.reset();
  }
  JanelaAberta(const JanelaAberta&) = delete;
  JanelaAberta& operator=(const JanelaAberta&) = delete;
  Window& operator*() const { return *window_; }
  Window* operator->() const { return window_.get(); }

 private:
  std::unique_ptr<Window> window_;
  HostWindow*& reference_;
};

// Runs `body`, turning anything it throws into a log line and `falha`.
template <class Body>
std::int32_t Protegido(const char* exportName, std::int32_t falha, Body&& body) {
  // The body's result must convert to int32_t; RegistrarFalhaHost never throws, so a handler
  // cannot send a second exception to the host.
  try {
    return body();
  } catch (const std::exception& e) {
    RegistrarFalhaHost(exportName, e.what());
  } catch (...) {
    RegistrarFalhaHost(exportName, "falha desconhecida");
  }
  return falha;
}

// Every line, the last one included, ends in CR LF: {"A", "B"} gives "A\r\nB\r\n", and an empty
// list gives an empty string.
std::string LinhasComCRLF(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text.append(line).append("\r\n");
  return text;
}

// Returns 1 whenever the window opened and closed, whatever the operator did; if the factory
// throws, the reference is never set.
std::int32_t MostrarJanelaPix() {
  JanelaAberta janela(JanelasDoHost().CriarJanelaPix(), frmZOZuPixConfig);
  janela->ShowModal();
  return 1;
}

}  // namespace
}  // namespace norvex::host

using namespace norvex::host;

extern "C" {

NORVEX_API int32_t NORVEX_CALL get_pix(double valor, int32_t indicePSP, int32_t /*naoUsado*/,
                                       int32_t numeroVenda, const char* portaPinPad) {
  return Protegido("get_pix", kFalha, [&] {
    // All call state is written before the window exists because the Pix window reads it when
    // constructed; ResultadoDll starts false because that window only ever sets it to true.
    OpcaoDll = "venda";
    ParametroDll = TextoEntrada(portaPinPad);
    ValorDll = valor;
    IndicePSPDll = indicePSP;
    NumeroVendaDll = numeroVenda;
    ResultadoDll = false;
    MostrarJanelaPix();
    return ResultadoDll ? 1 : 0;
  });
}

NORVEX_API int32_t NORVEX_CALL config_pix(void) {
  return Protegido("config_pix", kFalha, [] {
    // Only the option is written; the other call-state values keep whatever an earlier call left.
    OpcaoDll = "config";
    return MostrarJanelaPix();
  });
}

NORVEX_API int32_t NORVEX_CALL api_funcional_send(const char* url, const char* autorizacao,
                                                  const char* consulta, char* resposta,
                                                  int32_t* tamanhoResposta) {
  return Protegido("api_funcional_send", kFalha, [&] {
    // EnviarConsultaFuncional catches its own failures and answers with empty text; Protegido
    // guards only the call itself.
    return EnviarConsultaFuncional(url, autorizacao, consulta, resposta, tamanhoResposta);
  });
}

NORVEX_API int32_t NORVEX_CALL tef_ccr_cdb(double valor, const char* formaPagamento,
                                           const char* parametro, char* comprovante1aVia,
                                           char* comprovante2aVia, char* nsu, char* rede,
                                           char* cnpjCredenciadora, int32_t* tamanho1aVia,
                                           int32_t* tamanho2aVia, int32_t* tamanhoNsu,
                                           int32_t* tamanhoRede, int32_t* tamanhoCnpj,
                                           int32_t* valorCentavos) {
  return Protegido("tef_ccr_cdb", kFalha, [&] {
    OpcaoDll = "venda";
    ParametroDll = TextoEntrada(parametro);
    FormaPagamentoDll = TextoEntrada(formaPagamento);
    ValorDll = valor;
    ResultadoDll = false;
    JanelaAberta janela(JanelasDoHost().CriarJanelaTef(), frmTefConfig);
    janela->ShowModal();
    // When the operation is not approved, every output buffer and length is left untouched and 0
    // is returned.
    if (!ResultadoDll) return 0;
    // The response is read while the window is still alive; JanelaAberta destroys the window only
    // when the lambda returns.
    const norvex::tef::TZOZuTEFResp& resposta = janela->UltimaRespostaTEF();
    // The amount comes from the response, not from valor: a ValorTotal of 19.90 gives 1990.
    if (valorCentavos) *valorCentavos = ReaisParaCentavos(resposta.ValorTotal);
    // A null buffer still gets its length reported; a null length pointer skips that output
    // entirely.
    CopiarTextoSaida(LinhasComCRLF(resposta.ImagemComprovante1aVia()), comprovante1aVia, tamanho1aVia);
    CopiarTextoSaida(LinhasComCRLF(resposta.ImagemComprovante2aVia()), comprovante2aVia, tamanho2aVia);
    CopiarTextoSaida(resposta.NSU, nsu, tamanhoNsu);
    CopiarTextoSaida(resposta.Rede, rede, tamanhoRede);
    CopiarTextoSaida(resposta.NFCeSAT().CNPJCredenciadora, cnpjCredenciadora, tamanhoCnpj);
    return 1;
  });
}

NORVEX_API int32_t NORVEX_CALL tef_ativar(const char* parametro) {
  return Protegido("tef_ativar", kFalha, [&] {
    OpcaoDll = "ativar";
    ParametroDll = TextoEntrada(parametro);
    ResultadoDll = false;
    JanelaAberta janela(JanelasDoHost().CriarJanelaTef(), frmTefConfig);
    janela->ShowModal();
    // Returns 1 once the window closes, whatever the outcome of the activation.
    return 1;
  });
}

NORVEX_API int32_t NORVEX_CALL tef_admin(const char** parametro, char** comprovante1aVia,
                                         char** comprovante2aVia, int32_t* tamanho1aVia,
                                         int32_t* tamanho2aVia) {
  return Protegido("tef_admin", kFalha, [&] {
    OpcaoDll = "admin";
    // The host passes pointers to its pointers; a null outer pointer reads as an empty parameter
    // here and as a null buffer below, where only the length is reported.
    ParametroDll = TextoEntrada(parametro ? *parametro : nullptr);
    ResultadoDll = false;
    JanelaAberta janela(JanelasDoHost().CriarJanelaTef(), frmTefConfig);
    janela->ShowModal();
    if (!ResultadoDll) return 0;
    const norvex::tef::TZOZuTEFResp& resposta = janela->UltimaRespostaTEF();
    CopiarTextoSaida(LinhasComCRLF(resposta.ImagemComprovante1aVia()),
                     comprovante1aVia ? *comprovante1aVia : nullptr, tamanho1aVia);
    CopiarTextoSaida(LinhasComCRLF(resposta.ImagemComprovante2aVia()),
                     comprovante2aVia ? *comprovante2aVia : nullptr, tamanho2aVia);
    return 1;
  });
}

NORVEX_API int32_t NORVEX_CALL tef_config(void) {
  return Protegido("tef_config", kFalha, [] {
    OpcaoDll = "config";
    ResultadoDll = false;
    JanelaAberta janela(JanelasDoHost().CriarJanelaTef(), frmTefConfig);
    janela->ShowModal();
    // Like tef_ativar, this returns 1 after the window closes; ResultadoDll is reset but never
    // read.
    return 1;
  });
}

}  // extern "C"
