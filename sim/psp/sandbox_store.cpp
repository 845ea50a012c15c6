/*
 * Simulates a Pix provider's API in memory: tokens, locations, immediate ("cob") and due-date
 * ("cobv") charges, received Pix with their refunds, batches of due-date charges, and webhooks.
 * Every public method takes mutex_ and hands off to the *Locked helpers, which assume the lock is
 * already held and must not take it again. A charge and its location point at each other: the
 * location stores the txid, and the charge stores a copy of the location. A charge is paid by
 * ConsultCharge under PayRules or by PayCharge, and payment creates a record in pix_. Refunds that
 * are still in process settle as that Pix is consulted.
 */
#include "sim/psp/sandbox_store.h"

#include <openssl/rand.h>

#include <set>
#include <stdexcept>

#include "pix/client/brcode/pix_qrcode.h"
#include "pix/client/schemas/pix_formats.h"
#include "platform/crypto/guid.h"
#include "platform/time/datetime.h"

namespace norvex::sim {
namespace {

using Clock = std::chrono::steady_clock;
using Days = std::chrono::sys_days;

// The account behind the sandbox's keys: the receiver of due-date charges.
const Json kRecebedor = {{"cnpj", "11222333000181"},
                         {"nome", "NORVEX SANDBOX LTDA"},
                         {"logradouro", "Rua do Sandbox, 100"},
                         {"cidade", "Sao Paulo"},
                         {"uf", "SP"},
                         {"cep", "01001000"}};

// Only a string member counts, so a number or null stored under the key also gives the fallback.
std::string TextOr(const Json& object, const char* key, const std::string& fallback = {}) {
  const auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : fallback;
}

// A text field of an object member ("" when either is missing).
std::string Inner(const Json& object, const char* member, const char* key) {
  const auto it = object.find(member);
  return it != object.end() && it->is_object() ? TextOr(*it, key) : std::string();
}

// The charge's valor.original text, or "" when valor or original is missing.
std::string Amount(const Json& charge) { return Inner(charge, "valor", "original"); }

// "37.00" (already checked against the API's pattern) in centavos.
std::int64_t Cents(const std::string& amount) {
  // With no dot, including the "" that Amount gives for a missing valor, the result is 0, which
  // callers treat as a zero amount. "37.00" gives 37*100 + 0 = 3700.
  const auto dot = amount.find('.');
  if (dot == std::string::npos) return 0;
  return std::stoll(amount.substr(0, dot)) * 100 + std::stoll(amount.substr(dot + 1));
}

// Builds the copy-and-paste text of a dynamic QR code that points at the location URL. An amount
// that is not above zero leaves the amount field out of the code.
std::string CopyPaste(const std::string& location, const std::string& amount) {
  TZOZuPIXQRCodeDinamico qr;
  qr.SetMerchantName("NORVEX SANDBOX");
  qr.SetMerchantCity("SAO PAULO");
  qr.SetURL(location);
  const Currency value = pixformat::LenientAmount(amount);
  if (value > Currency()) qr.SetTransactionAmount(value);
  return qr.AsString();
}

// Today in Brasília (UTC-3), where due dates are counted.
Days TodayInBrasilia() {
  // Subtracts three hours from UTC, then floors to the day. At 01:30 UTC on the 10th this gives
  // 22:30 on the 9th, so the day is the 9th.
  return std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now() - std::chrono::hours(3));
}

// "2030-01-10" (already checked as a date by the schema).
Days DateOf(const std::string& text) {
  // Reads fixed positions. For "2030-01-10" this gives y=2030, m=1 and d=10.
  const int y = std::stoi(text.substr(0, 4));
  const unsigned m = static_cast<unsigned>(std::stoi(text.substr(5, 2)));
  const unsigned d = static_cast<unsigned>(std::stoi(text.substr(8, 2)));
  return Days(std::chrono::year{y} / m / d);
}

// Only a JSON integer counts. A float or a numeric string falls back.
int IntOr(const Json& object, const char* key, int fallback) {
  const auto it = object.find(key);
  return it != object.end() && it->is_number_integer() ? it->get<int>() : fallback;
}

// Any kind other than "cob" gets the due-date error name.
const char* InvalidType(const std::string& kind) {
  return kind == "cob" ? "CobOperacaoInvalida" : "CobVOperacaoInvalida";
}
const char* NotFoundType(const std::string& kind) { return kind == "cob" ? "CobNaoEncontrado" : "CobVNaoEncontrada"; }

// The checks of a charge that its schema cannot make.
void CheckChargeMeaning(const std::string& kind, const Json& body) {
  // A charge with valor.retirada may have a zero original amount. Any other charge with 0 cents is
  // refused.
  const auto valor = body.find("valor");
  const bool withdrawal = valor != body.end() && valor->contains("retirada");
  if (Cents(Amount(body)) == 0 && !withdrawal)
    Refuse(InvalidType(kind), kind + ".valor.original", "O campo " + kind + ".valor.original é zero.");
  // calendario is always present here, because NewChargeLocked sets it before calling this check.
  const Json& cal = body["calendario"];
  if (kind == "cob") {
    // A missing expiracao counts as 1 and passes. The return ends the check, so the due-date rules
    // below never apply to a cob.
    if (IntOr(cal, "expiracao", 1) <= 0)
      Refuse(InvalidType(kind), "cob.calendario.expiracao",
             "O campo cob.calendario.expiracao é igual ou menor que zero.");
    return;
  }
  // For example, with creation 2030-01-05, today 2030-01-08 and due 2030-01-06, the lower bound is
  // 01-05, so the charge passes.
  const Days created = DateOf(TextOr(cal, "criacao"));
  const Days due = DateOf(TextOr(cal, "dataDeVencimento"));
  // A request may backdate its creation (list tests); otherwise creation is today.
  if (due < std::min(created, TodayInBrasilia()))
    Refuse("CobVOperacaoInvalida", "cobv.calendario.dataDeVencimento",
           "O campo cobv.calendario.dataDeVencimento é anterior à data de criação da cobrança.");
  // A missing validadeAposVencimento counts as 0 and is allowed.
  if (IntOr(cal, "validadeAposVencimento", 0) < 0)
    Refuse("CobVOperacaoInvalida", "cobv.calendario.validadeAposVencimento",
           "O campo cobv.calendario.validadeAposVencimento é menor do que zero.");
}

// A record as the list filters see it.
ListedItem Listed(const Json& body, std::string when) {
  // The item keeps a pointer to the stored body. It is valid only while the lock is held, which is
  // why every list method builds its items and calls query.Answer inside one locked scope.
  ListedItem item;
  item.body = &body;
  item.when = std::move(when);
  return item;
}

// Request fields copied into a charge body. Other request members, apart from calendario and loc
// which are handled on their own, are dropped.
const std::vector<const char*> kRequestFields = {"devedor", "valor", "chave", "solicitacaoPagador", "infoAdicionais"};

}  // namespace

