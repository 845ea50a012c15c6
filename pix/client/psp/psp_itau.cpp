/*
 * Adapts the standard PSP client to this bank: production and sandbox base paths and token
 * endpoints, and a correlation header on every request. It adds a header and a query parameter
 * that apply only in the sandbox, and limits client-certificate use to production calls other than
 * the certificate request. It also builds a SHA-512 signing request from the configured private
 * key and receiver data. That request is sent either to obtain a first certificate, with a bearer
 * token set by hand, or to renew one, with the standard authentication. Both send paths share
 * URLCertificado and EnviarPedidoCertificado and return the answer body.
 */
#include "pix/client/psp/psp_itau.h"

#include <filesystem>

#include "pix/client/schemas/pix_text.h"
#include "platform/crypto/crypto_error.h"
#include "platform/crypto/guid.h"
#include "platform/crypto/keys.h"
#include "platform/crypto/signing_request.h"

namespace norvex {

TZOZuPSPItau::TZOZuPSPItau(std::string name) : TZOZuPSPPadrao(std::move(name), PixProvider::Itau) {}

std::string TZOZuPSPItau::ObterURLAmbiente(TZOZuPixCDAmbiente Ambiente) {
  if (Ambiente == TZOZuPixCDAmbiente::ambProducao) return Host("api-producao") + "/pix_recebimentos/v2";
  // Any environment other than production goes to the developer portal's sandbox path.
  return Host("devportal") + "/sandboxapi/pix_recebimentos_ext_v2/v2";
}

PedidoDeToken TZOZuPSPItau::DescreverPedidoDeToken() {
  PedidoDeToken p;
  // Client id and secret travel as form fields, and the refresh token from the answer is kept.
  p.url = EmProducao() ? Host("sts") + "/as/token.oauth2" : Host("devportal") + "/api/jwt";
  p.campos = {{"grant_type", "client_credentials"}, {"client_id", ClientID()}, {"client_secret", ClientSecret()}};
  p.guardarRefreshToken = true;
  return p;
}

void TZOZuPSPItau::ConfigurarHeaders(const std::string& Method, const std::string& AURL) {
  TZOZuPSPPadrao::ConfigurarHeaders(Method, AURL);
  std::string correlation = pixtext::Trim(xCorrelationID);
  // A blank or unset xCorrelationID gets a fresh GUID on each request, so the header is always
  // present.
  if (correlation.empty()) correlation = crypto::NewGuidText();
  Http().Headers.push_back("x-correlationID: " + correlation);
  // Sent only in the test environment, and only once a token exists.
  if (AmbienteAtual() == TZOZuPixCDAmbiente::ambTeste && !fpToken.empty())
    Http().Headers.push_back("x-sandbox-token: " + fpToken);
}

void TZOZuPSPItau::AjustarParametrosConsulta(const std::string& Method, const std::string& EndPoint) {
  TZOZuPSPPadrao::AjustarParametrosConsulta(Method, EndPoint);
  // Asks the sandbox to answer with a chosen status code; sent only when the setting is filled.
  if (!SandboxStatusCode.empty()) URLQueryParams().SetValues("status_code", SandboxStatusCode);
}

bool TZOZuPSPItau::DeveUsarCertificado(const std::string& Method, const std::string& AURL) {
  // The client certificate and key are used only in production, and never for URLs containing
  // /solicitacao, which is the first-certificate request built by URLCertificado. The base must
  // also agree.
  return TZOZuPSPPadrao::DeveUsarCertificado(Method, AURL) && EmProducao() &&
         AURL.find("/solicitacao") == std::string::npos;
}

bool TZOZuPSPItau::DeveUsarChavePrivada(const std::string& Method, const std::string& AURL) {
  return TZOZuPSPPadrao::DeveUsarChavePrivada(Method, AURL) && EmProducao() &&
         AURL.find("/solicitacao") == std::string::npos;
}

std::string TZOZuPSPItau::GerarCertificadoCSR() {
  VerificarPixCDAtribuido();
  crypto::PrivateKey key;
  try {
    // Key sources are tried in order: an existing key file, then the inline key, then the
    // QuandoNecessitarCredenciais callback, whose answer is read as a container. The PFX password
    // serves all three. A file path that does not exist falls through to the next source.
    if (!ArquivoChavePrivada().empty() && std::filesystem::exists(ArquivoChavePrivada())) {
      key = crypto::LoadPrivateKeyFile(ArquivoChavePrivada(), SenhaPFX());
    } else if (!ChavePrivada().empty()) {
      key = crypto::LoadPrivateKey(ChavePrivada(), SenhaPFX());
    } else if (QuandoNecessitarCredenciais) {
      std::string resposta;
      QuandoNecessitarCredenciais(TZOZuOpenSSLCredential::crePrivKey, resposta);
      if (!pixtext::TrimView(resposta).empty()) key = crypto::LoadContainer(resposta, SenhaPFX()).key;
    }
  } catch (const crypto::CryptoError& e) {
    RegistrarEDisparar(EZOZuPSPException(e.what()));
  }
  if (!key.IsSet()) RegistrarEDisparar(EZOZuPSPException("Propriedade ChavePrivada não atribuida"));

  TZOZuPixCD& cd = *ZOZuPixCD();
  const std::pair<std::string, const char*> required[] = {
      {pixtext::Trim(ClientID()), "ClientID"},
      {pixtext::Trim(cd.Recebedor().Nome()), "ZOZuPixCD.Recebedor.Nome"},
      {pixtext::Trim(cd.Recebedor().Cidade()), "ZOZuPixCD.Recebedor.Cidade"},
      {pixtext::Trim(cd.Recebedor().UF()), "ZOZuPixCD.Recebedor.UF"},
      {pixtext::Trim(cd.DadosAutomacao().NomeAplicacao), "ZOZuPixCD.DadosAutomacao.NomeAplicacao"}};
  // Each field is trimmed before the check, so a value made only of spaces counts as missing.
  for (const auto& [value, name] : required)
    if (value.empty()) RegistrarEDisparar(EZOZuPSPException(std::string("Propriedade ") + name + " não atribuida"));

  crypto::SubjectName subject;
  // CN is the client id, O the receiver's name, OU the application name, L the city and ST the
  // state; the country is fixed.
  subject.commonName = required[0].first;
  subject.organization = required[1].first;
  subject.organizationalUnit = required[4].first;
  subject.locality = required[2].first;
  subject.state = required[3].first;
  subject.country = "BR";
  return crypto::CreateSigningRequest(key, subject, crypto::Digest::Sha512);
}

std::string TZOZuPSPItau::URLCertificado(std::string_view operacao) {
  if (EmProducao()) return Host("sts") + "/seguranca/v1/certificado/" + std::string(operacao);
  // The sandbox endpoint runs VerificarAutenticacao first; the production branch returns without
  // it.
  VerificarAutenticacao();
  return Host("devportal") + "/sandboxapi/seguranca/v1/certificado/" + std::string(operacao);
}

std::string TZOZuPSPItau::EnviarPedidoCertificado(const std::string& url, const std::string& csr) {
  Http().Document = csr;
  Http().MimeType = "text/plain";
  // The answer may carry the client secret: kept out of the log.
  MarcarRequisicaoDeToken();
  int code = 0;
  std::string resposta;
  TransmitirHttp("POST", url, code, resposta);
  // Anything but 200 is reported with the full URL.
  if (code != 200) RegistrarEDisparar(EZOZuPixHttpException(MensagemErroHttp(code, "POST", url)));
  return resposta;
}

std::string TZOZuPSPItau::SolicitarCertificado(const std::string& TokenTemporario) {
  VerificarPixCDAtribuido();
  // The URL is built first, so in the sandbox VerificarAutenticacao runs before LimparHTTP clears
  // the HTTP state below.
  const std::string url = URLCertificado("solicitacao");
  const std::string csr = GerarCertificadoCSR();
  LimparHTTP();
  std::string token = pixtext::Trim(TokenTemporario);
  // An empty temporary token falls back to the current access token; with neither, no
  // Authorization header is sent.
  if (token.empty()) token = fpToken;
  // Inserted at the front of the freshly cleared header list.
  if (!token.empty()) Http().Headers.insert(Http().Headers.begin(), "Authorization:Bearer " + token);
  return EnviarPedidoCertificado(url, csr);
}

std::string TZOZuPSPItau::RenovarCertificado() {
  VerificarPixCDAtribuido();
  const std::string url = URLCertificado("renovacao");
  const std::string csr = GerarCertificadoCSR();
  LimparHTTP();
  PrepararHTTP();
  // Renewal uses the standard authentication for the /renovacao path instead of a hand-made bearer
  // header.
  ConfigurarAutenticacao("POST", "/renovacao");
  return EnviarPedidoCertificado(url, csr);
}

}  // namespace norvex
