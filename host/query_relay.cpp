#include "host/query_relay.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

#include "host/copy_out.h"
#include "platform/http/content_type.h"
#include "platform/http/decompress.h"
#include "platform/http/http_client.h"
#include "platform/text/codepage.h"

namespace norvex::host {
namespace {

// PEM bundle to trust instead of the system's store (used by tests and
// private deployments).
constexpr const char* kCaFileVariable = "NORVEX_CA_FILE";

http::HttpRequest MontarPedido(const std::string& url, const std::string& autorizacao,
                               const std::string& consulta) {
  http::HttpRequest request;
  request.method = http::Method::Post;
  request.url = url;
  request.contentType = "application/json";
  // The query goes in verbatim: the caller passes text already valid inside a JSON string.
  request.body = text::Utf8ToAnsi("{\"query\": \"" + consulta + "\" }");
  if (!autorizacao.empty()) request.headers.Add("Authorization", text::Utf8ToAnsi(autorizacao));
  return request;
}

// The reply body as text: content encoding undone, then decoded with the
// declared charset (UTF-8 when none). nullopt when the encoding is damaged
// or the inflated body would pass `limite`. Takes the body over.
std::optional<std::string> LerCorpo(http::HttpResponse& response, std::size_t limite) {
  std::string bytes = std::move(response.body);
  const auto encoding = http::ParseContentEncoding(response.headers.Get("Content-Encoding").value_or(""));
  if (encoding && *encoding != http::ContentEncoding::Identity) {
    auto inflated = http::Inflate(bytes, *encoding, limite);
    if (!inflated) return std::nullopt;
    bytes = std::move(*inflated);
  }
  const std::string charset = http::CharsetFromContentType(response.headers.Get("Content-Type").value_or(""));
  return text::DecodeCharset(bytes, charset);
}

std::int32_t Enviar(const char* urlAnsi, const char* autorizacaoAnsi, const char* consultaAnsi,
                    char* resposta, std::int32_t* tamanhoResposta, const LimitesConsulta& limites) {
  const std::string url = TextoEntrada(urlAnsi);
  const std::string autorizacao = TextoEntrada(autorizacaoAnsi);
  const std::string consulta = TextoEntrada(consultaAnsi);

  http::HttpClient client;
  http::ClientSettings& settings = client.Settings();
  settings.connectTimeout = limites.conexao;
  settings.idleTimeout = limites.ociosidade;
  settings.totalTimeout = limites.total;
  settings.maxBodySize = limites.corpo;
  if (const char* caFile = std::getenv(kCaFileVariable)) settings.caFile = caFile;

  http::HttpResponse response = client.Send(MontarPedido(url, autorizacao, consulta));
  if (!response.ok) return 0;
  const std::optional<std::string> corpo = LerCorpo(response, limites.corpo);
  if (!corpo) return 0;
  CopiarTextoSaida(*corpo, resposta, tamanhoResposta);
  return 1;
}

}  // namespace

std::int32_t EnviarConsultaFuncional(const char* url, const char* autorizacao, const char* consulta,
                                     char* resposta, std::int32_t* tamanhoResposta,
                                     const LimitesConsulta& limites) {
  try {
    if (Enviar(url, autorizacao, consulta, resposta, tamanhoResposta, limites) == 1) return 1;
  } catch (...) {
    // Falls through to the failure answer below.
  }
  try {
    CopiarTextoSaida("", resposta, tamanhoResposta);
  } catch (...) {
  }
  return 0;
}

}  // namespace norvex::host
