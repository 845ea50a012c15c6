/*
 * Dispatches one Pix API request. The resource path is split into segments and matched against a
 * fixed route table, which throws 404 for an unknown path and 405 with an Allow list for a wrong
 * method. The first segment then picks the resource family, and a PUT, POST or PATCH body is
 * checked against the operation's schema. The call then goes to the SandboxStore operation chosen
 * by family, segment count and method. The family supplies the problem types and property prefix
 * of every refusal raised along the way.
 */
#include "sim/psp/pix_api.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "platform/text/text_ops.h"

namespace norvex::sim {
namespace {

// One resource of the API: its path template ("*" for a parameter) and methods.
struct Route {
  // Literal segments must be equal; "*" accepts any non-empty segment.
  std::vector<std::string_view> pattern;
  // Used in the 405 message and as the key for the request schema lookup.
  std::string_view pathTemplate;
  std::vector<std::string_view> methods;
};

// Built once on first use; Match takes the first entry whose length and segments fit the path.
const std::vector<Route>& Routes() {
  static const std::vector<Route> routes = {
      {{"cob"}, "/cob", {"GET", "POST"}},
      {{"cob", "*"}, "/cob/{txid}", {"GET", "PUT", "PATCH"}},
      {{"cobv"}, "/cobv", {"GET"}},
      {{"cobv", "*"}, "/cobv/{txid}", {"GET", "PUT", "PATCH"}},
      {{"pix"}, "/pix", {"GET"}},
      {{"pix", "*"}, "/pix/{e2eid}", {"GET"}},
      {{"pix", "*", "devolucao", "*"}, "/pix/{e2eid}/devolucao/{id}", {"GET", "PUT"}},
      {{"loc"}, "/loc", {"GET", "POST"}},
      {{"loc", "*"}, "/loc/{id}", {"GET"}},
      {{"loc", "*", "txid"}, "/loc/{id}/txid", {"DELETE"}},
      {{"lotecobv"}, "/lotecobv", {"GET"}},
      {{"lotecobv", "*"}, "/lotecobv/{id}", {"GET", "PUT", "PATCH"}},
      {{"webhook"}, "/webhook", {"GET"}},
      {{"webhook", "*"}, "/webhook/{chave}", {"GET", "PUT", "DELETE"}},
  };
  return routes;
}

// The problem types and property prefix of each family.
struct Family {
  // name is a route's first segment; invalid is the problem type for bad bodies and identifiers,
  // query for bad query parameters; prefix names the property in body violations.
  std::string_view name, invalid, query, prefix;
};
// Every route's first segment has an entry here, so after Match succeeds the fallback to the cob
// family is not reached from ServePixApi.
const Family& FamilyOf(const std::string& first) {
  static const Family families[] = {
      {"cob", "CobOperacaoInvalida", "CobConsultaInvalida", "cob"},
      {"cobv", "CobVOperacaoInvalida", "CobVConsultaInvalida", "cobv"},
      {"pix", "PixDevolucaoInvalida", "PixConsultaInvalida", "devolucao"},
      {"loc", "PayloadLocationOperacaoInvalida", "PayloadLocationConsultaInvalida", "loc"},
      {"lotecobv", "LoteCobVOperacaoInvalida", "LoteCobVConsultaInvalida", "loteCobV"},
      {"webhook", "WebhookOperacaoInvalida", "WebhookConsultaInvalida", "webhook"},
  };
  for (const auto& f : families)
    if (f.name == first) return f;
  return families[0];
}

// Splits on '/' after dropping one leading slash, keeping empty pieces: "/cob/ABC" gives
// {"cob","ABC"}, "/cob/" gives {"cob",""}, which no route accepts because "*" needs a non-empty
// segment, and "" gives {""}, which ends in 404.
std::vector<std::string> Segments(const std::string& resource) {
  std::vector<std::string> out;
  std::size_t start = resource.empty() || resource[0] != '/' ? 0 : 1;
  while (start <= resource.size()) {
    const auto at = resource.find('/', start);
    out.push_back(resource.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) break;
    start = at + 1;
  }
  return out;
}

// A path that fits a route but not its method is refused with 405 and an Allow value such as "GET,
// PUT, PATCH", built in the route's own method order.
const Route& Match(const std::vector<std::string>& seg, const std::string& method) {
  for (const auto& r : Routes()) {
    if (r.pattern.size() != seg.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < seg.size(); ++i)
      same = same && (r.pattern[i] == "*" ? !seg[i].empty() : r.pattern[i] == seg[i]);
    if (!same) continue;
    if (std::find(r.methods.begin(), r.methods.end(), method) == r.methods.end()) {
      std::string allow;
      for (auto m : r.methods) allow += (allow.empty() ? "" : ", ") + std::string(m);
      ApiFailure failure(405, "", "O método " + method + " não é aceito por " + std::string(r.pathTemplate) + ".");
      failure.allow = allow;
      throw failure;
    }
    return r;
  }
  // No route of the same length matched every segment.
  throw ApiFailure(404, "NaoEncontrado", "Recurso desconhecido.");
}

// The request body, checked against its schema.
Json CheckedBody(const ApiCall& call, const Route& route, const Family& family) {
  const std::string prefix(family.prefix), type(family.invalid);
  // Parsed without exceptions, so malformed text is detected through is_discarded instead of a
  // throw.
  const Json body = Json::parse(call.body, nullptr, false);
  if (body.is_discarded()) Refuse(type, prefix, "O corpo da requisição não é um JSON válido.");
  const std::string schema = ApiSchemas::RequestSchema(std::string(route.pathTemplate), text::LowerAscii(call.method));
  // Operations without a request schema pass their body unchecked.
  if (schema.empty()) return body;
  // Checked as plain JSON: the validator reads nlohmann::json.
  auto violacoes = ApiSchemas::Official().Check(schema, nlohmann::json::parse(call.body), prefix);
  // Every violation found is attached to the single 400 answer.
  if (!violacoes.empty())
    throw ApiFailure(400, type, "A requisição não respeita o schema ou está semanticamente errada.",
                     std::move(violacoes));
  return body;
}

// Checks an identifier taken from the path against a named component schema; the first violation's
// reason is replaced by one naming the property, e.g. "cob.txid".
void CheckIdentifier(const std::string& value, const char* schema, const Family& family, const std::string& property) {
  auto violacoes = ApiSchemas::Official().Check(std::string("/components/schemas/") + schema, value, property);
  if (!violacoes.empty()) {
    const std::string reason = "O campo " + property + " não respeita o schema.";
    violacoes.front().razao = reason;
    throw ApiFailure(400, std::string(family.invalid), reason, std::move(violacoes));
  }
}

// The whole text must be a decimal int64: "12a", "" or an out-of-range number all answer 404 with
// the given type, not 400.
std::int64_t IdOf(const std::string& text, const char* notFoundType) {
  std::int64_t id = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
  if (error != std::errc() || end != text.data() + text.size()) throw ApiFailure(404, notFoundType, "Não encontrado.");
  return id;
}

// ListQuery's invalid_argument becomes a 400 under the family's query type, with its message both
// as the detail and as a violation on "parametros".
ListQuery QueryOf(const std::string& kind, const ApiCall& call, const Family& family) {
  try {
    return ListQuery(kind, call.params);
  } catch (const std::invalid_argument& e) {
    throw ApiFailure(400, std::string(family.query), e.what(), {{e.what(), "parametros"}});
  }
}

// An absent revisao means the current revision; a present one must be an int with nothing after
// it.
std::optional<int> Revision(const ApiCall& call, const Family& family) {
  const auto it = call.params.find("revisao");
  if (it == call.params.end()) return std::nullopt;
  int value = 0;
  const std::string& text = it->second;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size())
    Refuse(std::string(family.query), "revisao", "O parâmetro revisao não respeita o schema.");
  return value;
}

}  // namespace

