/*
 * Emulates the provider's Pix payment endpoints on top of the sandbox store. Each payment created
 * here becomes a store charge whose txid it keeps, and reads, searches, cancellations and refunds
 * all go through that charge. Serve checks the bearer token, holds mutex_ for the whole call and
 * routes by path and method. Payment records, their refund lists and the saved answers for
 * repeated X-Idempotency-Key values live in the service. Shown maps the store's charge status and
 * the recorded refunds to the provider's status fields, with times written in the provider's zone.
 */
#include "sim/psp/mercadopago_service.h"

#include <algorithm>
#include <regex>

#include "platform/qrcode/bitmap.h"
#include "platform/qrcode/qr_code.h"
#include "platform/text/base64.h"

namespace norvex::sim {
namespace {

// Minutes west of UTC: 240 minutes is four hours.
constexpr int kZoneBias = 240;  // the provider writes its times at -04:00
constexpr char kPaymentsPath[] = "/v1/payments";
// The sandbox's merchant account, and where its bank transfer ids start.
constexpr std::int64_t kCollectorId = 100000001;
constexpr std::int64_t kBankTransferOffset = 7000000000;
constexpr char kPayerName[] = "PAGADOR DO SANDBOX";  // who pays every charge here

// Moves the UTC time back four hours and labels it with the 240-minute bias, so the local time
// written agrees with a -04:00 zone.
std::string ProviderTime(TDateTime utc) { return DateTimeToIso8601(IncSecond(utc, -kZoneBias * 60), kZoneBias, true); }

TDateTime NowUtc() { return LocalToUtc(Now()); }

// An ISO 8601 text as UTC; `fallback` when it cannot be read.
TDateTime UtcOf(const std::string& text, TDateTime fallback) {
  TDateTime value = 0;
  int bias = 0;
  if (!Iso8601ToDateTime(text, value, bias)) return fallback;
  // A text without a zone is taken as already UTC. Otherwise the bias, in minutes, is added back,
  // which reverses ProviderTime's shift.
  return bias == kNoZoneBias ? value : IncSecond(value, static_cast<std::int64_t>(bias) * 60);
}

// cause stays empty unless a nonzero code is given. It then holds one entry whose data joins the
// current UTC time and eight random characters.
void Error(httplib::Response& res, int status, const std::string& error, const std::string& message, int code = 0) {
  Json cause = Json::array();
  if (code != 0)
    cause.push_back({{"code", code},
                     {"description", message},
                     {"data", FormatDateTime("dd-mm-yyyy\"T\"hh:nn:ss\"UTC\"", NowUtc()) + ";" + RandomAlnum(8)}});
  SendJson(res, status, {{"message", message}, {"error", error}, {"status", status}, {"cause", cause}});
}

// The store keeps amounts as decimal text, while the provider's JSON uses numbers; std::stod
// throws on text that does not start with a number.
double Reais(const std::string& amount) { return std::stod(amount); }

std::string QrImage(const std::string& copyPaste) {
  return text::Base64Encode(EncodePng(QrCodeBitmap(copyPaste)));
}

Json RefundShown(std::int64_t id, std::int64_t paymentId, double amount, TDateTime createdUtc) {
  return {{"id", id},
          {"payment_id", paymentId},
          {"amount", amount},
          {"metadata", Json::object()},
          {"source", {{"id", "sandbox"}, {"name", "Loja do sandbox"}, {"type", "collector"}}},
          {"date_created", ProviderTime(createdUtc)},
          {"unique_sequence_number", nullptr},
          {"refund_mode", "standard"},
          {"adjustment_amount", 0},
          {"status", "approved"},
          {"reason", nullptr},
          {"labels", Json::array()},
          {"amount_refunded_to_payer", amount}};
}

}  // namespace

void MercadoPagoService::Serve(const ServiceRequest& call) {
  // Every route requires the configured access token, and the check runs before the lock is taken.
  if (BearerToken(call.req) != call.options.mercadoPagoAccessToken)
    return Error(call.res, 401, "unauthorized", "invalid access token");
  // regex_match needs the whole path to match, so /v1/payments/5/refunds does not fall under
  // kPayment.
  static const std::regex kPayment(R"(/v1/payments/(\d+))");
  static const std::regex kRefunds(R"(/v1/payments/(\d+)/refunds)");
  static const std::regex kRefund(R"(/v1/payments/(\d+)/refunds/(\d+))");
  const std::string& method = call.req.method;
  std::smatch m;
  // A single lock per call serializes all use of payments_, the id counters and the saved answers.
  std::lock_guard lock(mutex_);
  if (call.rest == kPaymentsPath && method == "POST") return Create(call);
  if (call.rest == "/v1/payments/search" && method == "GET") return Search(call);
  if (std::regex_match(call.rest, m, kPayment)) {
    const std::int64_t id = std::stoll(m[1]);
    if (method == "GET") return Read(call, id);
    // Any other method on a payment path falls through to the 404 below.
    if (method == "PUT") return Cancel(call, id);
  } else if (std::regex_match(call.rest, m, kRefunds) && method == "POST") {
    return Refund(call, std::stoll(m[1]));
  } else if (std::regex_match(call.rest, m, kRefund) && method == "GET") {
    return ReadRefund(call, std::stoll(m[1]), m[2]);
  }
  Error(call.res, 404, "not_found", "Resource " + method + " " + call.rest + " not found");
}

MercadoPagoService::Payment* MercadoPagoService::Find(std::int64_t id) {
  const auto it = payments_.find(id);
  return it == payments_.end() ? nullptr : &it->second;
}

void MercadoPagoService::Create(const ServiceRequest& call) {
  const std::string key = call.req.get_header_value("X-Idempotency-Key");
  if (!key.empty()) {
    // Saved answers are keyed by method, path and key, so the same key on another path is a
    // separate entry. Only successful creations are saved, so a retry of a failed request is
    // validated again.
    const auto saved = answersByKey_.find("POST " + call.rest + " " + key);
    if (saved != answersByKey_.end()) return SendJson(call.res, saved->second.status, saved->second.body);
  }
  const std::optional<Json> body = JsonObjectBody(call.req);
  if (!body) return Error(call.res, 400, "bad_request", "Invalid JSON body", 4020);
  const std::optional<std::string> amount = PixAmount(body->value("transaction_amount", Json()));
  if (!amount) return Error(call.res, 400, "bad_request", "Invalid transaction_amount", 4037);
  if (body->value("payment_method_id", std::string()) != "pix")
    return Error(call.res, 400, "bad_request", "Invalid payment_method_id", 4050);
  const Json payer = body->value("payer", Json::object());
  if (!payer.is_object() || payer.value("email", std::string()).empty())
    return Error(call.res, 400, "bad_request", "payer.email must be a valid email", 4050);
  Payment p;
  p.id = nextPayment_++;
  p.request = *body;
  p.createdUtc = NowUtc();
  // Without a date of expiration the charge keeps the store's default validity.
  std::int64_t seconds = 86400;
  // A given date must be readable and lie at least one second after creation. An unreadable date
  // comes back as the fallback 0 and is rejected.
  if (body->contains("date_of_expiration")) {
    const TDateTime expires = UtcOf(body->value("date_of_expiration", std::string()), 0);
    if (expires == 0) return Error(call.res, 400, "bad_request", "Invalid date_of_expiration", 4020);
    // This count becomes the charge's expiracao; for example, an expiry 30 minutes ahead gives
    // 1800.
    seconds = SecondsBetween(expires, p.createdUtc);
    if (expires <= p.createdUtc || seconds < 1)
      return Error(call.res, 400, "bad_request", "date_of_expiration must be in the future", 4020);
  }
  p.expiresUtc = IncSecond(p.createdUtc, seconds);
  // The store issues the txid. The payment keeps that txid and links its own numeric id to it
  // through AddAlias.
  const Json charge = call.store.PutCharge("cob", "", {{"calendario", {{"expiracao", seconds}}},
                                                       {"valor", {{"original", *amount}}}});
  p.txid = charge["txid"];
  call.store.AddAlias(std::to_string(p.id), p.txid);
  const Json shown = Shown(p, charge);
  payments_[p.id] = std::move(p);
  // The saved answer is the body shown at creation, so a replay returns the status as it was then.
  if (!key.empty()) answersByKey_["POST " + call.rest + " " + key] = {201, shown};
  SendJson(call.res, 201, shown);
}

void MercadoPagoService::Read(const ServiceRequest& call, std::int64_t id) {
  const Payment* p = Find(id);
  if (!p) return Error(call.res, 404, "not_found", "Payment not found", 2000);
  // Only single reads pass the configured pay-after settings to the store. Search, cancel and
  // refund consult the charge with empty rules.
  const PayRules rules{call.options.payAfterConsultations, call.options.payAfterSeconds};
  SendJson(call.res, 200, Shown(*p, call.store.ConsultCharge("cob", p->txid, std::nullopt, rules)));
}

void MercadoPagoService::Search(const ServiceRequest& call) {
  // A missing or unreadable begin_date or end_date becomes 0, which means that side is unbounded.
  const TDateTime begin = UtcOf(call.req.get_param_value("begin_date"), 0);
  const TDateTime end = call.req.has_param("end_date") ? UtcOf(call.req.get_param_value("end_date"), 0) : 0;
  const bool descending = call.req.get_param_value("criteria") == "desc";
  const int offset = call.req.has_param("offset") ? std::stoi(call.req.get_param_value("offset")) : 0;
  const int limit = call.req.has_param("limit") ? std::stoi(call.req.get_param_value("limit")) : 30;
  std::vector<const Payment*> found;
  for (const auto& [id, p] : payments_)
    if ((begin == 0 || p.createdUtc >= begin) && (end == 0 || p.createdUtc <= end)) found.push_back(&p);
  // criteria=desc is served by reversing the iteration order of payments_.
  if (descending) std::reverse(found.begin(), found.end());
  Json results = Json::array();
  // With offset 30 and limit 30, matches 30 to 59 are shown. paging.total counts every match, not
  // just this page.
  for (int i = std::max(offset, 0); i < static_cast<int>(found.size()) && i < offset + limit; ++i)
    results.push_back(Shown(*found[i], call.store.ConsultCharge("cob", found[i]->txid, std::nullopt, {})));
  SendJson(call.res, 200,
           {{"paging", {{"total", found.size()}, {"limit", limit}, {"offset", offset}}}, {"results", results}});
}

void MercadoPagoService::Cancel(const ServiceRequest& call, std::int64_t id) {
  const Payment* p = Find(id);
  if (!p) return Error(call.res, 404, "not_found", "Payment not found", 2000);
  const std::optional<Json> body = JsonObjectBody(call.req);
  if (!body || body->value("status", std::string()) != "cancelled")
    return Error(call.res, 400, "bad_request", "Only the status cancelled can be set on a pix payment", 4020);
  try {
    // The store signals a status it will not change by throwing ApiFailure, which is reported as
    // not cancellable.
    call.store.ReviseCharge("cob", p->txid, {{"status", "REMOVIDA_PELO_USUARIO_RECEBEDOR"}});
  } catch (const ApiFailure&) {
    return Error(call.res, 400, "bad_request", "Payment cannot be cancelled in its current status", 4030);
  }
  SendJson(call.res, 200, Shown(*p, call.store.ConsultCharge("cob", p->txid, std::nullopt, {})));
}

void MercadoPagoService::Refund(const ServiceRequest& call, std::int64_t id) {
  const std::string key = call.req.get_header_value("X-Idempotency-Key");
  // keyOf is built even without a key, but it is only used when a key is present.
  const std::string keyOf = "POST " + call.rest + " " + key;
  if (!key.empty()) {
    const auto saved = answersByKey_.find(keyOf);
    if (saved != answersByKey_.end()) return SendJson(call.res, saved->second.status, saved->second.body);
  }
  Payment* p = Find(id);
  if (!p) return Error(call.res, 404, "not_found", "Payment not found", 2000);
  const std::optional<Json> body = JsonObjectBody(call.req);
  if (!body) return Error(call.res, 400, "bad_request", "Invalid JSON body", 4020);
  const Json charge = call.store.ConsultCharge("cob", p->txid, std::nullopt, {});
  // Only a paid charge with a pix entry can be refunded, and the first entry is the one refunded.
  if (charge["status"] != "CONCLUIDA" || !charge.contains("pix"))
    return Error(call.res, 400, "bad_request", "Payment not approved, it cannot be refunded", 2063);
  const Json& pix = charge["pix"][0];
  // left is the paid amount minus earlier refunds: 10.00 paid with 4.00 refunded leaves 6.00,
  // which becomes the amount when the body gives none.
  double left = Reais(pix["valor"]);
  for (const Json& r : p->refunds) left -= r["amount"].get<double>();
  const std::optional<std::string> amount =
      body->contains("amount") ? PixAmount((*body)["amount"]) : PixAmount(Json(left));
  if (!amount) return Error(call.res, 400, "bad_request", "Invalid refund amount", 4020);
  const std::int64_t refundId = nextRefund_++;
  try {
    // The refund id prefixed with "MP" identifies this refund in the store. Any ApiFailure from
    // the store is reported as exceeding the amount left.
    call.store.Refund(pix["endToEndId"], "MP" + std::to_string(refundId), {{"valor", *amount}}, PayRules{});
  } catch (const ApiFailure&) {
    return Error(call.res, 400, "bad_request", "The refund amount exceeds the amount left to refund", 2085);
  }
  const Json refund = RefundShown(refundId, p->id, Reais(*amount), NowUtc());
  // The refund is recorded only after the store accepts it, so Shown's refunded total stays in
  // step with the store.
  p->refunds.push_back(refund);
  if (!key.empty()) answersByKey_[keyOf] = {201, refund};
  SendJson(call.res, 201, refund);
}

void MercadoPagoService::ReadRefund(const ServiceRequest& call, std::int64_t id, const std::string& refundId) {
  const Payment* p = Find(id);
  if (!p) return Error(call.res, 404, "not_found", "Payment not found", 2000);
  for (const Json& r : p->refunds)
    if (std::to_string(r["id"].get<std::int64_t>()) == refundId) return SendJson(call.res, 200, r);
  Error(call.res, 404, "not_found", "Refund not found", 2032);
}

Json MercadoPagoService::Shown(const Payment& p, const Json& charge) const {
  const std::string status = charge["status"];
  const double amount = Reais(charge["valor"]["original"]);
  double refunded = 0;
  for (const Json& r : p.refunds) refunded += r["amount"].get<double>();
  const bool paid = status == "CONCLUIDA";
  // Expiry is judged here from expiresUtc, even while the store still reports the charge as ATIVA.
  const bool expired = status == "ATIVA" && NowUtc() > p.expiresUtc;
  std::string shownStatus = "pending", detail = "pending_waiting_transfer";
  if (paid) {
    // Half a centavo of tolerance absorbs double rounding; 10.00 paid with refunds of 3.33 and
    // 6.67 counts as whole.
    const bool whole = refunded + 0.005 >= amount;
    // A partial refund keeps status approved, with status_detail partially_refunded.
    shownStatus = refunded > 0 && whole ? "refunded" : "approved";
    detail = refunded > 0 ? (whole ? "refunded" : "partially_refunded") : "accredited";
  } else if (expired) {
    shownStatus = "cancelled", detail = "expired";
  } else if (status != "ATIVA") {
    // Any other non-active store status, such as after a cancellation, reads as cancelled by the
    // collector.
    shownStatus = "cancelled", detail = "by_collector";
  }
  const Json sentPayer = p.request.value("payer", Json::object());
  Json payer = {{"id", nullptr}, {"email", sentPayer.value("email", Json())}, {"type", nullptr},
                {"first_name", sentPayer.value("first_name", Json())}, {"last_name", sentPayer.value("last_name", Json())},
                {"entity_type", nullptr}};
  // The identification is echoed as sent, or an empty object when the request had none.
  payer["identification"] = sentPayer.value("identification", Json::object());
  const std::string copyPaste = charge.value("pixCopiaECola", std::string());
  Json transactionData = {{"qr_code", copyPaste},
                          {"qr_code_base64", QrImage(copyPaste)},
                          {"ticket_url", "https://www.mercadopago.com.br/payments/" + std::to_string(p.id) + "/ticket"}};
  Json out = Json::object();
  out["id"] = p.id;
  out["date_created"] = ProviderTime(p.createdUtc);
  out["date_approved"] = nullptr;
  out["date_last_update"] = ProviderTime(p.createdUtc);
  out["date_of_expiration"] = ProviderTime(p.expiresUtc);
  out["status"] = shownStatus;
  out["status_detail"] = detail;
  out["currency_id"] = "BRL";
  out["description"] = p.request.value("description", Json());
  out["payment_method_id"] = "pix";
  out["payment_type_id"] = "bank_transfer";
  out["transaction_amount"] = amount;
  out["transaction_amount_refunded"] = refunded;
  out["installments"] = 1;
  out["payer"] = payer;
  // The approval time comes from the Pix horario and falls back to the creation time when horario
  // cannot be read.
  if (paid) {
    const Json& pix = charge["pix"][0];
    const TDateTime approved = UtcOf(pix.value("horario", std::string()), p.createdUtc);
    out["date_approved"] = ProviderTime(approved);
    out["date_last_update"] = ProviderTime(approved);
    out["collector_id"] = kCollectorId;
    // bank_transfer_id is derived from the payment id: payment 5 gives 7000000005.
    out["transaction_details"] = {{"bank_transfer_id", p.id + kBankTransferOffset},
                                  {"transaction_id", pix["endToEndId"]},
                                  {"total_paid_amount", amount}};
    transactionData["bank_info"] = {{"payer", {{"long_name", kPayerName}}}};
  }
  out["point_of_interaction"] = {{"type", "OPENPLATFORM"}, {"transaction_data", transactionData}};
  out["refunds"] = p.refunds;
  return out;
}

}  // namespace norvex::sim