// Maps each random byte from OpenSSL onto the 62-character alphabet with a modulo. If the random
// source fails, it throws before any value is returned.
std::string RandomAlnum(std::size_t size) {
  static constexpr char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::string out(size, 'A');
  std::string bytes(size, '\0');
  if (RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), static_cast<int>(size)) != 1)
    throw std::runtime_error("sem fonte de números aleatórios");
  for (std::size_t i = 0; i < size; ++i) out[i] = kChars[static_cast<unsigned char>(bytes[i]) % 62];
  return out;
}

// Converts local Now to UTC and writes it with milliseconds and a trailing Z.
std::string UtcNowText() { return FormatDateTime("yyyy-mm-dd\"T\"hh:nn:ss.zzz\"Z\"", LocalToUtc(Now())); }

// The token is drawn before the lock is taken, so a random-source failure leaves tokens_
// untouched. Expiry uses the steady clock: now plus the given seconds.
std::string SandboxStore::IssueToken(const std::string& provider, int seconds) {
  std::string token = RandomAlnum(48);
  std::lock_guard lock(mutex_);
  tokens_[token] = {provider, Clock::now() + std::chrono::seconds(seconds)};
  return token;
}

// A token is valid only for the provider it was issued to and only before its expiry. Expired
// entries stay in the map until ExpireTokens runs.
bool SandboxStore::TokenValid(const std::string& provider, const std::string& token) const {
  std::lock_guard lock(mutex_);
  const auto it = tokens_.find(token);
  return it != tokens_.end() && it->second.first == provider && Clock::now() < it->second.second;
}

// Drops every token of every provider at once.
void SandboxStore::ExpireTokens() {
  std::lock_guard lock(mutex_);
  tokens_.clear();
}

// ---- Locations -------------------------------------------------------------

Json& SandboxStore::NewLocationLocked(const std::string& tipoCob) {
  // Drops the first and last character of the GUID text before using it as the tail of the URL.
  std::string guid = crypto::NewGuidText();
  guid = guid.substr(1, guid.size() - 2);
  // Ids come from a counter that only grows, so an id is never reused.
  const std::int64_t id = nextLocation_++;
  Json& body = locations_[id].body;
  // "cob" gets host + "/qr/v2/" + guid. Every other tipoCob gets the extra "cobv/" segment.
  body = {{"id", id},
          {"location", locationHost_ + "/qr/v2/" + (tipoCob == "cob" ? "" : "cobv/") + guid},
          {"tipoCob", tipoCob},
          {"criacao", UtcNowText()}};
  // Returns a reference into locations_, so the caller must still hold mutex_ while using it.
  return body;
}

