/*
 * Runs the shared OAuth2 client-credentials flow for the standard adapters. `Autenticar` asks the
 * adapter for a `PedidoDeToken`, builds a JSON or form body and the credentials from it, posts it
 * and checks the result code. It then lets the adapter inspect the answer and stores the token,
 * its expiry and optionally a refresh token. `InstalarRegrasDeCodigo` and `PostCobViraPut` are
 * helpers adapters use in their constructors to rewrite result codes and requests.
 */
#include "pix/client/psp/standard_psp.h"

#include "pix/client/schemas/pix_helpers.h"
#include "pix/client/schemas/pix_text.h"
#include "platform/text/base64.h"
#include "platform/time/datetime.h"

namespace norvex {
namespace {
// Lifetime used when the answer has no positive "expires_in".
constexpr std::int64_t kValidadePadraoTokenSegundos = 300;
}  // namespace

TZOZuPSPPadrao::TZOZuPSPPadrao(std::string name, PixProvider provider)
    : TZOZuPSPCertificate(std::move(name)), fProvider(provider) {}

TZOZuPixCDAmbiente TZOZuPSPPadrao::AmbienteAtual() const {
  // Without an attached `ZOZuPixCD` the adapter behaves as if in the test environment.
  return ZOZuPixCD() ? ZOZuPixCD()->Ambiente : TZOZuPixCDAmbiente::ambTeste;
}

bool TZOZuPSPPadrao::EmProducao() const { return AmbienteAtual() == TZOZuPixCDAmbiente::ambProducao; }

std::string TZOZuPSPPadrao::Upper(const std::string& text) { return pixtext::UpperAscii(text); }

void TZOZuPSPPadrao::Autenticar() {
  RegistrarLog("Autenticar", 3);
  // Clears the HTTP client before the request is described and filled, so headers or a body left
  // from an earlier call are not sent with the token request.
  LimparHTTP();
  PedidoDeToken pedido = DescreverPedidoDeToken();
  MarcarRequisicaoDeToken();

  TZOZuHttpSend& http = Http();
  if (pedido.corpo == PedidoDeToken::Corpo::Json) {
    json::Document doc;
    for (const auto& [name, value] : pedido.campos) doc.Root().AddString(name, value);
    http.Document = doc.Dump();
    http.MimeType = "application/json";
  } else {
    TZOZuQueryParams form;
    // Each pair becomes a "name=value" entry, and `AsURL` joins them into the form body.
    for (const auto& [name, value] : pedido.campos) form.Add(name + "=" + value);
    http.Document = form.AsURL();
    http.MimeType = "application/x-www-form-urlencoded";
  }
  if (pedido.credenciais == PedidoDeToken::Credenciais::Header) {
    // Encodes "id:secret" in Base64 for a Basic header; `Cliente` mode hands the same pair to the
    // HTTP client, and `NoCorpo` adds nothing here.
    http.Headers.push_back("Authorization: Basic " + text::Base64Encode(ClientID() + ":" + ClientSecret()));
  } else if (pedido.credenciais == PedidoDeToken::Credenciais::Cliente) {
    http.UserName = ClientID();
    http.Password = ClientSecret();
  }
  if (pedido.protocolo11) http.Protocol = "1.1";

  int code = 0;
  std::string resposta;
  TransmitirHttp("POST", pedido.url, code, resposta);
  // The code must equal the expected one exactly, so an adapter expecting 201 rejects a 200.
  if (code != pedido.codigoEsperado)
    RegistrarEDisparar(EZOZuPixHttpException(MensagemErroHttp(code, "POST", pedido.url)));

  json::Document answer;
  try {
    answer = json::Document::Parse(resposta);
  } catch (const json::JsonError&) {
    RegistrarEDisparar(EZOZuPixHttpException("Erro de Autenticação"));
  }
  const json::ObjectView root = answer.Root().View();
  ConferirRespostaToken(root);
  fpToken = root.GetString("access_token");
  std::int64_t expiresIn = 0;
  try {
    // A missing or non-integer "expires_in" counts as 0 and then takes the 300-second default.
    expiresIn = root.GetInt64("expires_in");
  } catch (const json::JsonError&) {
    expiresIn = 0;
  }
  // An answer without a usable life: assume the shortest PSPs give, so the
  // token is asked for again in time (a 401 still renews it sooner).
  if (expiresIn <= 0) expiresIn = kValidadePadraoTokenSegundos;
  if (pedido.guardarRefreshToken) fpRefreshToken = root.GetString("refresh_token");
  // Checked after the refresh token is read but before expiry and the authenticated flag are set,
  // so a blank token leaves the previous state flags untouched.
  if (pixtext::TrimView(fpToken).empty()) RegistrarEDisparar(EZOZuPixHttpException("Erro de Autenticação"));
  // E.g. "expires_in": 3600 makes the token valid until one hour from now.
  fpValidadeToken = IncSecond(Now(), expiresIn);
  fpAutenticado = true;
}

void TZOZuPSPPadrao::InstalarRegrasDeCodigo(std::vector<RegraDeCodigo> regras,
                                            TZOZuQuandoReceberRespostaEndPoint extra) {
  fRegras = std::move(regras);
  // The hook captures `this` and reads `fRegras` at call time; a later call to this method
  // replaces both the rules and the hook.
  fpQuandoReceberRespostaEndPoint = [this, extra](const std::string& endPoint, const std::string& url,
                                                  const std::string& method, int& code, std::string& resposta) {
    const std::string m = Upper(method);
    for (const auto& r : fRegras) {
      // The first rule whose upper-case method, exact endpoint and original code all match
      // rewrites the code; the rest are not tried, and the extra hook then sees the rewritten
      // code.
      if (m == r.metodo && endPoint == r.endpoint && code == r.de) {
        code = r.para;
        break;
      }
    }
    if (extra) extra(endPoint, url, method, code, resposta);
  };
}

// E.g. POST on "/cob" (in any case) with url ".../cob" becomes PUT on ".../cob/<new txid>"; other
// endpoints, "/cobv" included, and other methods pass through unchanged.
void TZOZuPSPPadrao::PostCobViraPut(const std::string& endPoint, std::string& url, std::string& method) {
  if (pixtext::UpperAscii(endPoint) != "/COB" || Upper(method) != "POST") return;
  method = "PUT";
  url += "/" + NovoTxIdAleatorio();
}

}  // namespace norvex
