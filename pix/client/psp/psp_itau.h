#pragma once
// Itaú: correlation and sandbox headers, and the client-certificate requests
// (signing request, first certificate, renewal).
#include <functional>

#include "pix/client/psp/standard_psp.h"

namespace norvex {

enum class TZOZuOpenSSLCredential { crePubKey, crePrivKey, crePFX, creCertX09 };
using TZOZuQuandoNecessitarCredencial =
    std::function<void(TZOZuOpenSSLCredential TipoCredencial, std::string& Resposta)>;

class TZOZuPSPItau : public TZOZuPSPPadrao {
 public:
  explicit TZOZuPSPItau(std::string name = "ZOZuPSPItau");
  std::string ClassName() const override { return "TZOZuPSPItau"; }

  TZOZuQuandoNecessitarCredencial QuandoNecessitarCredenciais;
  std::string xCorrelationID;
  std::string SandboxStatusCode;

  std::string ObterURLAmbiente(TZOZuPixCDAmbiente Ambiente) override;
  void ConfigurarHeaders(const std::string& Method, const std::string& AURL) override;
  void AjustarParametrosConsulta(const std::string& Method, const std::string& EndPoint) override;
  bool DeveUsarCertificado(const std::string& Method, const std::string& AURL) override;
  bool DeveUsarChavePrivada(const std::string& Method, const std::string& AURL) override;

  // A SHA-512 signing request (PEM) for the client certificate.
  std::string GerarCertificadoCSR();
  // Sends the request; the answer is the signed certificate.
  std::string SolicitarCertificado(const std::string& TokenTemporario);
  std::string RenovarCertificado();

 protected:
  PedidoDeToken DescreverPedidoDeToken() override;

 private:
  std::string URLCertificado(std::string_view operacao);
  std::string EnviarPedidoCertificado(const std::string& url, const std::string& csr);
};

}  // namespace norvex