// The body is copied out while the lock is held.
Json SandboxStore::CreateLocation(const std::string& tipoCob) {
  std::lock_guard lock(mutex_);
  return NewLocationLocked(tipoCob);
}

// Unknown ids get a 404 with the payload-location error.
Json SandboxStore::FindLocation(std::int64_t id) const {
  std::lock_guard lock(mutex_);
  const auto it = locations_.find(id);
  if (it == locations_.end()) throw ApiFailure(404, "PayloadLocationNaoEncontrado", "Location não encontrada.");
  return it->second.body;
}

// Each location is offered to the filters by its creation time, together with its linked txid and
// tipoCob. The query decides filtering and paging.
Json SandboxStore::ListLocations(const ListQuery& query) const {
  std::lock_guard lock(mutex_);
  std::vector<ListedItem> items;
  for (const auto& [id, l] : locations_) {
    ListedItem item = Listed(l.body, TextOr(l.body, "criacao"));
    item.txid = TextOr(l.body, "txid");
    item.tipoCob = TextOr(l.body, "tipoCob");
    items.push_back(item);
  }
  return query.Answer("loc", items);
}

// Breaks the link in both directions: the charge loses loc, location and pixCopiaECola, and the
// location loses its txid. The location itself stays and can be claimed by another charge. A
// location with no txid comes back unchanged.
Json SandboxStore::UnlinkLocation(std::int64_t id) {
  std::lock_guard lock(mutex_);
  const auto it = locations_.find(id);
  if (it == locations_.end()) throw ApiFailure(404, "PayloadLocationNaoEncontrado", "Location não encontrada.");
  Json& body = it->second.body;
  if (const std::string txid = TextOr(body, "txid"); !txid.empty()) {
    if (Charge* c = FindLocked(body["tipoCob"], txid)) {
      for (const char* key : {"loc", "location", "pixCopiaECola"}) c->body.erase(key);
    }
    body.erase("txid");
  }
  return body;
}

// Compares the full URL (host + path) of each location. Only the first location that matches is
// used, and if it has no charge the result is nullopt.
std::optional<Json> SandboxStore::PayloadAt(const std::string& path) const {
  std::lock_guard lock(mutex_);
  for (const auto& [id, l] : locations_) {
    if (TextOr(l.body, "location") != locationHost_ + path) continue;
    const std::string txid = TextOr(l.body, "txid");
    const auto c = charges_.find({TextOr(l.body, "tipoCob"), txid});
    if (txid.empty() || c == charges_.end()) return std::nullopt;
    const Json& charge = c->second.body;
    Json payload = Json::object();
    payload["txid"] = txid;
    payload["revisao"] = charge["revisao"];
    payload["calendario"] = charge["calendario"];
    // apresentacao is stamped with the time of each request, not stored.
    payload["calendario"]["apresentacao"] = UtcNowText();
    // Only the listed fields are exposed. loc, location, pixCopiaECola and pix stay out of the
    // payload.
    for (const char* key : {"devedor", "recebedor", "chave", "solicitacaoPagador", "infoAdicionais", "status"})
      if (charge.contains(key)) payload[key] = charge[key];
    payload["valor"] = charge["valor"];
    // original "37.00" gives final "37.00" as well.
    if (c->second.kind == "cobv") {
      // The amount due today; the sandbox applies no fine, interest or discount.
      payload["valor"] = {{"original", Amount(charge)}, {"final", Amount(charge)}};
    }
    return payload;
  }
  return std::nullopt;
}

// ---- Charges ---------------------------------------------------------------

SandboxStore::Charge* SandboxStore::FindLocked(const std::string& kind, const std::string& txid) {
  // Charges are keyed by (kind, txid), so the same txid can exist once as a cob and once as a
  // cobv.
  const auto it = charges_.find({kind, txid});
  return it == charges_.end() ? nullptr : &it->second;
}

// Builds a fresh body: creation is now, then request calendario keys are laid over it. The
// defaults (86400 s for cob, 30 days for cobv) match the fallbacks in ExpiredLocked. The meaning
// check runs last, so a refused body is never stored.
Json SandboxStore::NewChargeLocked(const std::string& kind, const std::string& txid, const Json& request) {
  Json calendario = {{"criacao", UtcNowText()}};
  // A request may set criacao too: that backdates a charge for date-window tests.
  if (const auto cal = request.find("calendario"); cal != request.end())
    for (const auto& [k, v] : cal->items()) calendario[k] = v;
  if (kind == "cob" && !calendario.contains("expiracao")) calendario["expiracao"] = 86400;
  if (kind == "cobv" && !calendario.contains("validadeAposVencimento")) calendario["validadeAposVencimento"] = 30;
  Json out = Json::object();
  out["calendario"] = calendario;
  out["txid"] = txid;
  out["revisao"] = 0;
  out["status"] = "ATIVA";
  for (const char* key : kRequestFields)
    if (request.contains(key)) out[key] = request[key];
  // Every cobv gets the fixed recebedor, whatever the request holds.
  if (kind == "cobv") out["recebedor"] = kRecebedor;
  CheckChargeMeaning(kind, out);
  return out;
}

