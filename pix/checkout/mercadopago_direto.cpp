/*
 * Talks to Mercado Pago's payments API: CorpoPagamentoPix writes the JSON for a new Pix payment,
 * CriarPagamentoPix posts it and keeps the id and QR code, ConsultarPagamentoPix reads a payment's
 * status into Portuguese names, and CancelarPagamentoPix asks for cancellation. Every request goes
 * through Enviar, which builds a fresh client and sends the access token as a bearer header. Each
 * function keeps apart a failed exchange (`ok` false), an answered error status and an unreadable
 * answer. Creation reports all three as false, the query throws for the first and third, and
 * cancellation returns false with `erro`.
 */
#include "pix/checkout/mercadopago_direto.h"

#include <stdexcept>
#include <utility>

#include "pix/client/core/query_params.h"
#include "pix/client/psp/provider_hosts.h"
#include "pix/client/schemas/pix_helpers.h"
#include "platform/http/http_client.h"
#include "platform/json/json.h"

namespace norvex::mercadopago {
namespace {

constexpr char kUserAgent[] =
    "Mozilla/5.0 (Windows NT 10.0; WOW64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/61.0.3163.100 "
    "Safari/537.36";
constexpr int kValidadeSegundos = 600;

http::HttpResponse Enviar(http::Method method, const std::string& path, std::string body,
                          const std::string& accessToken, const Conexao& conexao) {
  http::HttpClient client;
  // Each request gets its own client limited to TLS 1.2, so no settings or connection carry over
  // between calls.
  client.Settings().tls12Only = true;
  client.Settings().caFile = conexao.caFile;
  http::HttpRequest request;
  request.method = method;
  request.url = conexao.baseUrl + path;
  // A fixed browser User-Agent and a JSON Accept header go on every request, the GET and the PUT
  // included.
  request.headers.Add("User-Agent", kUserAgent);
  request.headers.Add("Accept", "application/json, text/javascript, */*; q=0.01");
  request.headers.Add("Authorization", "Bearer " + accessToken);
  request.contentType = "application/json; charset=utf-8";
  request.body = std::move(body);
  return client.Send(request);
}

bool StatusDeErro(const http::HttpResponse& response) {
  // Only an exchange that was answered can be an error status; a failed one (`ok` false) is
  // handled by each caller on its own. For example, 201 gives false, while 302 and 404 give true.
  return response.ok && (response.statusCode < 200 || response.statusCode > 299);
}

// "Erro 401: " CR LF + the answer for the statuses the provider documents;
// the reason phrase for any other.
std::string TextoDeErro(const http::HttpResponse& response) {
  const int status = response.statusCode;
  std::string title;
  // For a 401 with reason "Unauthorized" this writes "Erro 401: " CR LF + body. A 500 with
  // "Internal Server Error" uses that phrase, and a 500 with no reason phrase falls back to "Erro
  // 500".
  if (status == 400 || status == 401 || status == 403 || status == 404 || response.reasonPhrase.empty())
    title = "Erro " + std::to_string(status);
  else
    title = response.reasonPhrase;
  return title + ": \r\n" + response.body;
}

// Any value other than 0 or 1 gives an empty type, which is still written into "identification".
std::string TipoDocumento(std::uint8_t tipo) {
  switch (tipo) {
    case 0: return "CPF";
    case 1: return "CNPJ";
    default: return {};
  }
}

}  // namespace

Conexao ConexaoPadrao() { return {ProviderHost(PixProvider::MercadoPago, "api"), {}}; }

std::string CorpoPagamentoPix(const std::string& descricao, const std::string& email, const std::string& nome,
                              double valor, TDateTime criacao, const std::string& sobrenome,
                              std::uint8_t tipoDocumento, const std::string& documento) {
  // For a creation time of 10:00:00 local, the expiry is 10:10:00. The UTC offset is taken at the
  // expiry instant, not at the creation time.
  const TDateTime validade = IncSecond(criacao, kValidadeSegundos);
  json::Document doc;
  json::ObjectRef root = doc.Root();
  root.AddString("date_of_expiration", DateTimeToIso8601(validade, LocalBiasMinutes(validade), true));
  root.AddString("description", descricao);
  json::ObjectRef payer = root.ObjectAt("payer");
  payer.AddString("email", email);
  payer.AddString("first_name", nome);
  json::ObjectRef identification = payer.ObjectAt("identification");
  identification.AddString("number", documento);
  identification.AddString("type", TipoDocumento(tipoDocumento));
  payer.AddString("last_name", sobrenome);
  root.AddString("payment_method_id", "pix");
  try {
    // Centavos, by the rule every Pix amount follows: the host's double to
    // Currency (nearest, ties to even), then two places (ValorPixComoTexto).
    // The raw double would send 0.1 + 0.2 as 0.30000000000000004.
    root.AddNumberText("transaction_amount", ValorPixComoTexto(Currency::FromDouble(valor)));
  } catch (const std::out_of_range&) {
    // An amount the conversion rejects makes the whole body empty rather than a partial document.
    return {};
  }
  return doc.Dump();
}

bool CriarPagamentoPix(const std::string& descricao, const std::string& email, const std::string& nome, double valor,
                       TDateTime criacao, const std::string& sobrenome, std::uint8_t tipoDocumento,
                       const std::string& documento, const std::string& accessToken, PagamentoPixCriado& criado,
                       const Conexao& conexao) {
  // Reset first, so no id or QR text from an earlier call survives a false result.
  criado = {};
  const http::HttpResponse response =
      Enviar(http::Method::Post, "/v1/payments",
             CorpoPagamentoPix(descricao, email, nome, valor, criacao, sobrenome, tipoDocumento, documento),
             accessToken, conexao);
  // A failed exchange gives false with `erro` empty, which is how the caller tells it from a
  // refusal by the provider.
  if (!response.ok) return false;
  if (StatusDeErro(response)) {
    criado.erro = TextoDeErro(response);
    return false;
  }
  try {
    const json::Document answer = json::Document::Parse(response.body);
    const json::ObjectView root = answer.Root();
    const json::ObjectView data = root.GetObject("point_of_interaction").GetObject("transaction_data");
    // The answer needs all three members; without any of them the result is false with `erro`
    // empty, the same as a failed exchange.
    if (!root.Contains("id") || !data.Contains("qr_code") || !data.Contains("qr_code_base64")) return false;
    criado.id = root.GetString("id");
    criado.qrCode = data.GetString("qr_code");
    criado.qrCodeBase64 = data.GetString("qr_code_base64");
    return true;
  } catch (const json::JsonError&) {
    // A body that is not JSON is also reported as false with no error text.
    return false;
  }
}

void ConsultarPagamentoPix(const std::string& id, const std::string& accessToken, PagamentoPixConsultado& consulta,
                           const Conexao& conexao) {
  consulta = {};
  const http::HttpResponse response = Enviar(http::Method::Get, "/v1/payments/" + EncodeURLElement(id), {}, accessToken, conexao);
  // Unlike creation, a failed exchange throws here, so the poller sees an exception rather than an
  // empty status.
  if (!response.ok) throw EConsultaMercadoPago("Falha na consulta ao Mercado Pago: " + response.error);
  // An error status does not throw: `erro` is filled and `status` stays empty.
  if (StatusDeErro(response)) {
    consulta.erro = TextoDeErro(response);
    return;
  }
  json::Document answer;
  try {
    answer = json::Document::Parse(response.body);
  } catch (const json::JsonError& e) {
    throw EConsultaMercadoPago(std::string("Resposta inválida do Mercado Pago: ") + e.what());
  }
  // std::as_const selects the const Root(), giving the read-only ObjectView the getters below use.
  const json::ObjectView root = std::as_const(answer).Root();
  if (!root.Contains("status") || !root.Contains("status_detail"))
    throw EConsultaMercadoPago("Resposta do Mercado Pago sem status");
  consulta.statusDetail = root.GetString("status_detail");
  const std::string status = root.GetString("status");
  // "approved" becomes "PAGO" and also reads the approval details. "pending" and "cancelled" are
  // translated, and any other status, such as "rejected", is kept as the provider sent it.
  if (status == "approved") {
    consulta.status = "PAGO";
    consulta.dateApproved = root.GetString("date_approved");
    consulta.collectorId = root.GetString("collector_id");
    consulta.transactionAmount = root.GetString("transaction_amount");
    const json::ObjectView details = root.GetObject("transaction_details");
    consulta.bankTransferId = details.GetString("bank_transfer_id");
    consulta.transactionId = details.GetString("transaction_id");
    consulta.payerLongName = root.GetObject("point_of_interaction")
                                 .GetObject("transaction_data")
                                 .GetObject("bank_info")
                                 .GetObject("payer")
                                 .GetString("long_name");
  } else if (status == "pending") {
    consulta.status = "PENDENTE";
  } else if (status == "cancelled") {
    consulta.status = "CANCELADO";
  } else {
    consulta.status = status;
  }
}

bool CancelarPagamentoPix(const std::string& id, const std::string& accessToken, std::string& erro,
                          const Conexao& conexao) {
  erro.clear();
  // The id is URL-encoded, so reserved characters in it stay inside the path segment.
  const http::HttpResponse response = Enviar(http::Method::Put, "/v1/payments/" + EncodeURLElement(id),
                                             R"({"status":"cancelled"})", accessToken, conexao);
  if (!response.ok) {
    erro = "Falha ao cancelar no Mercado Pago: " + response.error;
    return false;
  }
  if (StatusDeErro(response)) {
    erro = TextoDeErro(response);
    return false;
  }
  return true;
}

}  // namespace norvex::mercadopago
