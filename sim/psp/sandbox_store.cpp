#include "sim/psp/sandbox_store.h"

#include <openssl/rand.h>

#include <stdexcept>

#include "pix/client/brcode/pix_qrcode.h"
#include "pix/client/schemas/pix_formats.h"
#include "platform/crypto/guid.h"
#include "platform/time/datetime.h"

namespace norvex::sim {
namespace {

using Clock = std::chrono::steady_clock;

std::string TextOr(const Json& object, const char* key, const std::string& fallback = {}) {
  const auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : fallback;
}

// A text field of an object member ("" when either is missing).
std::string Inner(const Json& object, const char* member, const char* key) {
  const auto it = object.find(member);
  return it != object.end() && it->is_object() ? TextOr(*it, key) : std::string();
}

std::string Amount(const Json& charge) { return Inner(charge, "valor", "original"); }

std::string CopyPaste(const std::string& location, const std::string& amount) {
  TZOZuPIXQRCodeDinamico qr;
  qr.SetMerchantName("NORVEX SANDBOX");
  qr.SetMerchantCity("SAO PAULO");
  qr.SetURL(location);
  const Currency value = pixformat::LenientAmount(amount);
  if (value > Currency()) qr.SetTransactionAmount(value);
  return qr.AsString();
}

void CheckRequest(const std::string& kind, const Json& request) {
  if (!request.is_object()) throw std::invalid_argument("O corpo da requisição não é um objeto JSON");
  const std::string amount = Amount(request);
  if (amount.empty()) throw std::invalid_argument("Campo valor.original não informado");
  if (pixformat::LenientAmount(amount) <= Currency()) throw std::invalid_argument("Campo valor.original inválido");
  if (kind == "cobv") {
    const auto cal = request.find("calendario");
    if (cal == request.end() || !cal->is_object() || TextOr(*cal, "dataDeVencimento").empty())
      throw std::invalid_argument("Campo calendario.dataDeVencimento não informado");
  }
}

}  // namespace

std::string RandomAlnum(std::size_t size) {
  static constexpr char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::string out(size, 'A');
  std::string bytes(size, '\0');
  if (RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), static_cast<int>(size)) != 1)
    throw std::runtime_error("sem fonte de números aleatórios");
  for (std::size_t i = 0; i < size; ++i) out[i] = kChars[static_cast<unsigned char>(bytes[i]) % 62];
  return out;
}

std::string UtcNowText() { return FormatDateTime("yyyy-mm-dd\"T\"hh:nn:ss.zzz\"Z\"", LocalToUtc(Now())); }

std::string SandboxStore::IssueToken(const std::string& provider, int seconds) {
  std::string token = RandomAlnum(48);
  std::lock_guard lock(mutex_);
  tokens_[token] = {provider, Clock::now() + std::chrono::seconds(seconds)};
  return token;
}

bool SandboxStore::TokenValid(const std::string& provider, const std::string& token) const {
  std::lock_guard lock(mutex_);
  const auto it = tokens_.find(token);
  return it != tokens_.end() && it->second.first == provider && Clock::now() < it->second.second;
}

void SandboxStore::ExpireTokens() {
  std::lock_guard lock(mutex_);
  tokens_.clear();
}

Json SandboxStore::NewCharge(const std::string& kind, const std::string& txid, const Json& request) {
  const std::string now = UtcNowText();
  Json calendario = Json::object();
  calendario["criacao"] = now;
  // A request may set criacao too: that backdates a charge for date-window tests.
  if (const auto cal = request.find("calendario"); cal != request.end() && cal->is_object())
    for (const auto& [k, v] : cal->items()) calendario[k] = v;
  if (kind == "cob" && !calendario.contains("expiracao")) calendario["expiracao"] = 3600;

  std::string guid = crypto::NewGuidText();
  guid = guid.substr(1, guid.size() - 2);
  const std::string location = locationHost_ + "/qr/v2/" + (kind == "cob" ? "" : "cobv/") + guid;
  Json out = Json::object();
  out["calendario"] = calendario;
  out["txid"] = txid;
  out["revisao"] = 0;
  out["loc"] = {{"id", nextLocation_++}, {"location", location}, {"tipoCob", kind}, {"criacao", now}};
  out["location"] = location;
  out["status"] = "ATIVA";
  for (const char* key : {"devedor", "recebedor", "valor", "chave", "solicitacaoPagador", "infoAdicionais"})
    if (request.contains(key)) out[key] = request[key];
  out["pixCopiaECola"] = CopyPaste(location, Amount(request));
  return out;
}

std::optional<Json> SandboxStore::CreateCharge(const std::string& kind, std::string txid, const Json& request) {
  CheckRequest(kind, request);
  std::lock_guard lock(mutex_);
  if (txid.empty()) txid = RandomAlnum(32);
  if (charges_.count(txid)) return std::nullopt;
  chargeOrder_.push_back(txid);
  Charge& c = charges_[txid];
  c.kind = kind;
  c.body = NewCharge(kind, txid, request);
  c.created = Clock::now();
  return c.body;
}