// Creates or replaces a charge. An empty txid draws 32 characters and skips the lookup, so it
// always creates. Replacing requires status ATIVA.
Json SandboxStore::PutChargeLocked(const std::string& kind, std::string txid, const Json& request) {
  const bool drawn = txid.empty();
  if (drawn) txid = RandomAlnum(32);
  Charge* existing = drawn ? nullptr : FindLocked(kind, txid);
  Json body;
  if (existing) {
    if (existing->body["status"] != "ATIVA")
      Refuse(InvalidType(kind), kind + ".status",
             "A cobrança já existe, não está no status ATIVA, e a presente requisição busca alterá-la.");
    body = NewChargeLocked(kind, txid, request);
    // The first creation time survives any revision, even when the request sends its own criacao.
    body["calendario"]["criacao"] = existing->body["calendario"]["criacao"];
    // For example, an existing revisao of 2 becomes 3.
    body["revisao"] = existing->body["revisao"].get<int>() + 1;
  } else {
    body = NewChargeLocked(kind, txid, request);
  }
  // The location: the one the request names, the charge's own, or a new one.
  std::int64_t locId = 0;
  // A named location must exist, have the same tipoCob, and be either free or already owned by
  // this same txid.
  if (const auto loc = request.find("loc"); loc != request.end()) {
    locId = (*loc)["id"].get<std::int64_t>();
    const auto l = locations_.find(locId);
    const std::string prop = kind + ".loc.id";
    if (l == locations_.end()) Refuse(InvalidType(kind), prop, "O location referenciado por " + prop + " inexiste.");
    if (TextOr(l->second.body, "tipoCob") != kind)
      Refuse(InvalidType(kind), prop, "O location referenciado por " + prop + " apresenta outro tipo de cobrança.");
    const std::string owner = TextOr(l->second.body, "txid");
    if (!owner.empty() && owner != txid)
      Refuse(InvalidType(kind), prop,
             "O location referenciado por " + prop + " já está sendo utilizado por outra cobrança.");
  } else if (existing && existing->body.contains("loc")) {
    // On a revision without loc, the charge keeps the location it has.
    locId = existing->body["loc"]["id"].get<std::int64_t>();
  } else {
    locId = NewLocationLocked(kind)["id"].get<std::int64_t>();
  }
  // When a charge moves to another location, the old location is freed so it can be reused.
  if (existing && existing->body.contains("loc") && existing->body["loc"]["id"] != locId)
    locations_[existing->body["loc"]["id"].get<std::int64_t>()].body.erase("txid");
  // The charge's loc is a snapshot of four location fields. pixCopiaECola is rebuilt on every put
  // from the location URL and the current amount.
  Json& loc = locations_[locId].body;
  loc["txid"] = txid;
  body["loc"] = {
      {"id", loc["id"]}, {"location", loc["location"]}, {"tipoCob", loc["tipoCob"]}, {"criacao", loc["criacao"]}};
  body["location"] = loc["location"];
  body["pixCopiaECola"] = CopyPaste(loc["location"], Amount(body));

  // revisions starts with revision 0, and each revision appends one entry, so index n holds
  // revisao n, as ConsultCharge relies on. created and consultations are kept, so a cob's expiry
  // still counts from the first put.
  if (existing) {
    existing->body = body;
    existing->revisions.push_back(body);
    return body;
  }
  // chargeOrder_ records the order of first creation for listings. Revisions do not add to it.
  chargeOrder_.push_back({kind, txid});
  Charge& c = charges_[{kind, txid}];
  c.kind = kind;
  c.body = body;
  c.revisions = {body};
  // Steady-clock creation time, used for cob expiry and for the afterSeconds payment rule.
  c.created = Clock::now();
  return body;
}

Json SandboxStore::PutCharge(const std::string& kind, std::string txid, const Json& request) {
  std::lock_guard lock(mutex_);
  return PutChargeLocked(kind, std::move(txid), request);
}