ApiAnswer ServePixApi(SandboxStore& store, const ApiCall& call) {
  const std::vector<std::string> seg = Segments(call.resource);
  const Route& route = Match(seg, call.method);
  const Family& family = FamilyOf(seg[0]);
  const std::string kind(family.name);
  const std::string& m = call.method;
  // Only these methods carry a body; the others get a null Json that no branch below reads.
  const bool hasBody = m == "PUT" || m == "POST" || m == "PATCH";
  const Json body = hasBody ? CheckedBody(call, route, family) : Json();
  // Default 200 answer; branches fill its body and return it through a comma expression.
  ApiAnswer answer{200, std::nullopt, kind};

  if (kind == "cob" || kind == "cobv") {
    if (seg.size() == 1 && m == "GET")
      return answer.body = store.ListCharges(kind, QueryOf(kind, call, family)), answer;
    // With one segment and not GET this is POST /cob; the empty txid is passed to the store in
    // place of one from the path.
    if (seg.size() == 1) return {201, store.PutCharge(kind, {}, body), kind};
    if (m == "PUT") {
      // PUT creates under the txid taken from the path, so that txid is first checked against the
      // TxId schema.
      CheckIdentifier(seg[1], "TxId", family, kind + ".txid");
      return {201, store.PutCharge(kind, seg[1], body), kind};
    }
    if (m == "PATCH") return answer.body = store.ReviseCharge(kind, seg[1], body), answer;
    // What remains is GET of one charge, with the optional revision and the call's payment rules.
    return answer.body = store.ConsultCharge(kind, seg[1], Revision(call, family), call.rules), answer;
  }
  if (kind == "pix") {
    if (seg.size() == 1) return answer.body = store.ListPix(QueryOf(kind, call, family)), answer;
    if (seg.size() == 2) return answer.body = store.FindPix(seg[1]), answer;
    // Four segments: GET reads a refund, anything else is PUT, which creates refund seg[3] of Pix
    // seg[1].
    if (m == "GET") return answer.body = store.FindRefund(seg[1], seg[3]), answer;
    CheckIdentifier(seg[3], "DevolucaoId", family, "devolucao.id");
    return {201, store.Refund(seg[1], seg[3], body, call.rules), kind};
  }
  if (kind == "loc") {
    if (seg.size() == 1 && m == "GET") return answer.body = store.ListLocations(QueryOf(kind, call, family)), answer;
    // POST /loc creates a location of the body's tipoCob.
    if (seg.size() == 1) return {201, store.CreateLocation(body["tipoCob"]), kind};
    const std::int64_t id = IdOf(seg[1], "PayloadLocationNaoEncontrado");
    // Three segments can only be DELETE /loc/{id}/txid.
    return answer.body = seg.size() == 3 ? store.UnlinkLocation(id) : store.FindLocation(id), answer;
  }
  if (kind == "lotecobv") {
    if (seg.size() == 1) return answer.body = store.ListBatches(QueryOf(kind, call, family)), answer;
    const std::int64_t id = IdOf(seg[1], "LoteCobVNaoEncontrado");
    if (m == "GET") return answer.body = store.FindBatch(id), answer;
    // PUT replaces the batch and PATCH revises it; both answer 202 without a body.
    if (m == "PUT")
      store.PutBatch(id, body);
    else
      store.ReviseBatch(id, body);
    return {202, std::nullopt, kind};
  }
  // webhook
  if (seg.size() == 1) return answer.body = store.ListWebhooks(QueryOf(kind, call, family)), answer;
  if (m == "GET") return answer.body = store.FindWebhook(seg[1]), answer;
  if (m == "DELETE") return store.DeleteWebhook(seg[1]), ApiAnswer{204, std::nullopt, kind};
  // What remains is PUT /webhook/{chave}; it answers 200 with no body.
  store.PutWebhook(seg[1], body["webhookUrl"]);
  return answer;
}

}  // namespace norvex::sim
