// Request handling of the PSP sandbox: operator calls, token requests, the
// providers' own calls and the standard Pix API resources.
#include <openssl/ssl.h>

#include <stdexcept>

#include "platform/crypto/crypto_error.h"
#include "platform/crypto/keys.h"
#include "platform/text/base64.h"
#include "platform/text/text_ops.h"
#include "sim/psp/cep_route.h"
#include "sim/psp/itau_certificate_route.h"
#include "sim/psp/matera_payment_page.h"
#include "sim/psp/location_payload.h"
#include "sim/psp/pix_api.h"
#include "sim/psp/sandbox_impl.h"

namespace norvex::sim {
namespace {

constexpr char kJson[] = "application/json";

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// Empty pieces are kept so that positions follow the path: "a//b" gives {"a", "", "b"}, a trailing
// slash adds an empty last piece, and "" gives {""}.
std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (true) {
    const auto at = text.find(separator, start);
    out.emplace_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return out;
    start = at + 1;
  }
}

int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string FormDecode(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out += ' ';
    } else if (text[i] == '%' && i + 2 < text.size() && Hex(text[i + 1]) >= 0 && Hex(text[i + 2]) >= 0) {
      out += static_cast<char>(Hex(text[i + 1]) * 16 + Hex(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

// Fields of a form or JSON token body.
std::map<std::string, std::string> BodyFields(const httplib::Request& req, bool json) {
  std::map<std::string, std::string> fields;
  if (json) {
    const Json doc = Json::parse(req.body, nullptr, false);
    // Token turns this exception into a 400 invalid_request whose description is this message.
    if (!doc.is_object()) throw std::invalid_argument("corpo JSON inválido");
    // Non-string values keep their JSON text, so {"scope": 5} gives "5", while a string value
    // comes without its quotes.
    for (const auto& [k, v] : doc.items()) fields[k] = v.is_string() ? v.get<std::string>() : v.dump();
    return fields;
  }
  if (req.body.empty()) return fields;
  // Pairs without "=" are skipped and a repeated key keeps its last value. Key and value are
  // decoded separately, so an encoded "=" inside a value survives.
  for (const auto& pair : Split(req.body, '&')) {
    const auto eq = pair.find('=');
    if (eq == std::string::npos) continue;
    fields[FormDecode(pair.substr(0, eq))] = FormDecode(pair.substr(eq + 1));
  }
  return fields;
}

std::string Bearer(const httplib::Request& req) {
  const std::string value = req.get_header_value("Authorization");
  // The scheme is matched in any letter case, so "BEARER abc" gives "abc".
  if (value.size() > 7 && text::SameTextIgnoringCase(value.substr(0, 7), "Bearer ")) return value.substr(7);
  return {};
}

std::string QueryOf(const httplib::Request& req) {
  // Uses the raw target, so the query stays percent-encoded, as the journal records it.
  const auto q = req.target.find('?');
  return q == std::string::npos ? std::string() : req.target.substr(q + 1);
}

void Send(httplib::Response& res, int status, const Json& body) {
  res.status = status;
  res.set_content(body.dump(), kJson);
}

constexpr char kProblemJson[] = "application/problem+json";

const char* ReasonOf(int status) {
  switch (status) {
    case 401: return "Unauthorized";
    case 405: return "Method Not Allowed";
    default: return "Error";
  }
}

// An error answer in the provider's shape; the standard one is an RFC 7807
// problem with the API's type. Statuses the API gives no type of its own
// (401, 405) say "about:blank", as RFC 7807 prescribes.
void Problem(httplib::Response& res, const ProviderProfile* profile, int status, const std::string& type,
             const std::string& detail, const std::vector<Violacao>& violacoes = {}) {
  // Profiles with bbShapes answer 401 and 403 as statusCode/error/message. Every other status goes
  // out as an "erros" list whose codigo adds the status to 4000000, so 404 becomes "4000404".
  if (profile && profile->bbShapes) {
    if (status == 401 || status == 403) {
      const std::string error = type.empty() ? ReasonOf(status) : type;
      Send(res, status, {{"statusCode", status}, {"error", error}, {"message", detail}});
    } else {
      Send(res, status,
           {{"erros", Json::array({{{"codigo", std::to_string(4000000 + status)},
                                    {"versao", "1"},
                                    {"mensagem", detail},
                                    {"ocorrencia", type}}})}});
    }
    return;
  }
  Json body = Json::object();
  body["type"] = type.empty() ? "about:blank" : "https://pix.bcb.gov.br/api/v2/error/" + type;
  body["title"] = type.empty() ? ReasonOf(status) : type;
  body["status"] = status;
  body["detail"] = detail;
  if (!violacoes.empty()) {
    body["violacoes"] = Json::array();
    for (const auto& v : violacoes) body["violacoes"].push_back({{"razao", v.razao}, {"propriedade", v.propriedade}});
  }
  res.status = status;
  res.set_content(body.dump(), kProblemJson);
}

void Problem(httplib::Response& res, const ProviderProfile* profile, const ApiFailure& f) {
  // A failure that carries allowed methods, such as a 405 raised by the Pix API code, gets the
  // same Allow header that MethodNotAllowed sets.
  if (!f.allow.empty()) res.set_header("Allow", f.allow);
  Problem(res, profile, f.status, f.type, f.what(), f.violacoes);
}

void MethodNotAllowed(httplib::Response& res, const ProviderProfile* profile, const std::string& method,
                      const std::string& allow) {
  res.set_header("Allow", allow);
  Problem(res, profile, 405, "", method + " não é aceito aqui");
}

// A request without a usable access token (RFC 6750).
void Unauthorized(httplib::Response& res, const ProviderProfile* profile, bool tokenSent) {
  // error="invalid_token" is added only when a token was sent, so a request without one is just
  // asked to authenticate.
  res.set_header("WWW-Authenticate",
                 tokenSent ? R"(Bearer realm="pix", error="invalid_token")" : R"(Bearer realm="pix")");
  Problem(res, profile, 401, "", "Token de acesso ausente, inválido ou expirado");
}

Json RenameKey(const Json& object, const std::string& from, const std::string& to) {
  Json out = Json::object();
  // Builds a new object in which only the key `from` is renamed. If `to` also exists, the value
  // copied last wins.
  for (const auto& [k, v] : object.items()) out[k == from ? to : k] = v;
  return out;
}

bool HasVerifiedClientCertificate(const httplib::Request& req) {
  // Router::Run uses this to enforce requireClientCertificate, and Record uses it to fill the
  // journal's clientCertificate flag.
  return req.ssl && SSL_get0_peer_certificate(req.ssl) && SSL_get_verify_result(req.ssl) == X509_V_OK;
}

// One request to a provider: "/<slug>/<role>" + rest.
struct Call {
  const httplib::Request& req;
  httplib::Response& res;
  const ProviderProfile& profile;
  std::string role;
  std::string rest;
};

}  // namespace

// Record runs after any fault has changed the response, so status is the one the client gets. The
// lock covers only the push, so copying headers and body happens outside it.
void PspSandbox::Impl::Record(const httplib::Request& req, const httplib::Response& res) {
  JournalEntry e;
  e.method = req.method;
  e.path = req.path;
  e.query = QueryOf(req);
  for (const auto& [k, v] : req.headers) e.headers.emplace_back(k, v);
  e.body = req.body;
  e.clientCertificate = HasVerifiedClientCertificate(req);
  e.status = res.status;
  std::lock_guard lock(journalMutex);
  journal.push_back(std::move(e));
}

namespace {

class Router {
 public:
  Router(PspSandbox::Impl& m, Call& c) : m_(m), c_(c) {}

  // Checks run in a fixed order: client certificate, token path, the provider's own calls, then
  // API resources. Only API resources go through Authorized, so token requests need no bearer
  // token.
  void Run() {
    const auto& p = c_.profile;
    // With requireClientCertificate set, a request without a verified certificate gets 403 unless
    // its role is exempt in the profile or its rest contains "/solicitacao". This check runs
    // before the token path, so token requests need the certificate too.
    if (m_.options.requireClientCertificate && !HasVerifiedClientCertificate(c_.req) &&
        std::find(p.rolesWithoutClientCertificate.begin(), p.rolesWithoutClientCertificate.end(), c_.role) ==
            p.rolesWithoutClientCertificate.end() &&
        c_.rest.find("/solicitacao") == std::string::npos)
      return Problem(c_.res, &p, 403, "AcessoNegado", "Certificado do cliente exigido");
    for (auto path : p.tokenPaths)
      if (c_.rest == path) return Token();
    if (!p.paymentSimulationPath.empty() && c_.rest == p.paymentSimulationPath) return PaymentSimulation();
    if (!p.payPathPrefix.empty() && StartsWith(c_.rest, p.payPathPrefix)) return PayByTxid();
    if (!p.certificatePathPart.empty() && c_.rest.find(p.certificatePathPart) != std::string::npos)
      return IssueCertificate();
    // The matched base is cut off, so the Pix API sees plain resources: rest "/api/v2/cob/abc"
    // with base "/api/v2" leaves "/cob/abc".
    const std::string_view base = MatchApiBase(p, c_.rest);
    if (base.empty()) return Problem(c_.res, &p, 404, "NaoEncontrado", "Caminho desconhecido: " + c_.rest);
    // Authorized has already written the error answer when it returns false.
    if (!Authorized()) return;
    Resource(c_.rest.substr(base.size()));
  }

 private:
  const ProviderProfile& P() const { return c_.profile; }
  const SandboxOptions& O() const { return m_.options; }

  // Basic compares the decoded header with "id:secret". Body needs both fields to match. ClientId
  // needs a matching id and refuses a body that also carries client_secret.
  bool CredentialsOk(const std::map<std::string, std::string>& fields) const {
    switch (P().style) {
      case TokenStyle::Basic: {
        const std::string value = c_.req.get_header_value("Authorization");
        // A header of exactly "Basic " (six characters) is refused before any decoding.
        if (value.size() <= 6 || !text::SameTextIgnoringCase(value.substr(0, 6), "Basic ")) return false;
        return text::Base64Decode(value.substr(6)) == O().clientId + ":" + O().clientSecret;
      }
      case TokenStyle::Body:
        return fields.count("client_id") && fields.at("client_id") == O().clientId &&
               fields.count("client_secret") && fields.at("client_secret") == O().clientSecret;
      case TokenStyle::ClientId:
        return fields.count("client_id") && fields.at("client_id") == O().clientId && !fields.count("client_secret");
    }
    return false;
  }

  // The first failed check decides the error, in this order: method, body, grant type, scope,
  // client_id header, credentials. So a wrong secret with a missing grant_type reports
  // unsupported_grant_type, not invalid_client.
  void Token() {
    if (c_.req.method != "POST") return MethodNotAllowed(c_.res, &P(), c_.req.method, "POST");
    std::map<std::string, std::string> fields;
    try {
      fields = BodyFields(c_.req, P().jsonTokenBody);
    } catch (const std::exception& e) {
      return Send(c_.res, 400, {{"error", "invalid_request"}, {"error_description", e.what()}});
    }
    const std::string grant = P().grantTypeInQuery ? c_.req.get_param_value("grant_type")
                                                   : (fields.count("grant_type") ? fields["grant_type"] : "");
    // noGrantType reverses the rule: such profiles refuse any grant_type field and accept a body
    // without one.
    if (P().noGrantType ? fields.count("grant_type") > 0 : grant != "client_credentials")
      return Send(c_.res, 400, {{"error", "unsupported_grant_type"}});
    if (P().wantsScope && (!fields.count("scope") || fields["scope"].empty()))
      return Send(c_.res, 400, {{"error", "invalid_scope"}});
    if (P().requireClientIdHeader && c_.req.get_header_value("client_id") != O().clientId)
      return Send(c_.res, 400, {{"error", "invalid_request"}, {"error_description", "cabeçalho client_id"}});
    if (!CredentialsOk(fields)) return Send(c_.res, 401, {{"error", "invalid_client"}});
    Json answer = Json::object();
    // The token is issued under the profile's slug, and Authorized checks it with the same slug,
    // so a token from one provider is refused by another.
    answer["access_token"] = m_.store->IssueToken(std::string(P().slug), O().tokenSeconds);
    answer["token_type"] = "Bearer";
    answer["expires_in"] = O().tokenSeconds;
    if (fields.count("scope")) answer["scope"] = fields["scope"];
    // This refresh token is random and is not handed to the store.
    if (P().refreshToken) answer["refresh_token"] = RandomAlnum(40);
    if (P().echoClientId) answer["client_id"] = O().clientId;
    c_.res.set_header("Cache-Control", "no-store");
    c_.res.set_header("Pragma", "no-cache");
    Send(c_.res, P().tokenStatus, answer);
  }

  bool Authorized() {
    const std::string token = Bearer(c_.req);
    // For the fixed-token role, only the configured sandbox token passes and an issued token is
    // refused. Every other role is checked against the store.
    const bool fixedToken = !P().fixedTokenRole.empty() && c_.role == P().fixedTokenRole;
    const bool ok = fixedToken ? token == O().sicoobSandboxToken : m_.store->TokenValid(std::string(P().slug), token);
    if (!ok) {
      Unauthorized(c_.res, &P(), !token.empty());
      return false;
    }
    // Header rules apply only after the token passes: a missing correlation id gives 400, while a
    // wrong echoed token or client_id gives 403.
    if (P().requireCorrelationId && c_.req.get_header_value("x-correlationID").empty()) {
      Problem(c_.res, &P(), 400, "RequisicaoInvalida", "Cabeçalho x-correlationID ausente");
      return false;
    }
    if (!P().tokenEchoRole.empty() && c_.role == P().tokenEchoRole && c_.req.get_header_value("x-sandbox-token") != token) {
      Problem(c_.res, &P(), 403, "AcessoNegado", "Cabeçalho x-sandbox-token ausente ou diferente do token");
      return false;
    }
    if (P().requireClientIdHeader && c_.req.get_header_value("client_id") != O().clientId) {
      Problem(c_.res, &P(), 403, "AcessoNegado", "Cabeçalho client_id ausente");
      return false;
    }
    return true;
  }

  // The charge as this provider shows it.
  Json Shown(const Json& charge, bool created, const std::string& kind) const {
    // The rename role changes the copy-and-paste field on every answer about an immediate charge.
    // brcodeField applies to any kind, but only to 201 answers. When both apply, the rename role
    // wins.
    if (!P().copyPasteRenameRole.empty() && c_.role == P().copyPasteRenameRole && kind == "cob")
      return RenameKey(charge, "pixCopiaECola", std::string(P().copyPasteRenamedTo));
    if (P().brcodeField && created) return RenameKey(charge, "pixCopiaECola", "brcode");
    return charge;
  }

  void Resource(const std::string& resource) {
    std::string path = resource;
    std::string method = c_.req.method;
    // For bbShapes, "/cobqrcode" takes only PUT and maps onto "/cob". PUT "/cobqrcode/" becomes
    // POST "/cob", PUT "/cobqrcode/abc" becomes PUT "/cob/abc", and a PUT on "/cob" itself also
    // becomes POST. A list query carrying "inicio" gets 404.
    if (P().bbShapes) {
      // BB creates with PUT /cobqrcode/ and lists no charges by date.
      if (StartsWith(path, "/cobqrcode")) {
        if (method != "PUT") return MethodNotAllowed(c_.res, &P(), method, "PUT");
        path = "/cob" + path.substr(std::string_view("/cobqrcode").size());
        if (path == "/cob" || path == "/cob/") path = "/cob", method = "POST";
      } else if (method == "PUT" && (path == "/cob" || path == "/cob/")) {
        path = "/cob", method = "POST";
      } else if (method == "GET" && (path == "/cob" || path == "/cobv") && c_.req.has_param("inicio")) {
        return Problem(c_.res, &P(), 404, "Endpoint não disponível", "Consulta de lista não disponível");
      }
    }
    if (P().noPostCob && method == "POST" && path == "/cob") return MethodNotAllowed(c_.res, &P(), method, "GET");
    try {
      // The automatic pay and refund settings go with each call, so ServePixApi can settle a
      // charge after the set number of consultations or seconds.
      const ApiCall call{method, path, c_.req.params, c_.req.body,
                         {O().payAfterConsultations, O().payAfterSeconds, O().refundAfterConsultations}};
      const ApiAnswer answer = ServePixApi(*m_.store, call);
      c_.res.status = StatusOf(answer, method, path);
      // created comes from the API's own status, not from StatusOf. A profile whose creation
      // answer is 200 still has its body renamed as a creation.
      if (answer.body) c_.res.set_content(Shown(*answer.body, answer.status == 201, answer.kind).dump(), kJson);
      if (answer.kind == "loc" && method == "POST" && answer.body) {  // where the new location can be read
        // dump() writes the id as JSON text, so a numeric id 7 gives a Location of Host + request
        // path + "/7".
        const std::string id = (*answer.body)["id"].dump();
        c_.res.set_header("Location", c_.req.get_header_value("Host") + c_.req.path + "/" + id);
      }
    } catch (const ApiFailure& f) {
      Problem(c_.res, &P(), f);
    }
  }

  // The provider's own success statuses where they differ from the API's.
  int StatusOf(const ApiAnswer& answer, const std::string& method, const std::string& path) const {
    // Overrides depend only on kind and method, so every cob answer to PUT goes out with
    // putCobStatus. Failures never get here; they leave as ApiFailure.
    if (answer.kind == "cob" && method == "POST") return P().postCobStatus;
    if (answer.kind == "cob" && method == "PUT") return P().putCobStatus;
    if (answer.kind == "cob" && method == "PATCH") return P().patchCobStatus;
    if (answer.kind == "cobv" && method == "PUT") return P().putCobvStatus;
    // Refunds are told apart from other PUTs on "pix" by "/devolucao/" in the path.
    const bool refund = path.find("/devolucao/") != std::string::npos;
    if (answer.kind == "pix" && method == "PUT" && refund) return P().refundStatus;
    return answer.status;
  }

  void PaymentSimulation() {
    // Only the presence of gw-app-key is checked, not its value; after that, a bearer token issued
    // under this profile is required.
    if (!c_.req.has_param("gw-app-key")) return Problem(c_.res, &P(), 401, "error", "gw-app-key ausente");
    if (!m_.store->TokenValid(std::string(P().slug), Bearer(c_.req)))
      return Problem(c_.res, &P(), 401, "error", "Token de acesso ausente, inválido ou expirado");
    const Json body = Json::parse(c_.req.body, nullptr, false);
    const std::string copyPaste = body.is_object() ? body.value("pix", std::string()) : std::string();
    const auto txid = m_.store->TxidOfCopyPaste(copyPaste);
    // An unknown code and an already paid charge both give 200 with code 1, so a caller must read
    // code rather than the status.
    if (!txid || !m_.store->PayCharge(*txid))
      return Send(c_.res, 200, {{"code", 1}, {"texto", "Código Pix não encontrado ou já pago"}});
    Send(c_.res, 200, {{"code", 0}, {"texto", "Pagamento efetuado com sucesso"}});
  }

  void PayByTxid() {
    if (Bearer(c_.req) != O().pagSeguroTokenPay) return Unauthorized(c_.res, &P(), !Bearer(c_.req).empty());
    // The txid is whatever follows the prefix: prefix "/pix/pay/" and rest "/pix/pay/abc" give
    // "abc", and the body must repeat it in tx_id.
    const std::string txid = c_.rest.substr(P().payPathPrefix.size());
    const Json body = Json::parse(c_.req.body, nullptr, false);
    if (!body.is_object() || body.value("status", "") != "PAID" || body.value("tx_id", "") != txid)
      return Problem(c_.res, &P(), 400, "RequisicaoInvalida", "Esperado {\"status\":\"PAID\",\"tx_id\":txid}");
    if (!m_.store->PayCharge(txid)) return Problem(c_.res, &P(), 404, "CobNaoEncontrado", "Cobrança não encontrada");
    Send(c_.res, 200, {{"status", "PAID"}, {"tx_id", txid}});
  }

  void IssueCertificate() {
    if (c_.req.method != "POST") return MethodNotAllowed(c_.res, &P(), c_.req.method, "POST");
    const std::string token = Bearer(c_.req);
    // A first certificate comes with the portal's temporary token (any
    // non-empty one here); a renewal needs a token this sandbox issued.
    const bool renewal = c_.rest.find("/renovacao") != std::string::npos;
    if (token.empty() || (renewal && !m_.store->TokenValid(std::string(P().slug), token)))
      return Unauthorized(c_.res, &P(), !token.empty());
    const ItauCertificateAnswer answer =
        AnswerItauCertificate(*m_.authority, c_.req.body, !renewal, O().clientId, O().clientSecret);
    // Failures are answered in the provider's problem shape, with the status chosen by the
    // certificate answer.
    if (answer.status != 200) return Problem(c_.res, &P(), answer.status, "RequisicaoInvalida", answer.error);
    c_.res.status = 200;
    c_.res.set_content(answer.body, "text/plain");
  }

  PspSandbox::Impl& m_;
  Call& c_;
};

// A provider with an API of its own.
void ServeOwnApi(PspSandbox::Impl& m, const Call& call) {
  // ServiceRequest holds only references to this request, the options and the store, so it must
  // not outlive the call.
  const ServiceRequest request{call.req, call.res, call.role, call.rest, m.options, *m.store};
  try {
    switch (call.profile.service) {
      case Service::MercadoPago: return m.mercadoPago.Serve(request);
      case Service::Shipay: return m.shipay.Serve(request);
      case Service::PixPdv: return m.pixPdv.Serve(request);
      case Service::PixApi: break;
    }
  } catch (const ApiFailure& f) {  // the store refused what the service asked: a fault of the sandbox
    // A null profile gives the standard problem shape, whichever provider was called.
    return Problem(call.res, nullptr, 500, "ErroInternoDoServidor", f.what());
  }
}

}  // namespace

void PspSandbox::Impl::Dispatch(const httplib::Request& req, httplib::Response& res) {
  try {
    const std::string& path = req.path;
    // Operator calls are checked first and pass through no certificate or token check. POST
    // "/_sandbox/pagar/abc" pays abc, and "saude", "jwks" and "diario" report health, the signing
    // key set and the journal.
    if (StartsWith(path, "/_sandbox/")) {
      const std::vector<std::string> seg = Split(path.substr(1), '/');
      if (seg.size() == 3 && seg[1] == "pagar" && req.method == "POST") {
        if (store->PayCharge(seg[2])) return Send(res, 200, {{"txid", seg[2]}, {"status", "CONCLUIDA"}});
        return Problem(res, nullptr, 404, "CobNaoEncontrado", "Cobrança ativa não encontrada: " + seg[2]);
      }
      if (seg.size() == 2 && seg[1] == "saude") return Send(res, 200, {{"status", "ok"}});
      if (seg.size() == 2 && seg[1] == "jwks" && req.method == "GET") return Send(res, 200, KeySet(serverCredentials));
      if (seg.size() == 2 && seg[1] == "diario" && req.method == "GET") return Send(res, 200, JournalShown());
      return Problem(res, nullptr, 404, "NaoEncontrado", "Chamada de operador desconhecida");
    }
    // Location payloads, the CEP route and the payment page are tried before provider routing.
    // Each returns once it has answered.
    if (StartsWith(path, "/qr/v2/")) return Payload(req, res);
    if (AtenderCep(req, res)) return;
    if (AtenderPaginaPagamentoMatera(req, res, *store)) return;
    const std::vector<std::string> seg = Split(path.size() > 1 ? path.substr(1) : "", '/');
    // At least three pieces are needed: "/p/r/x" gives slug "p", role "r" and rest "/x", while
    // "/p/r" alone finds no provider.
    const ProviderProfile* profile = seg.size() >= 3 ? FindProfile(seg[0]) : nullptr;
    if (!profile) return Problem(res, nullptr, 404, "NaoEncontrado", "Provedor desconhecido: " + path);
    // Skips the leading slash, the slug, its slash and the role, so rest keeps its own leading
    // slash: "/p/r/cob/1" gives 4 and rest "/cob/1".
    const std::size_t restAt = 1 + seg[0].size() + 1 + seg[1].size();
    Call call{req, res, *profile, seg[1], path.substr(restAt)};
    // Profiles with their own service bypass Router, so its certificate rule and Authorized do not
    // run for them.
    if (profile->service != Service::PixApi) return ServeOwnApi(*this, call);
    Router(*this, call).Run();
  } catch (const std::exception& e) {
    // Any other exception becomes a 500 in the standard problem shape instead of leaving the
    // request without an answer.
    Problem(res, nullptr, 500, "ErroInternoDoServidor", e.what());
  }
}

// The requests received so far, for a test or a demo in another process.
// Token requests are listed without their bodies, which carry credentials.
Json PspSandbox::Impl::JournalShown() const {
  Json out = Json::array();
  std::lock_guard lock(journalMutex);
  for (const JournalEntry& e : journal) {
    Json entry = {{"metodo", e.method}, {"caminho", e.path}, {"consulta", e.query}, {"status", e.status}};
    // Uses the same split as Dispatch, here only to tell whether the entry was a token request.
    const std::vector<std::string> seg = Split(e.path.size() > 1 ? e.path.substr(1) : "", '/');
    const ProviderProfile* profile = seg.size() >= 3 ? FindProfile(seg[0]) : nullptr;
    const std::string rest = profile ? e.path.substr(1 + seg[0].size() + 1 + seg[1].size()) : std::string();
    const bool token = profile && std::find(profile->tokenPaths.begin(), profile->tokenPaths.end(), rest) !=
                                      profile->tokenPaths.end();
    if (!token) entry["corpo"] = e.body;
    out.push_back(entry);
  }
  return out;
}

// GET on a charge's location URL, as the payer's app does it (no token).
void PspSandbox::Impl::Payload(const httplib::Request& req, httplib::Response& res) {
  if (req.method != "GET") return MethodNotAllowed(res, nullptr, req.method, "GET");
  const auto payload = store->PayloadAt(req.path);
  if (!payload)
    return Problem(res, nullptr, 404, "CobPayloadNaoEncontrado",
                   "A cobrança em questão não foi encontrada para a location requisitada.");
  const std::string host = req.get_header_value("Host");
  res.status = 200;
  // The payload is signed with the server's key. The key-set URL is built from the Host header, so
  // a client is pointed at "/_sandbox/jwks" on the address it used.
  res.set_content(SignPayload(*payload, serverCredentials, "https://" + host + "/_sandbox/jwks"), "application/jose");
}

}  // namespace norvex::sim