// A change of status must come alone, and the value is stored as given. Any other change rebuilds
// a request from the current fields, calendario and loc id, applies the changes as a JSON merge
// patch (a null removes a key), and goes through PutChargeLocked for the same checks and revision
// handling.
Json SandboxStore::ReviseCharge(const std::string& kind, const std::string& txid, const Json& changes) {
  std::lock_guard lock(mutex_);
  Charge* c = FindLocked(kind, txid);
  if (!c) throw ApiFailure(404, NotFoundType(kind), "Cobrança não encontrada para o txid " + txid + ".");
  if (c->body["status"] != "ATIVA")
    Refuse(InvalidType(kind), kind + ".status", "A cobrança não está ATIVA, e a presente requisição busca alterá-la.");
  if (changes.contains("status")) {
    if (changes.size() > 1)
      Refuse(InvalidType(kind), kind + ".status",
             "A requisição propõe remover a cobrança juntamente com outras alterações.");
    c->body["status"] = changes["status"];
  } else {
    Json request = Json::object();
    for (const char* key : kRequestFields)
      if (c->body.contains(key)) request[key] = c->body[key];
    request["calendario"] = c->body["calendario"];
    if (c->body.contains("loc")) request["loc"] = {{"id", c->body["loc"]["id"]}};
    request.merge_patch(changes);
    return PutChargeLocked(kind, txid, request);
  }
  // A status-only change bumps revisao here and records the snapshot, keeping revisions indexed by
  // revisao.
  c->body["revisao"] = c->body["revisao"].get<int>() + 1;
  c->revisions.push_back(c->body);
  return c->body;
}

// A cob expires at created + expiracao seconds. A cobv expires once today in Brasília is after the
// due date plus validadeAposVencimento days. With due 2030-01-10 and 30 days, the last valid day
// is 2030-02-09.
bool SandboxStore::ExpiredLocked(const Charge& charge) const {
  const Json& cal = charge.body["calendario"];
  if (charge.kind == "cob")
    return Clock::now() >= charge.created + std::chrono::seconds(IntOr(cal, "expiracao", 86400));
  return TodayInBrasilia() >
         DateOf(TextOr(cal, "dataDeVencimento")) + std::chrono::days(IntOr(cal, "validadeAposVencimento", 30));
}

// Each call counts as a consultation. afterConsultations N pays on the Nth call, and afterSeconds
// pays once that many seconds have passed since creation; zero turns either rule off. Payment
// happens before the read, so the call that triggers it already sees CONCLUIDA. Payment does not
// add a revision.
Json SandboxStore::ConsultCharge(const std::string& kind, const std::string& txid, std::optional<int> revisao,
                                 const PayRules& rules) {
  std::lock_guard lock(mutex_);
  Charge* c = FindLocked(kind, txid);
  if (!c) throw ApiFailure(404, NotFoundType(kind), "Cobrança não encontrada para o txid " + txid + ".");
  ++c->consultations;
  const bool byCount = rules.afterConsultations > 0 && c->consultations >= rules.afterConsultations;
  const bool byTime = rules.afterSeconds > 0 && Clock::now() - c->created >= std::chrono::seconds(rules.afterSeconds);
  if (byCount || byTime) PayLocked(*c);
  // No revisao, or the current one, returns the live body including pix. Earlier numbers return
  // the stored snapshot.
  if (!revisao || *revisao == c->body["revisao"].get<int>()) return c->body;
  if (*revisao < 0 || *revisao >= static_cast<int>(c->revisions.size()))
    Refuse(kind == "cob" ? "CobConsultaInvalida" : "CobVConsultaInvalida", "revisao",
           "O parâmetro revisao corresponde a uma revisão inexistente para a cobrança.");
  return c->revisions[static_cast<std::size_t>(*revisao)];
}

// Lists charges in creation order and skips other kinds. batchId is set from the last batch, in
// batches_ iteration order, that lists the txid.
Json SandboxStore::ListCharges(const std::string& kind, const ListQuery& query) const {
  std::lock_guard lock(mutex_);
  std::vector<ListedItem> items;
  for (const auto& key : chargeOrder_) {
    if (key.first != kind) continue;
    const Charge& c = charges_.at(key);
    ListedItem item = Listed(c.body, Inner(c.body, "calendario", "criacao"));
    item.cpf = Inner(c.body, "devedor", "cpf");
    item.cnpj = Inner(c.body, "devedor", "cnpj");
    item.status = TextOr(c.body, "status");
    item.txid = key.second;
    item.hasLocation = c.body.contains("loc");
    for (const auto& [id, batch] : batches_)
      for (const auto& entry : batch["cobsv"])
        if (entry["txid"] == key.second) item.batchId = id;
    items.push_back(item);
  }
  return query.Answer("cobs", items);
}

