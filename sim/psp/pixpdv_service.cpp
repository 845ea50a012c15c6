/*
 * Serves the PixPDV QR API from the shared sandbox store. Serve strips the API base and checks the
 * Basic credentials; for a POST it also checks the Json-Hash signature and parses the body. It
 * then dispatches on method and operation while holding the mutex. Each QR is a "cob" charge in
 * the store whose txid is the qrcodeId, paired with a Qr record in qrs_ that holds its amount,
 * local expiry and refund state. Status, refund and balance read the charge back through
 * ConsultCharge and combine its status with that record.
 */
#include "sim/psp/pixpdv_service.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/crypto/hmac.h"
#include "platform/qrcode/bitmap.h"
#include "platform/qrcode/qr_code.h"
#include "platform/text/base64.h"
#include "platform/text/text_ops.h"

namespace norvex::sim {
namespace {

constexpr char kMerchantName[] = "LOJA DO SANDBOX LTDA";
constexpr char kMerchantTradeName[] = "Loja do Sandbox";

// Expiries are kept in UTC, so the clock is converted the same way.
TDateTime NowUtc() { return LocalToUtc(Now()); }

void Error(httplib::Response& res, int status, const std::string& description) {
  SendJson(res, status, {{"error", {{"code", status}, {"description", description}}}});
}

bool BasicMatches(const httplib::Request& req, const SandboxOptions& o) {
  const std::string value = req.get_header_value("Authorization");
  // The header must be longer than "Basic " and start with it in any case; the decoded rest must
  // equal "cnpj:token" exactly.
  if (value.size() <= 6 || !text::SameTextIgnoringCase(value.substr(0, 6), "Basic ")) return false;
  return text::Base64Decode(value.substr(6)) == o.pixPdvCnpj + ":" + o.pixPdvToken;
}

// The API's path without its base, or "" when the path has no base.
std::string Operation(const std::string& rest) {
  // A path equal to a base alone gives "", which Serve answers as an unknown route;
  // "/api/v1/qrstatus" gives "/qrstatus".
  for (const std::string_view base : {std::string_view("/api-h/v1"), std::string_view("/api/v1")})
    if (std::string_view(rest).substr(0, base.size()) == base && rest.size() > base.size())
      return rest.substr(base.size());
  return {};
}

}  // namespace

void PixPdvService::Serve(const ServiceRequest& call) {
  const std::string operation = Operation(call.rest);
  if (operation.empty()) return Error(call.res, 404, "Rota desconhecida");
  // Credentials are checked before the signature, so a wrong credential answers 401 whatever the
  // body.
  if (!BasicMatches(call.req, call.options)) return Error(call.res, 401, "CNPJ ou token inválido");
  const std::string& method = call.req.method;
  std::optional<Json> body;
  if (method == "POST") {
    // The header is compared as exact text with the computed digest, before the body is parsed.
    if (call.req.get_header_value("Json-Hash") != crypto::HmacSha256Hex(call.options.clientSecret, call.req.body))
      return Error(call.res, 401, "Json-Hash não confere com o corpo");
    body = JsonObjectBody(call.req);
    if (!body) return Error(call.res, 400, "Corpo JSON inválido");
  }
  // Taken only after the request is validated; all reads and writes of qrs_ below happen under it.
  std::lock_guard lock(mutex_);
  // Called only in POST branches, where body has been set.
  const auto qrcodeId = [&] { return body->value("qrcodeId", std::string()); };
  if (method == "POST" && operation == "/statustoken") {
    if (body->value("cnpj", std::string()) != call.options.pixPdvCnpj) return Error(call.res, 400, "CNPJ inválido");
    return SendJson(call.res, 200,
                    {{"data", {{"cnpj", call.options.pixPdvCnpj}, {"nome", kMerchantName}, {"fantasia", kMerchantTradeName}}}});
  }
  if (method == "POST" && operation == "/qrdinamico") return Create(call, *body);
  if (method == "POST" && operation == "/qrrefund") return Refund(call, qrcodeId());
  if (method == "POST" && operation == "/qrsimulateapproved") return Simulate(call, qrcodeId());
  if (method == "GET" && operation == "/qrstatus") return Status(call, call.req.get_param_value("qrcodeid"));
  if (method == "GET" && operation == "/saldo") return Balance(call);
  Error(call.res, 404, "Rota desconhecida: " + method + " " + operation);
}

void PixPdvService::Create(const ServiceRequest& call, const Json& body) {
  // A missing or unusable valor is refused before anything is created.
  const std::optional<std::string> amount = PixAmount(body.value("valor", Json()));
  if (!amount) return Error(call.res, 400, "valor deve ser positivo");
  const Json minutes = body.value("minutos", Json());
  if (!minutes.is_null() && (!minutes.is_number_integer() || minutes.get<long long>() <= 0))
    return Error(call.res, 400, "minutos deve ser um inteiro positivo");
  // Without minutos the QR lasts one day; minutos 30 gives 1800 seconds, used for both the
  // charge's expiration and the local expiry.
  const long long seconds = minutes.is_null() ? 86400 : minutes.get<long long>() * 60;
  Json request = {{"calendario", {{"expiracao", seconds}}}, {"valor", {{"original", *amount}}}};
  if (body.contains("mensagem")) request["solicitacaoPagador"] = body["mensagem"];
  // With an empty txid the store supplies one, which becomes the qrcodeId.
  const Json charge = call.store.PutCharge("cob", "", request);
  const std::string id = charge["txid"];
  qrs_[id] = {*amount, IncSecond(NowUtc(), seconds), false, {}};
  const std::string copyPaste = charge.value("pixCopiaECola", std::string());
  Json data = {{"qrcodeId", id}, {"qrcode", copyPaste}, {"url", charge.value("location", std::string())}};
  // The image is produced only when imagem is true: a QR bitmap of the copy-paste text, encoded as
  // PNG, then base64.
  if (body.value("imagem", false)) data["qrcodeBase64"] = text::Base64Encode(EncodePng(QrCodeBitmap(copyPaste)));
  SendJson(call.res, 200, {{"data", data}});
}

// CONCLUIDA maps to APPROVED or REFUNDED by the local flag; ATIVA maps to EXPIRED once past the
// local expiry, else CREATED; any other store status maps to CANCELED.
std::string PixPdvService::StatusOf(const Qr& qr, const Json& charge) const {
  const std::string status = charge["status"];
  if (status == "CONCLUIDA") return qr.refunded ? "REFUNDED" : "APPROVED";
  if (status == "ATIVA") return NowUtc() > qr.expiresUtc ? "EXPIRED" : "CREATED";
  return "CANCELED";
}

void PixPdvService::Status(const ServiceRequest& call, const std::string& id) {
  const auto it = qrs_.find(id);
  if (it == qrs_.end()) return Error(call.res, 404, "QR Code não encontrado");
  // Only this read passes the configured payment rules; Refund and Balance consult the charge with
  // default rules.
  const PayRules rules{call.options.payAfterConsultations, call.options.payAfterSeconds};
  const Json charge = call.store.ConsultCharge("cob", id, std::nullopt, rules);
  Json data = {{"status", StatusOf(it->second, charge)}};
  // Payer details come from the first Pix of a concluded charge; valor is the stored amount text
  // converted to a number.
  if (charge["status"] == "CONCLUIDA" && charge.contains("pix")) {
    const Json& pix = charge["pix"][0];
    data["endToEndId"] = pix["endToEndId"];
    data["identificadorId"] = id;
    data["sender"] = {{"nome", "PAGADOR DO SANDBOX"},
                      {"cpf_cnpj", "12345678909"},
                      {"data", pix["horario"]},
                      {"valor", std::stod(it->second.amount)}};
  }
  SendJson(call.res, 200, {{"data", data}});
}

void PixPdvService::Refund(const ServiceRequest& call, const std::string& id) {
  const auto it = qrs_.find(id);
  if (it == qrs_.end()) return Error(call.res, 404, "QR Code não encontrado");
  const Json charge = call.store.ConsultCharge("cob", id, std::nullopt, {});
  // A refund needs a concluded charge and is allowed once per QR.
  if (charge["status"] != "CONCLUIDA" || it->second.refunded)
    return Error(call.res, 400, "QR Code não está pago ou já foi devolvido");
  // The refund id is generated and stored before the store call; refunded is set only after
  // store.Refund returns.
  it->second.refundId = RandomAlnum(20);
  // Refunds the full QR amount against the end-to-end id of the charge's first Pix.
  call.store.Refund(charge["pix"][0]["endToEndId"], it->second.refundId, {{"valor", it->second.amount}}, PayRules{});
  it->second.refunded = true;
  SendJson(call.res, 200, {{"data", {{"refundId", it->second.refundId}}}});
}

void PixPdvService::Simulate(const ServiceRequest& call, const std::string& id) {
  if (!qrs_.count(id)) return Error(call.res, 404, "QR Code não encontrado");
  // The store decides whether the charge can be paid; a false result answers 400.
  if (!call.store.PayCharge(id)) return Error(call.res, 400, "QR Code não está aguardando pagamento");
  SendJson(call.res, 200, {{"data", Json::object()}});
}

void PixPdvService::Balance(const ServiceRequest& call) {
  long long cents = 0;
  for (const auto& [id, qr] : qrs_) {
    const Json charge = call.store.ConsultCharge("cob", id, std::nullopt, {});
    // Summed in whole cents, each amount rounded on its own: "10.50" adds 1050.
    if (charge["status"] == "CONCLUIDA" && !qr.refunded) cents += std::llround(std::stod(qr.amount) * 100);
  }
  const double total = static_cast<double>(cents) / 100.0;
  // Nothing is held back, so the available amount equals the total.
  SendJson(call.res, 200, {{"data", {{"total", total}, {"disponivel", total}, {"bloqueado", 0}}}});
}

}  // namespace norvex::sim
