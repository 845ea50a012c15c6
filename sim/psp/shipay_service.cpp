/*
 * Serves the Shipay order routes on top of the shared sandbox store, where each order a merchant
 * posts becomes an immediate charge ("cob"). The order itself keeps only its request, its UTC
 * times and the sum refunded so far. Serve routes each request under one lock on mutex_, which
 * guards orders_, orderIds_ and refreshTokens_. Every route except the two token routes needs a
 * bearer token issued by the store. Reads, cancels, refunds and lists consult the charge again
 * each time and derive the order's status from the charge's status and the refunded sum, so a
 * payment made in the store, also by the order id registered as an alias, shows here at once.
 */
#include "sim/psp/shipay_service.h"

#include <algorithm>

#include "platform/qrcode/bitmap.h"
#include "platform/qrcode/qr_code.h"
#include "platform/text/base64.h"

namespace norvex::sim {
namespace {

// The current wall-clock time, converted from local time to UTC; every timestamp of an order is
// kept in UTC.
TDateTime NowUtc() { return LocalToUtc(Now()); }
// Formats as ISO 8601 with milliseconds and a literal Z, which is the shape of every date sent
// back.
std::string UtcText(TDateTime utc) { return FormatDateTime("yyyy-mm-dd\"T\"hh:nn:ss.zzz\"Z\"", utc); }

// Parses ISO 8601 text to UTC, shifting it by the zone bias in minutes when the text carries one;
// text without a zone is taken as UTC already. Unparsable text gives 0, which List treats as
// absent.
TDateTime UtcOf(const std::string& text) {
  TDateTime value = 0;
  int bias = 0;
  if (!Iso8601ToDateTime(text, value, bias)) return 0;
  return bias == kNoZoneBias ? value : IncSecond(value, static_cast<std::int64_t>(bias) * 60);
}

// Every error body repeats the HTTP status as its code.
void Error(httplib::Response& res, int code, const std::string& message) {
  SendJson(res, code, {{"code", code}, {"message", message}});
}

// substr clamps to the text's length, so a text shorter than the prefix simply compares unequal.
bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// What is wrong with an order, or "" when nothing is.
std::string OrderFault(const Json& order) {
  // The checks run in this order and the first failure is the message returned, so an order
  // missing several fields reports only the earliest one.
  if (order.value("order_ref", std::string()).empty()) return "order_ref é obrigatório";
  if (!PixAmount(order.value("total", Json()))) return "total deve ser um valor positivo";
  if (order.value("wallet", std::string()).empty()) return "wallet é obrigatória";
  // An empty wallet and a wallet other than "pix" get different messages; only "pix" passes.
  if (order.value("wallet", std::string()) != "pix") return "carteira não habilitada para esta conta";
  const Json buyer = order.value("buyer", Json());
  if (!buyer.is_object() || !buyer.contains("name")) return "buyer.name é obrigatório";
  const Json items = order.value("items", Json());
  if (!items.is_array() || items.empty()) return "items deve ter ao menos um item";
  for (const Json& item : items) {
    // Each item needs item_title and unit_price present and a numeric quantity above zero; the
    // value of the price is not checked here.
    if (!item.is_object() || !item.contains("item_title") || !item.contains("unit_price") ||
        !item.value("quantity", Json()).is_number() || item.value("quantity", Json()).get<double>() <= 0)
      return "cada item precisa de item_title, quantity e unit_price";
  }
  return {};
}

}  // namespace

void ShipayService::Serve(const ServiceRequest& call) {
  const std::string& method = call.req.method;
  // The lock is held for the whole request, store calls included, so two requests never interleave
  // their updates of orders or refresh tokens.
  std::lock_guard lock(mutex_);
  if (call.rest == "/pdvauth" && method == "POST") return Authenticate(call);
  if (call.rest == "/refresh-token" && method == "POST") return Refresh(call);
  // The token routes above are reached without a bearer token; every route below needs one that
  // the store issued for "shipay" and still holds as valid.
  if (!call.store.TokenValid("shipay", BearerToken(call.req)))
    return Error(call.res, 401, "Token de acesso ausente, inválido ou expirado");
  if (call.rest == "/v1/wallets" && method == "GET")
    return SendJson(call.res, 200,
                    Json::array({{{"Active", true},
                                  {"friendly_name", "Pix"},
                                  {"logo", ""},
                                  {"minimum_payment", 0.01},
                                  {"pix_dict_key", ""},
                                  {"pix_psp", "PSP Sandbox"},
                                  {"wallet", "pix"},
                                  {"wallet_setting_id", "sandbox-pix"},
                                  {"wallet_setting_name", "Pix do sandbox"}}}));
  if ((call.rest == "/order" || call.rest == "/orderv") && method == "POST") return Create(call, call.rest == "/orderv");
  if (call.rest == "/orders/list" && method == "GET") return List(call);
  // "/order/" is not a prefix of "/orderv/x" because the seventh character differs, so each path
  // matches at most one prefix.
  for (const std::string_view prefix : {std::string_view("/order/"), std::string_view("/orderv/")}) {
    if (!StartsWith(call.rest, prefix)) continue;
    std::string id = call.rest.substr(prefix.size());
    // A trailing "/refund" is split off: "/order/abc/refund" gives id "abc" with refund set. A
    // method not handled below falls through to the 404 at the end.
    const bool refund = id.size() > 7 && id.compare(id.size() - 7, 7, "/refund") == 0;
    if (refund) id.resize(id.size() - 7);
    Order* order = Find(id);
    if (!order) return Error(call.res, 404, "Pedido não encontrado");
    if (refund && method == "DELETE") {
      const std::optional<Json> body = JsonObjectBody(call.req);
      // A missing or non-object body and an invalid amount both end in the same 400.
      const std::optional<std::string> amount = body ? PixAmount(body->value("amount", Json())) : std::nullopt;
      if (!amount) return Error(call.res, 400, "amount deve ser um valor positivo");
      return RefundOrder(call, *order, amount);
    }
    if (!refund && method == "GET") return Read(call, *order);
    if (!refund && method == "DELETE") return Cancel(call, *order);
  }
  Error(call.res, 404, "Recurso não encontrado: " + method + " " + call.rest);
}

void ShipayService::Authenticate(const ServiceRequest& call) {
  const std::optional<Json> body = JsonObjectBody(call.req);
  if (!body) return Error(call.res, 400, "Corpo JSON inválido");
  if (body->value("access_key", std::string()) != call.options.shipayAccessKey ||
      body->value("secret_key", std::string()) != call.options.clientSecret ||
      body->value("client_id", std::string()) != call.options.clientId)
    return Error(call.res, 401, "Credenciais inválidas");
  IssuePair(call);
}

void ShipayService::Refresh(const ServiceRequest& call) {
  // The refresh token comes from the bearer header and is erased before the new pair is issued, so
  // a second use of it fails.
  const auto it = refreshTokens_.find(BearerToken(call.req));
  if (it == refreshTokens_.end()) return Error(call.res, 401, "Refresh token inválido");
  refreshTokens_.erase(it);
  IssuePair(call);
}

void ShipayService::IssuePair(const ServiceRequest& call) {
  // Only the refresh token is kept here; the access token lives in the store, with its expiry
  // taken from tokenSeconds.
  const std::string refresh = RandomAlnum(40);
  refreshTokens_.insert(refresh);
  SendJson(call.res, 200,
           {{"access_token", call.store.IssueToken("shipay", call.options.tokenSeconds)}, {"refresh_token", refresh}});
}

// The pointer stays valid while the lock is held, because std::map never moves its elements when
// others are inserted.
ShipayService::Order* ShipayService::Find(const std::string& id) {
  const auto it = orders_.find(id);
  return it == orders_.end() ? nullptr : &it->second;
}

void ShipayService::Create(const ServiceRequest& call, bool dueDateRoute) {
  const std::optional<Json> body = JsonObjectBody(call.req);
  if (!body) return Error(call.res, 400, "Corpo JSON inválido");
  if (const std::string fault = OrderFault(*body); !fault.empty()) return Error(call.res, 400, fault);
  const Json expiration = body->value("expiration", Json());
  // "/orderv" demands a positive integer expiration; "/order" uses one when it is given and
  // otherwise falls back to 3600 seconds below.
  if (dueDateRoute && (!expiration.is_number_integer() || expiration.get<long long>() <= 0))
    return Error(call.res, 400, "expiration é obrigatório neste pedido");
  Order o;
  o.id = RandomUuid();
  o.request = *body;
  o.dueDateRoute = dueDateRoute;
  o.createdUtc = o.updatedUtc = NowUtc();
  const long long seconds = expiration.is_number_integer() && expiration.get<long long>() > 0
                                ? expiration.get<long long>() : 3600;
  o.expiresUtc = IncSecond(o.createdUtc, seconds);
  // Both routes create an immediate charge whose expiracao equals the order's validity. OrderFault
  // has already vetted the total, so PixAmount yields a value here.
  Json charge = {{"calendario", {{"expiracao", seconds}}}, {"valor", {{"original", *PixAmount((*body)["total"])}}}};
  const std::string key = body->value("pix_dict_key", std::string());
  if (!key.empty()) charge["chave"] = key;
  // An empty txid makes the store draw one, and the order keeps it to reach its charge later.
  const Json created = call.store.PutCharge("cob", "", charge);
  o.txid = created["txid"];
  // The order id is registered as an alias of the txid both with and without its hyphens, so the
  // operator can pay the charge by either form.
  call.store.AddAlias(o.id, o.txid);
  std::string plain = o.id;
  plain.erase(std::remove(plain.begin(), plain.end(), '-'), plain.end());
  call.store.AddAlias(plain, o.txid);
  // The QR image is a base64 PNG rendering of the same copy-and-paste text that goes out in
  // qr_code_text.
  const std::string copyPaste = created.value("pixCopiaECola", std::string());
  Json answer = {{"order_id", o.id},
                 {"status", "pending"},
                 {"expiration_date", UtcText(o.expiresUtc)},
                 {"pix_psp", "PSP Sandbox"},
                 {"qr_code", text::Base64Encode(EncodePng(QrCodeBitmap(copyPaste)))},
                 {"qr_code_text", copyPaste},
                 {"wallet", "pix"}};
  if (!key.empty()) answer["pix_dict_key"] = key;
  // orderIds_ keeps creation order for List, since orders_ is sorted by id.
  orderIds_.push_back(o.id);
  orders_[o.id] = std::move(o);
  SendJson(call.res, 201, answer);
}

std::string ShipayService::Status(const Order& order, const Json& charge) const {
  const std::string status = charge["status"];
  if (status == "CONCLUIDA") {
    // Refund states compare with a half-cent tolerance: with a total of 10.00 and 9.996 refunded,
    // 10.001 >= 10 gives "refunded".
    if (order.refunded <= 0) return "approved";
    return order.refunded + 0.005 >= order.request["total"].get<double>() ? "refunded" : "partial_refunded";
  }
  // An ATIVA charge past the order's own expiry reads as expired; any status other than CONCLUIDA
  // or ATIVA counts as cancelled.
  if (status == "ATIVA") return NowUtc() > order.expiresUtc ? "expired" : "pending";
  return "cancelled";
}

Json ShipayService::Info(const Order& order, const Json& charge) const {
  Json info = {{"order_id", order.id},
               {"status", Status(order, charge)},
               {"items", order.request["items"]},
               {"total_order", order.request["total"]},
               {"wallet", "pix"},
               {"pix_psp", "PSP Sandbox"},
               {"created_at", UtcText(order.createdUtc)},
               {"expiration_date", UtcText(order.expiresUtc)},
               {"updated_at", UtcText(order.updatedUtc)}};
  // The payment details come from the first Pix on the charge, and paid_amount is the order total
  // rather than the value of that Pix.
  if (charge["status"] == "CONCLUIDA" && charge.contains("pix")) {
    const Json& pix = charge["pix"][0];
    info["paid_amount"] = order.request["total"];
    info["wallet_payment_id"] = pix["endToEndId"];
    info["payment_date"] = pix["horario"];
  }
  return info;
}

void ShipayService::Read(const ServiceRequest& call, Order& order) {
  // Only a read passes the configured pay rules, so reading an order can be what pays it; the
  // other consultations pass rules that are all off.
  const PayRules rules{call.options.payAfterConsultations, call.options.payAfterSeconds};
  SendJson(call.res, 200, Info(order, call.store.ConsultCharge("cob", order.txid, std::nullopt, rules)));
}

// A pending order is cancelled; a paid one is refunded in full.
void ShipayService::Cancel(const ServiceRequest& call, Order& order) {
  const Json charge = call.store.ConsultCharge("cob", order.txid, std::nullopt, {});
  const std::string status = Status(order, charge);
  // Approved and partially refunded orders get whatever is left refunded. A pending order's charge
  // becomes REMOVIDA_PELO_USUARIO_RECEBEDOR, which Status then reports as cancelled. Expired,
  // refunded and cancelled orders get a 400.
  if (status == "approved" || status == "partial_refunded") return RefundOrder(call, order, std::nullopt);
  if (status != "pending") return Error(call.res, 400, "Pedido com status " + status + " não pode ser cancelado");
  call.store.ReviseCharge("cob", order.txid, {{"status", "REMOVIDA_PELO_USUARIO_RECEBEDOR"}});
  order.updatedUtc = NowUtc();
  SendJson(call.res, 200, Info(order, call.store.ConsultCharge("cob", order.txid, std::nullopt, {})));
}

void ShipayService::RefundOrder(const ServiceRequest& call, Order& order, std::optional<std::string> amount) {
  const Json charge = call.store.ConsultCharge("cob", order.txid, std::nullopt, {});
  if (charge["status"] != "CONCLUIDA" || !charge.contains("pix"))
    return Error(call.res, 400, "Pedido não pago não pode ser estornado");
  // Without an amount the whole remainder is refunded: a total of 50.00 with 20.00 already
  // refunded leaves 30.00. A requested amount may exceed the remainder by less than half a cent.
  const double left = order.request["total"].get<double>() - order.refunded;
  if (!amount) amount = PixAmount(Json(left));
  if (!amount || std::stod(*amount) > left + 0.005)
    return Error(call.res, 400, "Valor do estorno maior que o saldo do pedido");
  // Empty pay rules make the store settle the refund at once; each call draws a fresh 20-character
  // suffix for the refund id.
  call.store.Refund(charge["pix"][0]["endToEndId"], "SHIPAY" + RandomAlnum(20), {{"valor", *amount}}, PayRules{});
  // The store throws on a refund it rejects, so refunded grows only after the store has accepted
  // the refund.
  order.refunded += std::stod(*amount);
  order.updatedUtc = NowUtc();
  SendJson(call.res, 200, Info(order, call.store.ConsultCharge("cob", order.txid, std::nullopt, {})));
}

void ShipayService::List(const ServiceRequest& call) {
  // start_date is required; a missing or unparsable one parses to 0 and is refused. An end_date of
  // 0 leaves the range open at the end.
  const TDateTime start = UtcOf(call.req.get_param_value("start_date"));
  if (start == 0) return Error(call.res, 400, "start_date é obrigatório");
  const TDateTime end = call.req.has_param("end_date") ? UtcOf(call.req.get_param_value("end_date")) : 0;
  const int offset = call.req.has_param("offset") ? std::stoi(call.req.get_param_value("offset")) : 0;
  const int limit = call.req.has_param("limit") ? std::stoi(call.req.get_param_value("limit")) : 50;
  // Matches are gathered in creation order, and the page then takes indices offset to
  // offset+limit-1: offset 2 with limit 3 gives matches 2, 3 and 4.
  std::vector<const Order*> found;
  for (const std::string& id : orderIds_) {
    const Order& o = orders_.at(id);
    if (o.createdUtc >= start && (end == 0 || o.createdUtc <= end)) found.push_back(&o);
  }
  Json data = Json::array();
  for (int i = std::max(offset, 0); i < static_cast<int>(found.size()) && i < offset + limit; ++i) {
    const Order& o = *found[i];
    const Json charge = call.store.ConsultCharge("cob", o.txid, std::nullopt, {});
    const Json info = Info(o, charge);
    Json item = {{"order_id", o.id},
                 {"status", info["status"]},
                 {"customer_id", ""},
                 {"customer_name", o.request["buyer"].value("name", std::string())},
                 {"order_created_at", info["created_at"]},
                 {"order_expiration_date", info["expiration_date"]},
                 {"order_updated_at", info["updated_at"]},
                 {"store_id", ""},
                 {"store_name", "Loja do sandbox"},
                 {"store_pos_id", ""},
                 {"store_pos_name", ""},
                 {"total_order", o.request["total"]},
                 {"wallet_payment_id", info.value("wallet_payment_id", Json(""))}};
    if (info.contains("payment_date")) item["order_payment_date"] = info["payment_date"];
    data.push_back(item);
  }
  // count is the size of this page, and total is the number of matches before paging.
  SendJson(call.res, 200, {{"count", data.size()}, {"offset", offset}, {"total", found.size()}, {"data", data}});
}

}  // namespace norvex::sim