// Does nothing unless the charge is ATIVA and unexpired, so a trigger after the first payment
// changes nothing. The Pix is stored twice: inside the charge and in pix_.
// ShowRefundsOnChargeLocked keeps the refunds of the two in step.
void SandboxStore::PayLocked(Charge& charge) {
  Json& body = charge.body;
  if (body["status"] != "ATIVA" || ExpiredLocked(charge)) return;
  body["status"] = "CONCLUIDA";
  // 9 fixed characters + 12 from the UTC minute + 11 random characters give an id of 32
  // characters.
  const std::string e2eid = "E00000000" + FormatDateTime("yyyymmddhhnn", LocalToUtc(Now())) + RandomAlnum(11);
  Json pix = Json::object();
  pix["endToEndId"] = e2eid;
  pix["txid"] = body["txid"];
  pix["valor"] = Amount(body);
  if (body.contains("chave")) pix["chave"] = body["chave"];
  pix["horario"] = UtcNowText();
  pix["infoPagador"] = "Pagamento no sandbox";
  body["pix"] = Json::array({pix});
  pix_[e2eid] = {pix, body.value("devedor", Json()), charge.kind, body["txid"], {}};
  pixOrder_.push_back(e2eid);
}

// The id may be an alias mapped to a txid. cob is tried before cobv, and the first payable charge
// wins. The result is false when nothing is payable.
bool SandboxStore::PayCharge(const std::string& id) {
  std::lock_guard lock(mutex_);
  const auto alias = aliases_.find(id);
  const std::string& txid = alias == aliases_.end() ? id : alias->second;
  for (const char* kind : {"cob", "cobv"}) {
    Charge* c = FindLocked(kind, txid);
    if (!c || c->body["status"] != "ATIVA" || ExpiredLocked(*c)) continue;
    PayLocked(*c);
    return true;
  }
  return false;
}

// A later alias with the same name replaces the earlier one.
void SandboxStore::AddAlias(const std::string& alias, const std::string& txid) {
  std::lock_guard lock(mutex_);
  aliases_[alias] = txid;
}

// Exact match on the stored copy-and-paste text. Only the txid is returned, not the kind.
std::optional<std::string> SandboxStore::TxidOfCopyPaste(const std::string& copyPaste) const {
  std::lock_guard lock(mutex_);
  for (const auto& [key, c] : charges_)
    if (c.body.value("pixCopiaECola", std::string()) == copyPaste) return key.second;
  return std::nullopt;
}

// ---- Pix and refunds -------------------------------------------------------

SandboxStore::Received& SandboxStore::ConsultPixLocked(const std::string& e2eid) {
  const auto it = pix_.find(e2eid);
  if (it == pix_.end()) throw ApiFailure(404, "PixNaoEncontrado", "Pix não encontrado: " + e2eid);
  Received& received = it->second;
  bool settled = false;
  // erase returns the next iterator, so the loop advances only in the branch that keeps the entry.
  for (auto pending = received.refundsInProcess.begin(); pending != received.refundsInProcess.end();) {
    if (--pending->second > 0) {
      ++pending;
      continue;
    }
    for (auto& refund : received.pix["devolucoes"])
      if (refund["id"] == pending->first) {
        refund["status"] = "DEVOLVIDO";
        refund["horario"]["liquidacao"] = UtcNowText();
      }
    pending = received.refundsInProcess.erase(pending);
    settled = true;
  }
  if (settled) ShowRefundsOnChargeLocked(e2eid, received);
  return received;
}

// Copies the whole devolucoes array onto the matching Pix inside the charge. If the charge no
// longer exists, nothing happens.
void SandboxStore::ShowRefundsOnChargeLocked(const std::string& e2eid, const Received& received) {
  if (Charge* c = FindLocked(received.kind, received.txid))
    for (auto& shown : c->body["pix"])
      if (shown["endToEndId"] == e2eid) shown["devolucoes"] = received.pix["devolucoes"];
}

// Reading a Pix counts as a consultation, so it can settle pending refunds.
Json SandboxStore::FindPix(const std::string& e2eid) {
  std::lock_guard lock(mutex_);
  return ConsultPixLocked(e2eid).pix;
}

// Lists Pix in payment order. Listing does not count down refunds. hasRefund is also true when the
// only refunds are still pending.
Json SandboxStore::ListPix(const ListQuery& query) const {
  std::lock_guard lock(mutex_);
  std::vector<ListedItem> items;
  for (const auto& e2eid : pixOrder_) {
    const Received& r = pix_.at(e2eid);
    const auto refunds = r.pix.find("devolucoes");
    ListedItem item = Listed(r.pix, TextOr(r.pix, "horario"));
    item.cpf = TextOr(r.payer, "cpf");
    item.cnpj = TextOr(r.payer, "cnpj");
    item.txid = TextOr(r.pix, "txid");
    item.hasRefund = refunds != r.pix.end() && !refunds->empty();
    items.push_back(item);
  }
  return query.Answer("pix", items);
}

