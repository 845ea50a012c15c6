/*
 * Builds the per-provider settings for the standard-API adapters: each class picks the API base
 * URL for an environment and describes its OAuth token request as a `PedidoDeToken` that the base
 * `Autenticar` carries out. Some adapters also install hooks at construction that rewrite a
 * request before it is sent (POST "/cob" becomes PUT "/cob/<txid>") or fix a result code and body
 * after it returns. Others add query parameters, headers or certificate choices in the overrides
 * the base calls for each request. Any state they use (sandbox tokens, status codes, root
 * certificate) lives in public fields that `Clear` resets.
 */
#include "pix/client/psp/standard_adapters.h"

#include <cstdio>

#include "pix/client/schemas/pix_text.h"
#include "platform/text/text_ops.h"
#include "platform/time/datetime.h"

namespace norvex {
namespace {

using Corpo = PedidoDeToken::Corpo;
using Credenciais = PedidoDeToken::Credenciais;

const std::pair<std::string, std::string> kGrantType{"grant_type", "client_credentials"};

// "2024-01-02T03:04:05.678-03:00" -> "2024-01-02T03:04:05Z": the fields at
// their positions, no fraction, no zone change. Other texts stay.
std::string SemFracaoComZ(const std::string& value) {
  // These stay uninitialized unless `sscanf` fills all six, and the check below returns early in
  // that case.
  int y, mo, d, h, mi, s;
  // The length test rejects anything shorter than the 19 characters of "yyyy-mm-ddThh:nn:ss"
  // before parsing; the widths cap each field, so a longer tail (fraction, zone) is ignored.
  if (value.size() < 19 || std::sscanf(value.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d", &y, &mo, &d, &h, &mi, &s) != 6)
    return value;
  TDateTime date = 0, time = 0;
  // Out-of-range parts such as month 13 or hour 25 fail encoding, and the text is returned
  // unchanged instead of being reformatted.
  if (!TryEncodeDate(y, mo, d, date) || !TryEncodeTime(h, mi, s, 0, time)) return value;
  // The quoted pieces are literal separators in the format, so the result has a fixed "Z" suffix
  // and no fraction.
  return FormatDateTime("yyyy\"-\"mm\"-\"dd\"T\"hh\":\"nn\":\"ss\"Z\"", date + time);
}

}  // namespace

// ---- Santander -------------------------------------------------------------

TZOZuPSPSantander::TZOZuPSPSantander(std::string name) : TZOZuPSPPadrao(std::move(name), PixProvider::Santander) {
  // The request hook runs before each endpoint call: POST "/cob" turns into PUT with a fresh txid,
  // and a PATCH on "/cob" or "/cobv" has "/api/v1" in its URL swapped for "/api/v2".
  fpQuandoAcessarEndPoint = [](const std::string& endPoint, std::string& url, std::string& method) {
    PostCobViraPut(endPoint, url, method);
    // The method is compared after upper-casing, but the endpoint must match "/cob" or "/cobv"
    // exactly, in lower case.
    if (Upper(method) == "PATCH" && (endPoint == "/cob" || endPoint == "/cobv")) text::ReplaceAll(url, "/api/v1", "/api/v2");
  };
}

// Returns the API base per environment; the test environment, and any value the switch does not
// list, falls through to the sandbox host with an extra "/sandbox" path.
std::string TZOZuPSPSantander::ObterURLAmbiente(TZOZuPixCDAmbiente Ambiente) {
  switch (Ambiente) {
    case TZOZuPixCDAmbiente::ambProducao:
      return Host("producao") + "/api/v1";
    case TZOZuPixCDAmbiente::ambPreProducao:
      return Host("pre-producao") + "/api/v1";
    case TZOZuPixCDAmbiente::ambTeste:
      break;
  }
  return Host("sandbox") + "/api/v1/sandbox";
}

// Credentials keep the default `NoCorpo` mode, so client_id and client_secret travel as form
// fields while grant_type goes in the URL query.
PedidoDeToken TZOZuPSPSantander::DescreverPedidoDeToken() {
  PedidoDeToken p;
  switch (AmbienteAtual()) {
    case TZOZuPixCDAmbiente::ambProducao:
      p.url = Host("producao") + "/oauth/token";
      break;
    case TZOZuPixCDAmbiente::ambPreProducao:
      p.url = Host("pre-producao") + "/oauth/token";
      break;
    case TZOZuPixCDAmbiente::ambTeste:
      p.url = Host("sandbox") + "/sandbox/oauth/token";
      break;
  }
  // Appended after the switch, so every environment's token URL carries the grant type in its
  // query.
  p.url += "?grant_type=client_credentials";
  p.campos = {{"client_id", ClientID()}, {"client_secret", ClientSecret()}};
  return p;
}

// Runs inside `Autenticar` after the answer parses but before the token is stored, so a mismatch
// leaves no token and no authenticated state.
void TZOZuPSPSantander::ConferirRespostaToken(json::ObjectView resposta) {
  if (pixtext::Trim(resposta.GetString("client_id")) != ClientID())
    throw EZOZuPixHttpException("Cliente_Id diferente do Informado");
}

// Only a GET on "/pix" with query parameters is changed: the "inicio" and "fim" values lose their
// fraction and get a "Z" suffix, e.g. "2024-01-02T03:04:05.678-03:00" becomes
// "2024-01-02T03:04:05Z".
void TZOZuPSPSantander::AjustarParametrosConsulta(const std::string& Method, const std::string& EndPoint) {
  TZOZuPSPPadrao::AjustarParametrosConsulta(Method, EndPoint);
  TZOZuQueryParams& q = URLQueryParams();
  if (Upper(Method) != "GET" || EndPoint != "/pix" || q.Empty()) return;
  for (const char* name : {"inicio", "fim"}) {
    const std::string value = q.Values(name);
    // Empty values are skipped, so an unset period bound is not added as an empty parameter.
    if (!value.empty()) q.SetValues(name, SemFracaoComZ(value));
  }
}

// The PFX is used only when the base would use it and the environment is production; sandbox and
// pre-production always go without it.
bool TZOZuPSPSantander::DeveUsarPFX(const std::string& Method, const std::string& AURL) {
  return TZOZuPSPPadrao::DeveUsarPFX(Method, AURL) && EmProducao();
}

// ---- Sicredi ---------------------------------------------------------------

TZOZuPSPSicredi::TZOZuPSPSicredi(std::string name) : TZOZuPSPPadrao(std::move(name), PixProvider::Sicredi) {
  // A 200 answer to PUT "/pix" is reported as 201.
  InstalarRegrasDeCodigo({{"PUT", "/pix", 200, 201}});
}

std::string TZOZuPSPSicredi::ObterURLAmbiente(TZOZuPixCDAmbiente Ambiente) {
  // Every environment other than production uses the "homologacao" host.
  return Host(Ambiente == TZOZuPixCDAmbiente::ambProducao ? "producao" : "homologacao") + "/api/v2";
}

PedidoDeToken TZOZuPSPSicredi::DescreverPedidoDeToken() {
  PedidoDeToken p;
  p.url = Host(EmProducao() ? "producao" : "homologacao") + "/oauth/token";
  p.campos = {kGrantType, {"scope", EscoposComoTexto()}};
  // Sends client id and secret in an "Authorization: Basic" header rather than in the form.
  p.credenciais = Credenciais::Header;
  // Any refresh token from an earlier session is dropped each time a new token is requested.
  fpRefreshToken.clear();
  return p;
}

void TZOZuPSPSicredi::AjustarParametrosConsulta(const std::string& Method, const std::string& EndPoint) {
  TZOZuPSPPadrao::AjustarParametrosConsulta(Method, EndPoint);
  // Added whenever it is set, whatever the environment, after the base has built the query.
  if (!SandboxStatusCode.empty()) URLQueryParams().SetValues("status_code", SandboxStatusCode);
}

void TZOZuPSPSicredi::Clear() {
  TZOZuPSPPadrao::Clear();
  SandboxStatusCode.clear();
  QuandoNecessitarCredenciais = nullptr;
}

// ---- Sicoob ----------------------------------------------------------------

TZOZuPSPSicoob::TZOZuPSPSicoob(std::string name) : TZOZuPSPPadrao(std::move(name), PixProvider::Sicoob) {
  // The rules run first, then the extra hook: a 200 from PUT "/pix" becomes 201, and a 201 from
  // POST "/cob" or PUT "/cobv" has each "brcode" in its raw body text renamed to "pixCopiaECola"
  // before parsing.
  InstalarRegrasDeCodigo({{"PUT", "/pix", 200, 201}},
                         [](const std::string& endPoint, const std::string&, const std::string& method, int& code,
                            std::string& resposta) {
                           const std::string m = Upper(method);
                           if (code == 201 && ((m == "POST" && endPoint == "/cob") || (m == "PUT" && endPoint == "/cobv")))
                             text::ReplaceAll(resposta, "brcode", "pixCopiaECola");
                         });
}

std::string TZOZuPSPSicoob::ObterURLAmbiente(TZOZuPixCDAmbiente Ambiente) {
  // Production uses the "api-producao" host; every other environment goes to the sandbox host with
  // a longer path.
  if (Ambiente == TZOZuPixCDAmbiente::ambProducao) return Host("api-producao") + "/pix/api/v2";
  return Host("sandbox") + "/sicoob/sandbox/pix/api/v2";
}

PedidoDeToken TZOZuPSPSicoob::DescreverPedidoDeToken() {
  PedidoDeToken p;
  p.url = Host("auth") + "/auth/realms/cooperado/protocol/openid-connect/token";
  // Only client_id is sent in the form, with no client_secret, under the default `NoCorpo`
  // credential mode.
  p.campos = {kGrantType, {"client_id", ClientID()}, {"scope", EscoposComoTexto()}};
  return p;
}

// In production the base token request runs; elsewhere no HTTP call is made and the manually
// supplied sandbox token is used.
void TZOZuPSPSicoob::Autenticar() {
  if (EmProducao()) {
    TZOZuPSPPadrao::Autenticar();
    return;
  }
  // A token that is empty or only whitespace is rejected through `RegistrarEDisparar`.
  if (pixtext::TrimView(TokenSandbox).empty())
    RegistrarEDisparar(EZOZuPixHttpException("Access Token para o ambiente Sandbox não foi informado!"));
  fpToken = TokenSandbox;
  // A sandbox token counts as valid for 86400 seconds (24 hours) from now.
  fpValidadeToken = IncSecond(Now(), 86400);
  fpAutenticado = true;
}

void TZOZuPSPSicoob::ConfigurarHeaders(const std::string& Method, const std::string& AURL) {
  TZOZuPSPPadrao::ConfigurarHeaders(Method, AURL);
  const std::string id = ClientID();
  // Appended after the base headers, and only when a client id is configured.
  if (!id.empty()) Http().Headers.push_back("client_id: " + id);
}

void TZOZuPSPSicoob::AjustarParametrosConsulta(const std::string& Method, const std::string& EndPoint) {
  TZOZuPSPPadrao::AjustarParametrosConsulta(Method, EndPoint);
  if (!SandboxStatusCode.empty()) URLQueryParams().SetValues("status_code", SandboxStatusCode);
}

void TZOZuPSPSicoob::Clear() {
  TZOZuPSPPadrao::Clear();
  SandboxStatusCode.clear();
  QuandoNecessitarCredenciais = nullptr;
}

// ---- PagSeguro -------------------------------------------------------------

TZOZuPSPPagSeguro::TZOZuPSPPagSeguro(std::string name) : TZOZuPSPPadrao(std::move(name), PixProvider::PagSeguro) {
  // Only the POST "/cob" to PUT "/cob/<txid>" rewrite is installed, with no result-code rules.
  fpQuandoAcessarEndPoint = [](const std::string& endPoint, std::string& url, std::string& method) {
    PostCobViraPut(endPoint, url, method);
  };
}

std::string TZOZuPSPPagSeguro::ObterURLAmbiente(TZOZuPixCDAmbiente Ambiente) {
  return Host(Ambiente == TZOZuPixCDAmbiente::ambProducao ? "secure-producao" : "secure-sandbox") +
         "/instant-payments";
}

// The token request has a JSON body, sends credentials as the HTTP client's user and password,
// keeps the refresh token from the answer and switches the client to HTTP 1.1.
PedidoDeToken TZOZuPSPPagSeguro::DescreverPedidoDeToken() {
  PedidoDeToken p;
  p.url = Host(EmProducao() ? "secure-producao" : "secure-sandbox") + "/pix/oauth2";
  p.corpo = Corpo::Json;
  p.campos = {kGrantType, {"scope", EscoposComoTexto()}};
  p.credenciais = Credenciais::Cliente;
  p.guardarRefreshToken = true;
  p.protocolo11 = true;
  return p;
}

// Replaces the base authorization: the "/pay" endpoint uses `TokenPay` and all others use the
// stored token; the header goes first in the list, and none is added when the chosen token is
// empty.
void TZOZuPSPPagSeguro::ConfigurarAutenticacao(const std::string& Method, const std::string& EndPoint) {
  RegistrarLog("ConfigurarAutenticacao( " + Method + ", " + EndPoint + " )", 3);
  const std::string& token = EndPoint == "/pay" ? TokenPay : fpToken;
  if (!token.empty()) Http().Headers.insert(Http().Headers.begin(), "Authorization:Bearer " + token);
}

void TZOZuPSPPagSeguro::ConfigurarHeaders(const std::string& Method, const std::string& AURL) {
  TZOZuPSPPadrao::ConfigurarHeaders(Method, AURL);
  // For URLs without "secure", the client certificate and key fields are emptied after the base
  // has set them, so those requests go without them.
  if (AURL.find("secure") != std::string::npos) return;
  TZOZuHttpSend& http = Http();
  http.CertificateFile.clear();
  http.Certificate.clear();
  http.PrivateKeyFile.clear();
  http.PrivateKey.clear();
}

// Trims the txid and requires both it and `TokenPay`, then POSTs a JSON body with status "PAID" to
// the payment-sandbox host. Only a 200 answer returns true; any other code is raised as an HTTP
// error.
bool TZOZuPSPPagSeguro::SimularPagamentoPIX(const std::string& aTxID) {
  const std::string txid = pixtext::Trim(aTxID);
  if (txid.empty()) RegistrarEDisparar(EZOZuPSPException("Parâmetros txID inválido ou não informado"));
  if (TokenPay.empty()) RegistrarEDisparar(EZOZuPSPException("Token para simular pagamento não informado"));
  json::Document body;
  body.Root().AddString("status", "PAID");
  body.Root().AddString("tx_id", aTxID);
  // Cleared before the body and headers are set, so nothing from an earlier request is carried
  // into this one.
  LimparHTTP();
  Http().Document = body.Dump();
  Http().Protocol = "1.1";
  Http().MimeType = "application/json";
  // Passing "/pay" makes the authorization header use `TokenPay` instead of the OAuth token.
  ConfigurarAutenticacao("POST", "/pay");
  const std::string url = Host("sandbox-pagamento") + "/pix/pay/" + txid;
  int code = 0;
  std::string resposta;
  TransmitirHttp("POST", url, code, resposta);
  if (code != 200) RegistrarEDisparar(EZOZuPixHttpException(MensagemErroHttp(code, "POST", url)));
  return true;
}

// ---- GerenciaNet, Bradesco, Inter, Ailos, Cielo -----------------------------

TZOZuPSPGerenciaNet::TZOZuPSPGerenciaNet(std::string name)
    : TZOZuPSPPadrao(std::move(name), PixProvider::GerenciaNet) {}

std::string TZOZuPSPGerenciaNet::ObterURLAmbiente(TZOZuPixCDAmbiente Ambiente) {
  // Production and every other environment share the "/v2" path and differ only in host.
  return Host(Ambiente == TZOZuPixCDAmbiente::ambProducao ? "producao" : "homologacao") + "/v2";
}

PedidoDeToken TZOZuPSPGerenciaNet::DescreverPedidoDeToken() {
  PedidoDeToken p;
  p.url = Host(EmProducao() ? "producao" : "homologacao") + "/oauth/token";
  p.corpo = Corpo::Json;
  // Only grant_type goes in the JSON body; client id and secret travel as the HTTP client's user
  // and password.
  p.campos = {kGrantType};
  p.credenciais = Credenciais::Cliente;
  p.protocolo11 = true;
  return p;
}

TZOZuPSPBradesco::TZOZuPSPBradesco(std::string name) : TZOZuPSPPadrao(std::move(name), PixProvider::Bradesco) {
  // A 200 answer to PUT "/cobv" is reported as 201.
  InstalarRegrasDeCodigo({{"PUT", "/cobv", 200, 201}});
}

std::string TZOZuPSPBradesco::ObterURLAmbiente(TZOZuPixCDAmbiente Ambiente) {
  return Host(Ambiente == TZOZuPixCDAmbiente::ambProducao ? "producao" : "homologacao") + "/v2";
}

PedidoDeToken TZOZuPSPBradesco::DescreverPedidoDeToken() {
  PedidoDeToken p;
  p.url = Host(EmProducao() ? "producao" : "homologacao") + "/oauth/token";
  // A form body with only grant_type, and credentials through the HTTP client, unlike the JSON
  // body used by the adapter above.
  p.campos = {kGrantType};
  p.credenciais = Credenciais::Cliente;
  p.protocolo11 = true;
  return p;
}

TZOZuPSPInter::TZOZuPSPInter(std::string name) : TZOZuPSPPadrao(std::move(name), PixProvider::Inter) {}

std::string TZOZuPSPInter::ObterURLAmbiente(TZOZuPixCDAmbiente Ambiente) {
  return Host(Ambiente == TZOZuPixCDAmbiente::ambProducao ? "producao" : "homologacao") + "/pix/v2";
}

PedidoDeToken TZOZuPSPInter::DescreverPedidoDeToken() {
  PedidoDeToken p;
  p.url = Host(EmProducao() ? "producao" : "homologacao") + "/oauth/v2/token";
  // Everything, including the client secret and scopes, goes in the form body under the default
  // `NoCorpo` credential mode.
  p.campos = {kGrantType, {"client_id", ClientID()}, {"client_secret", ClientSecret()}, {"scope", EscoposComoTexto()}};
  return p;
}

TZOZuPSPAilos::TZOZuPSPAilos(std::string name) : TZOZuPSPPadrao(std::move(name), PixProvider::Ailos) {
  // Both a 200 from PUT "/pix" and a 200 from POST "/cob" are reported as 201.
  InstalarRegrasDeCodigo({{"PUT", "/pix", 200, 201}, {"POST", "/cob", 200, 201}});
}

std::string TZOZuPSPAilos::ObterURLAmbiente(TZOZuPixCDAmbiente Ambiente) {
  if (Ambiente == TZOZuPixCDAmbiente::ambProducao) return Host("producao") + "/ailos/pix-cobranca/api/v1";
  return Host("homologacao") + "/qa/ailos/pix-cobranca/api/v1";
}

PedidoDeToken TZOZuPSPAilos::DescreverPedidoDeToken() {
  PedidoDeToken p;
  // The token URL sits under the environment's API base, e.g. production gives Host("producao") +
  // "/ailos/pix-cobranca/api/v1/client/connect/token".
  p.url = ObterURLAmbiente(AmbienteAtual()) + "/client/connect/token";
  // No grant_type field is sent; the root certificate text in `RootCrt` goes along as the "cacert"
  // form field.
  p.campos = {{"client_id", ClientID()}, {"client_secret", ClientSecret()}, {"scope", EscoposComoTexto()},
              {"cacert", RootCrt}};
  return p;
}

void TZOZuPSPAilos::Clear() {
  TZOZuPSPPadrao::Clear();
  RootCrt.clear();
}

TZOZuPSPCielo::TZOZuPSPCielo(std::string name) : TZOZuPSPPadrao(std::move(name), PixProvider::Cielo) {}

std::string TZOZuPSPCielo::ObterURLAmbiente(TZOZuPixCDAmbiente Ambiente) {
  // Production calls go to the "mtls-producao" host, while the sandbox shares the "api" host used
  // for tokens.
  if (Ambiente == TZOZuPixCDAmbiente::ambProducao) return Host("mtls-producao") + "/cielo-pix/v1";
  return Host("api") + "/sandbox/cielo-pix/v1";
}

PedidoDeToken TZOZuPSPCielo::DescreverPedidoDeToken() {
  PedidoDeToken p;
  // Tokens always come from the "api" host, with a "/sandbox" prefix outside production.
  p.url = Host("api") + (EmProducao() ? "/v2/oauth/access-token" : "/sandbox/v2/oauth/access-token");
  p.corpo = Corpo::Json;
  p.campos = {kGrantType, {"scope", EscoposComoTexto()}};
  p.credenciais = Credenciais::Cliente;
  // The base rejects any other code, so a 200 from this token endpoint counts as a failure.
  p.codigoEsperado = 201;
  return p;
}

}  // namespace norvex