std::optional<Json> SandboxStore::ReviseCharge(const std::string& kind, const std::string& txid, const Json& changes) {
  if (!changes.is_object()) throw std::invalid_argument("O corpo da requisição não é um objeto JSON");
  std::lock_guard lock(mutex_);
  const auto it = charges_.find(txid);
  if (it == charges_.end() || it->second.kind != kind) return std::nullopt;
  Json& body = it->second.body;
  if (body["status"] != "ATIVA") throw std::invalid_argument("A cobrança não está ATIVA");
  for (const auto& [k, v] : changes.items()) {
    if (k == "status" || k == "txid" || k == "loc" || k == "location") continue;
    if (k == "calendario" && v.is_object()) {
      // Merged, so the charge keeps its criacao and stays in its date window.
      for (const auto& [field, value] : v.items()) body[k][field] = value;
      continue;
    }
    body[k] = v;
  }
  if (const std::string status = TextOr(changes, "status"); status == "REMOVIDA_PELO_USUARIO_RECEBEDOR")
    body["status"] = status;
  body["revisao"] = body["revisao"].get<int>() + 1;
  body["pixCopiaECola"] = CopyPaste(body["location"].get<std::string>(), Amount(body));
  return body;
}

std::optional<Json> SandboxStore::ConsultCharge(const std::string& kind, const std::string& txid,
                                                const PayRules& rules) {
  std::lock_guard lock(mutex_);
  const auto it = charges_.find(txid);
  if (it == charges_.end() || it->second.kind != kind) return std::nullopt;
  Charge& c = it->second;
  ++c.consultations;
  const bool byCount = rules.afterConsultations > 0 && c.consultations >= rules.afterConsultations;
  const bool byTime = rules.afterSeconds > 0 && Clock::now() - c.created >= std::chrono::seconds(rules.afterSeconds);
  if (byCount || byTime) PayLocked(c);
  return c.body;
}

Json SandboxStore::ListCharges(const std::string& kind, const ListQuery& query) const {
  std::lock_guard lock(mutex_);
  std::vector<ListedItem> items;
  for (const auto& txid : chargeOrder_) {
    const Charge& c = charges_.at(txid);
    if (c.kind != kind) continue;
    items.push_back({&c.body, Inner(c.body, "calendario", "criacao"), Inner(c.body, "devedor", "cpf"),
                     Inner(c.body, "devedor", "cnpj"), TextOr(c.body, "status"), txid, c.body.contains("loc"), false});
  }
  return query.Answer("cobs", items);
}

void SandboxStore::PayLocked(Charge& charge) {
  Json& body = charge.body;
  if (body["status"] != "ATIVA") return;
  body["status"] = "CONCLUIDA";
  const std::string e2eid =
      "E00000000" + FormatDateTime("yyyymmddhhnn", LocalToUtc(Now())) + RandomAlnum(11);
  Json pix = Json::object();
  pix["endToEndId"] = e2eid;
  pix["txid"] = body["txid"];
  pix["valor"] = Amount(body);
  if (body.contains("chave")) pix["chave"] = body["chave"];
  pix["horario"] = UtcNowText();
  pix["infoPagador"] = "Pagamento no sandbox";
  body["pix"] = Json::array({pix});
  pix["devolucoes"] = Json::array();
  pix_[e2eid] = {pix, body.value("devedor", Json())};
  pixOrder_.push_back(e2eid);
}

bool SandboxStore::PayCharge(const std::string& txid) {
  std::lock_guard lock(mutex_);
  const auto it = charges_.find(txid);
  if (it == charges_.end() || it->second.body["status"] != "ATIVA") return false;
  PayLocked(it->second);
  return true;
}

std::optional<std::string> SandboxStore::TxidOfCopyPaste(const std::string& copyPaste) const {
  std::lock_guard lock(mutex_);
  for (const auto& [txid, c] : charges_)
    if (c.body.value("pixCopiaECola", std::string()) == copyPaste) return txid;
  return std::nullopt;
}

std::optional<Json> SandboxStore::FindPix(const std::string& e2eid) const {
  std::lock_guard lock(mutex_);
  const auto it = pix_.find(e2eid);
  if (it == pix_.end()) return std::nullopt;
  return it->second.pix;
}

Json SandboxStore::ListPix(const ListQuery& query) const {
  std::lock_guard lock(mutex_);
  std::vector<ListedItem> items;
  for (const auto& e2eid : pixOrder_) {
    const Received& r = pix_.at(e2eid);
    const auto refunds = r.pix.find("devolucoes");
    items.push_back({&r.pix, TextOr(r.pix, "horario"), TextOr(r.payer, "cpf"), TextOr(r.payer, "cnpj"), {},
                     TextOr(r.pix, "txid"), false, refunds != r.pix.end() && !refunds->empty()});
  }
  return query.Answer("pix", items);
}

std::optional<Json> SandboxStore::Refund(const std::string& e2eid, const std::string& id, const Json& request) {
  const std::string amount = request.is_object() ? TextOr(request, "valor") : std::string();
  if (pixformat::LenientAmount(amount) <= Currency()) throw std::invalid_argument("Campo valor inválido");
  std::lock_guard lock(mutex_);
  const auto it = pix_.find(e2eid);
  if (it == pix_.end()) return std::nullopt;
  const std::string now = UtcNowText();
  Json refund = Json::object();
  refund["id"] = id;
  refund["rtrId"] = "D00000000" + FormatDateTime("yyyymmddhhnn", LocalToUtc(Now())) + RandomAlnum(11);
  refund["valor"] = amount;
  refund["horario"] = {{"solicitacao", now}, {"liquidacao", now}};
  refund["status"] = "DEVOLVIDO";
  it->second.pix["devolucoes"].push_back(refund);
  return refund;
}

std::optional<Json> SandboxStore::FindRefund(const std::string& e2eid, const std::string& id) const {
  std::lock_guard lock(mutex_);
  const auto it = pix_.find(e2eid);
  if (it == pix_.end()) return std::nullopt;
  for (const auto& r : it->second.pix["devolucoes"])
    if (r.value("id", std::string()) == id) return r;
  return std::nullopt;
}

}  // namespace norvex::sim