// The id must be new for this Pix. Refunds in any status other than NAO_REALIZADO count toward the
// total. For a Pix of 37.00 with 20.00 returned and 10.00 pending, 8.00 is refused (3800 > 3700)
// and 7.00 is accepted.
Json SandboxStore::Refund(const std::string& e2eid, const std::string& id, const Json& request,
                          const PayRules& rules) {
  std::lock_guard lock(mutex_);
  const auto it = pix_.find(e2eid);
  if (it == pix_.end()) throw ApiFailure(404, "PixNaoEncontrado", "Pix não encontrado: " + e2eid);
  Json& pix = it->second.pix;
  std::int64_t refunded = 0;
  for (const auto& r : pix.value("devolucoes", Json::array())) {
    if (r["id"] == id)
      Refuse("PixDevolucaoInvalida", "devolucao.id",
             "A requisição de devolução apresenta um id já utilizado por outra devolução deste Pix.");
    if (r["status"] != "NAO_REALIZADO") refunded += Cents(r["valor"]);
  }
  const std::string amount = request["valor"];
  if (Cents(amount) == 0) Refuse("PixDevolucaoInvalida", "devolucao.valor", "O campo devolucao.valor é zero.");
  if (refunded + Cents(amount) > Cents(pix["valor"]))
    Refuse("PixDevolucaoInvalida", "devolucao.valor",
           "A devolução, com as devoluções anteriores, excederia o valor do Pix originário.");
  const std::string now = UtcNowText();
  Json refund = Json::object();
  refund["id"] = id;
  // Same shape as the end-to-end id, 32 characters in all.
  refund["rtrId"] = "D00000000" + FormatDateTime("yyyymmddhhnn", LocalToUtc(Now())) + RandomAlnum(11);
  refund["valor"] = amount;
  if (request.contains("natureza")) refund["natureza"] = request["natureza"];
  if (request.contains("descricao")) refund["descricao"] = request["descricao"];
  // A positive rule leaves the refund pending until that many consultations of the Pix. Otherwise
  // it settles at once with both timestamps.
  if (rules.refundAfterConsultations > 0) {
    refund["horario"] = {{"solicitacao", now}};
    refund["status"] = "EM_PROCESSAMENTO";
    it->second.refundsInProcess[id] = rules.refundAfterConsultations;
  } else {
    refund["horario"] = {{"solicitacao", now}, {"liquidacao", now}};
    refund["status"] = "DEVOLVIDO";
  }
  pix["devolucoes"].push_back(refund);
  // The charge shows its Pix with the same refunds.
  ShowRefundsOnChargeLocked(e2eid, it->second);
  return refund;
}

// Goes through ConsultPixLocked, so the same call that settles a refund can already show it as
// DEVOLVIDO. An unknown Pix and an unknown id give the same 404.
Json SandboxStore::FindRefund(const std::string& e2eid, const std::string& id) {
  std::lock_guard lock(mutex_);
  const auto it = pix_.find(e2eid);
  if (it != pix_.end())
    for (const auto& r : ConsultPixLocked(e2eid).pix.value("devolucoes", Json::array()))
      if (r.value("id", std::string()) == id) return r;
  throw ApiFailure(404, "PixDevolucaoNaoEncontrada", "Devolução não encontrada: " + id);
}

// ---- Batches of due-date charges ---------------------------------------------

void SandboxStore::PutBatch(std::int64_t id, const Json& request) {
  // Creates or replaces a batch. On replace, the set of txids must stay the same. On create, no
  // txid may already exist as a cobv. Each charge is put on its own, and a refused one is recorded
  // as NEGADA with its problem instead of failing the whole batch.
  std::lock_guard lock(mutex_);
  std::set<std::string> txids;
  // A txid listed twice collapses into one entry of the set.
  for (const auto& item : request["cobsv"]) txids.insert(item["txid"].get<std::string>());
  const auto existing = batches_.find(id);
  if (existing != batches_.end()) {
    std::set<std::string> before;
    for (const auto& entry : existing->second["cobsv"]) before.insert(entry["txid"].get<std::string>());
    if (before != txids)
      Refuse("LoteCobVOperacaoInvalida", "loteCobV.cobsv",
             "Um lote criado não pode ganhar nem perder solicitações de cobranças.");
  } else {
    for (const auto& t : txids)
      if (FindLocked("cobv", t))
        Refuse("LoteCobVOperacaoInvalida", "loteCobV.cobsv", "A cobrança " + t + " já se encontra criada.");
  }
  // A replaced batch keeps its first criacao.
  Json batch = {{"id", id},
                {"descricao", request["descricao"]},
                {"criacao", existing != batches_.end() ? existing->second["criacao"] : Json(UtcNowText())},
                {"cobsv", Json::array()}};
  for (const auto& item : request["cobsv"]) {
    // Each entry gets a fresh criacao on every put.
    Json entry = {{"txid", item["txid"]}, {"criacao", UtcNowText()}};
    Json cob = item;
    cob.erase("txid");
    try {
      // The item without its txid is the charge request. On a replace, this becomes a revision of
      // the existing charge.
      PutChargeLocked("cobv", item["txid"], cob);
      entry["status"] = "CRIADA";
    } catch (const ApiFailure& f) {
      entry["status"] = "NEGADA";
      entry["problema"] = {{"type", "https://pix.bcb.gov.br/api/v2/error/" + f.type},
                           {"title", "Cobrança inválida."},
                           {"status", f.status},
                           {"detail", f.what()}};
    }
    batch["cobsv"].push_back(entry);
  }
  batches_[id] = batch;
}

// Works on a copy taken under the lock and releases the lock before the loop, because ReviseCharge
// takes mutex_ itself. The result is written back under a new lock.
void SandboxStore::ReviseBatch(std::int64_t id, const Json& request) {
  Json batch;
  {
    std::lock_guard lock(mutex_);
    const auto it = batches_.find(id);
    if (it == batches_.end()) throw ApiFailure(404, "LoteCobVNaoEncontrado", "Lote não encontrado.");
    batch = it->second;
  }
  if (request.contains("descricao")) batch["descricao"] = request["descricao"];
  for (const auto& item : request.value("cobsv", Json::array())) {
    Json* entry = nullptr;
    for (auto& e : batch["cobsv"])
      if (e["txid"] == item["txid"]) entry = &e;
    // Only txids already in the batch may be revised.
    if (!entry)
      Refuse("LoteCobVOperacaoInvalida", "loteCobV.cobsv",
             "A cobrança " + item["txid"].get<std::string>() + " não pertence a este lote.");
    Json changes = item;
    changes.erase("txid");
    try {
      // Success marks the entry CRIADA and drops any earlier problem. A failure marks it NEGADA
      // with the new problem.
      ReviseCharge("cobv", item["txid"], changes);
      (*entry)["status"] = "CRIADA";
      entry->erase("problema");
    } catch (const ApiFailure& f) {
      (*entry)["status"] = "NEGADA";
      (*entry)["problema"] = {{"type", "https://pix.bcb.gov.br/api/v2/error/" + f.type},
                              {"title", "Cobrança inválida."},
                              {"status", f.status},
                              {"detail", f.what()}};
    }
  }
  std::lock_guard lock(mutex_);
  batches_[id] = batch;
}

// Unknown ids get a 404.
Json SandboxStore::FindBatch(std::int64_t id) const {
  std::lock_guard lock(mutex_);
  const auto it = batches_.find(id);
  if (it == batches_.end()) throw ApiFailure(404, "LoteCobVNaoEncontrado", "Lote não encontrado.");
  return it->second;
}

Json SandboxStore::ListBatches(const ListQuery& query) const {
  std::lock_guard lock(mutex_);
  std::vector<ListedItem> items;
  // Batches are offered to the filters by their creation time.
  for (const auto& [id, batch] : batches_) items.push_back(Listed(batch, TextOr(batch, "criacao")));
  return query.Answer("lotes", items);
}

// ---- Webhooks ----------------------------------------------------------------

void SandboxStore::PutWebhook(const std::string& chave, const std::string& url) {
  // Creates or replaces the webhook for a key. The cnpj always comes from the fixed receiver.
  std::lock_guard lock(mutex_);
  Json& hook = webhooks_[chave];
  // operator[] leaves a null for a new key, so only a replaced hook keeps its first criacao.
  const Json criacao = hook.is_object() ? hook["criacao"] : Json(UtcNowText());
  hook = {{"webhookUrl", url}, {"chave", chave}, {"cnpj", kRecebedor["cnpj"]}, {"criacao", criacao}};
}

Json SandboxStore::FindWebhook(const std::string& chave) const {
  std::lock_guard lock(mutex_);
  const auto it = webhooks_.find(chave);
  // Unknown keys get a 404.
  if (it == webhooks_.end()) throw ApiFailure(404, "WebhookNaoEncontrado", "Webhook não encontrado para a chave.");
  return it->second;
}

Json SandboxStore::ListWebhooks(const ListQuery& query) const {
  std::lock_guard lock(mutex_);
  std::vector<ListedItem> items;
  // Webhooks are offered to the filters by their creation time.
  for (const auto& [chave, hook] : webhooks_) items.push_back(Listed(hook, TextOr(hook, "criacao")));
  return query.Answer("webhooks", items);
}

void SandboxStore::DeleteWebhook(const std::string& chave) {
  std::lock_guard lock(mutex_);
  // Deleting a key that has no webhook gives a 404.
  if (webhooks_.erase(chave) == 0)
    throw ApiFailure(404, "WebhookNaoEncontrado", "Webhook não encontrado para a chave.");
}

}  // namespace norvex::sim
