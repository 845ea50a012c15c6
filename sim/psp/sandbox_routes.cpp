// Request handling of the PSP sandbox: operator calls, token requests, the
// providers' own calls and the standard Pix API resources.
#include <openssl/ssl.h>

#include <stdexcept>

#include "platform/crypto/base64.h"
#include "platform/crypto/crypto_error.h"
#include "platform/crypto/keys.h"
#include "sim/psp/cep_route.h"
#include "sim/psp/sandbox_impl.h"

namespace norvex::sim {
namespace {

constexpr char kJson[] = "application/json";

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

bool SameText(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return std::tolower(x) == std::tolower(y); });
}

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
    if (!doc.is_object()) throw std::invalid_argument("corpo JSON inválido");
    for (const auto& [k, v] : doc.items()) fields[k] = v.is_string() ? v.get<std::string>() : v.dump();
    return fields;
  }
  if (req.body.empty()) return fields;
  for (const auto& pair : Split(req.body, '&')) {
    const auto eq = pair.find('=');
    if (eq == std::string::npos) continue;
    fields[FormDecode(pair.substr(0, eq))] = FormDecode(pair.substr(eq + 1));
  }
  return fields;
}

std::string Bearer(const httplib::Request& req) {
  const std::string value = req.get_header_value("Authorization");
  if (value.size() > 7 && SameText(value.substr(0, 7), "Bearer ")) return value.substr(7);
  return {};
}

std::string QueryOf(const httplib::Request& req) {
  const auto q = req.target.find('?');
  return q == std::string::npos ? std::string() : req.target.substr(q + 1);
}

void Send(httplib::Response& res, int status, const Json& body) {
  res.status = status;
  res.set_content(body.dump(), kJson);
}

// An error answer in the provider's shape.
void Problem(httplib::Response& res, const ProviderProfile* profile, int status, const std::string& title,
             const std::string& detail) {
  if (profile && profile->bbShapes) {
    if (status == 401 || status == 403) {
      Send(res, status, {{"statusCode", status}, {"error", title}, {"message", detail}});
    } else {
      Send(res, status,
           {{"erros", Json::array({{{"codigo", std::to_string(4000000 + status)},
                                    {"versao", "1"},
                                    {"mensagem", detail},
                                    {"ocorrencia", title}}})}});
    }
    return;
  }
  Send(res, status,
       {{"type", "https://pix.bcb.gov.br/api/v2/error/" + title}, {"title", title}, {"status", status},
        {"detail", detail}});
}

Json RenameKey(const Json& object, const std::string& from, const std::string& to) {
  Json out = Json::object();
  for (const auto& [k, v] : object.items()) out[k == from ? to : k] = v;
  return out;
}

bool HasVerifiedClientCertificate(const httplib::Request& req) {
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

  void Run() {
    const auto& p = c_.profile;
    if (m_.options.requireClientCertificate && !HasVerifiedClientCertificate(c_.req) &&
        std::find(p.rolesWithoutClientCertificate.begin(), p.rolesWithoutClientCertificate.end(), c_.role) ==
            p.rolesWithoutClientCertificate.end() &&
        c_.rest.find("/solicitacao") == std::string::npos)
      return Problem(c_.res, &p, 403, "CertificadoObrigatorio", "Certificado do cliente exigido");
    for (auto path : p.tokenPaths)
      if (c_.rest == path) return Token();
    if (p.slug == "bb" && c_.rest == "/testes-portal-desenvolvedor/v1/boletos-pix/pagar") return BBSimulation();
    if (p.slug == "pagseguro" && StartsWith(c_.rest, "/pix/pay/")) return PagSeguroPay();
    if (p.slug == "itau" && c_.rest.find("/seguranca/v1/certificado/") != std::string::npos) return ItauCertificate();
    const std::string_view base = MatchApiBase(p, c_.rest);
    if (base.empty()) return Problem(c_.res, &p, 404, "NaoEncontrado", "Caminho desconhecido: " + c_.rest);
    if (!Authorized()) return;
    Resource(c_.rest.substr(base.size()));
  }

 private:
  const ProviderProfile& P() const { return c_.profile; }
  const SandboxOptions& O() const { return m_.options; }

  bool CredentialsOk(const std::map<std::string, std::string>& fields) const {
    switch (P().style) {
      case TokenStyle::Basic: {
        const std::string value = c_.req.get_header_value("Authorization");
        if (value.size() <= 6 || !SameText(value.substr(0, 6), "Basic ")) return false;
        return crypto::Base64Decode(value.substr(6)) == O().clientId + ":" + O().clientSecret;
      }
      case TokenStyle::Body:
        return fields.count("client_id") && fields.at("client_id") == O().clientId &&
               fields.count("client_secret") && fields.at("client_secret") == O().clientSecret;
      case TokenStyle::ClientId:
        return fields.count("client_id") && fields.at("client_id") == O().clientId && !fields.count("client_secret");
    }
    return false;
  }

  void Token() {
    if (c_.req.method != "POST") return Problem(c_.res, &P(), 405, "MetodoNaoPermitido", "Use POST");
    std::map<std::string, std::string> fields;
    try {
      fields = BodyFields(c_.req, P().jsonTokenBody);
    } catch (const std::exception& e) {
      return Send(c_.res, 400, {{"error", "invalid_request"}, {"error_description", e.what()}});
    }
    const std::string grant = P().grantTypeInQuery ? c_.req.get_param_value("grant_type")
                                                   : (fields.count("grant_type") ? fields["grant_type"] : "");
    if (P().noGrantType ? fields.count("grant_type") > 0 : grant != "client_credentials")
      return Send(c_.res, 400, {{"error", "unsupported_grant_type"}});
    if (P().wantsScope && (!fields.count("scope") || fields["scope"].empty()))
      return Send(c_.res, 400, {{"error", "invalid_scope"}});
    if (P().requireClientIdHeader && c_.req.get_header_value("client_id") != O().clientId)
      return Send(c_.res, 400, {{"error", "invalid_request"}, {"error_description", "cabeçalho client_id"}});
    if (!CredentialsOk(fields)) return Send(c_.res, 401, {{"error", "invalid_client"}});
    Json answer = Json::object();
    answer["access_token"] = m_.store->IssueToken(std::string(P().slug), O().tokenSeconds);
    answer["token_type"] = "Bearer";
    answer["expires_in"] = O().tokenSeconds;
    if (fields.count("scope")) answer["scope"] = fields["scope"];
    if (P().refreshToken) answer["refresh_token"] = RandomAlnum(40);
    if (P().echoClientId) answer["client_id"] = O().clientId;
    Send(c_.res, P().tokenStatus, answer);
  }

  bool Authorized() {
    const std::string token = Bearer(c_.req);
    const bool sicoobSandbox = P().slug == "sicoob" && c_.role == "sandbox";
    const bool ok = sicoobSandbox ? token == O().sicoobSandboxToken : m_.store->TokenValid(std::string(P().slug), token);
    if (!ok) {
      Problem(c_.res, &P(), 401, "AcessoNegado", "Token de acesso ausente, inválido ou expirado");
      return false;
    }
    if (P().requireCorrelationId && c_.req.get_header_value("x-correlationID").empty()) {
      Problem(c_.res, &P(), 400, "RequisicaoInvalida", "Cabeçalho x-correlationID ausente");
      return false;
    }
    if (P().slug == "itau" && c_.role == "devportal" && c_.req.get_header_value("x-sandbox-token") != token) {
      Problem(c_.res, &P(), 401, "AcessoNegado", "Cabeçalho x-sandbox-token ausente ou diferente do token");
      return false;
    }
    if (P().requireClientIdHeader && c_.req.get_header_value("client_id") != O().clientId) {
      Problem(c_.res, &P(), 401, "AcessoNegado", "Cabeçalho client_id ausente");
      return false;
    }
    return true;
  }

  Json Body() const {
    const Json body = Json::parse(c_.req.body, nullptr, false);
    if (body.is_discarded()) throw std::invalid_argument("O corpo da requisição não é JSON");
    return body;
  }

  // The charge as this provider shows it.
  Json Shown(const Json& charge, bool created, const std::string& kind) const {
    if (P().slug == "bb" && c_.role == "api-homologacao" && kind == "cob")
      return RenameKey(charge, "pixCopiaECola", "textoImagemQRcode");
    if (P().brcodeField && created) return RenameKey(charge, "pixCopiaECola", "brcode");
    return charge;
  }

  void Resource(const std::string& resource) {
    std::vector<std::string> seg = Split(resource.empty() ? "" : resource.substr(1), '/');
    const std::string& method = c_.req.method;
    std::string kind = seg[0];
    if (kind == "cobqrcode" && P().bbShapes) kind = "cob";
    try {
      if (kind == "cob" || kind == "cobv") return Charge(kind, seg.size() > 1 ? seg[1] : "", method, seg[0]);
      if (kind == "pix") return Pix(seg, method);
    } catch (const std::invalid_argument& e) {
      return Problem(c_.res, &P(), 400, "CobOperacaoInvalida", e.what());
    }
    Problem(c_.res, &P(), 404, "NaoEncontrado", "Recurso desconhecido: " + resource);
  }

  // A list of "cob", "cobv" or "pix", filtered and paged by its query.
  void List(const std::string& kind) {
    std::optional<ListQuery> query;
    try {
      query.emplace(kind, c_.req.params);
    } catch (const std::invalid_argument& e) {
      const char* title = kind == "pix" ? "PixConsultaInvalida" : kind == "cob" ? "CobConsultaInvalida" : "CobVConsultaInvalida";
      return Problem(c_.res, &P(), 400, title, e.what());
    }
    Send(c_.res, 200, kind == "pix" ? m_.store->ListPix(*query) : m_.store->ListCharges(kind, *query));
  }

  void Charge(const std::string& kind, const std::string& txid, const std::string& method, const std::string& first) {
    SandboxStore& s = *m_.store;
    const bool cob = kind == "cob";
    if (txid.empty()) {
      if (method == "GET") {
        if (P().bbShapes && c_.req.has_param("inicio"))
          return Problem(c_.res, &P(), 404, "Endpoint não disponível", "Consulta de lista não disponível");
        return List(kind);
      }
      const bool bbPut = P().bbShapes && method == "PUT" && cob;
      if (!cob || (method == "POST" && P().noPostCob) || (method != "POST" && !bbPut) || (first == "cobqrcode" && !bbPut))
        return Problem(c_.res, &P(), 405, "MetodoNaoPermitido", method + " não é aceito aqui");
      const auto created = s.CreateCharge(kind, {}, Body());
      return Send(c_.res, bbPut ? P().putCobStatus : P().postCobStatus, Shown(*created, true, kind));
    }
    if (method == "PUT") {
      const auto created = s.CreateCharge(kind, txid, Body());
      if (!created) return Problem(c_.res, &P(), 409, "CobOperacaoInvalida", "Já existe cobrança com o txid " + txid);
      return Send(c_.res, cob ? P().putCobStatus : P().putCobvStatus, Shown(*created, true, kind));
    }
    if (method == "PATCH") {
      const auto revised = s.ReviseCharge(kind, txid, Body());
      if (!revised) return Problem(c_.res, &P(), 404, "CobNaoEncontrado", "Cobrança não encontrada: " + txid);
      return Send(c_.res, cob ? P().patchCobStatus : 200, Shown(*revised, false, kind));
    }
    if (method == "GET") {
      const auto found = s.ConsultCharge(kind, txid, {O().payAfterConsultations, O().payAfterSeconds});
      if (!found) return Problem(c_.res, &P(), 404, "CobNaoEncontrado", "Cobrança não encontrada: " + txid);
      return Send(c_.res, 200, Shown(*found, false, kind));
    }
    Problem(c_.res, &P(), 405, "MetodoNaoPermitido", method + " não é aceito aqui");
  }

  void Pix(const std::vector<std::string>& seg, const std::string& method) {
    SandboxStore& s = *m_.store;
    if (seg.size() == 1 && method == "GET") return List("pix");
    if (seg.size() == 2 && method == "GET") {
      const auto pix = s.FindPix(seg[1]);
      if (!pix) return Problem(c_.res, &P(), 404, "PixNaoEncontrado", "Pix não encontrado: " + seg[1]);
      Json shown = *pix;
      return Send(c_.res, 200, shown);
    }
    if (seg.size() == 4 && seg[2] == "devolucao" && !seg[3].empty()) {
      if (method == "PUT") {
        const auto refund = s.Refund(seg[1], seg[3], Body());
        if (!refund) return Problem(c_.res, &P(), 404, "PixNaoEncontrado", "Pix não encontrado: " + seg[1]);
        return Send(c_.res, P().refundStatus, *refund);
      }
      if (method == "GET") {
        const auto refund = s.FindRefund(seg[1], seg[3]);
        if (!refund) return Problem(c_.res, &P(), 404, "DevolucaoNaoEncontrada", "Devolução não encontrada: " + seg[3]);
        return Send(c_.res, 200, *refund);
      }
    }
    Problem(c_.res, &P(), 404, "NaoEncontrado", "Recurso desconhecido");
  }

  void BBSimulation() {
    if (!c_.req.has_param("gw-app-key")) return Problem(c_.res, &P(), 401, "error", "gw-app-key ausente");
    if (!m_.store->TokenValid("bb", Bearer(c_.req)))
      return Problem(c_.res, &P(), 401, "error", "Token de acesso ausente, inválido ou expirado");
    const Json body = Json::parse(c_.req.body, nullptr, false);
    const std::string copyPaste = body.is_object() ? body.value("pix", std::string()) : std::string();
    const auto txid = m_.store->TxidOfCopyPaste(copyPaste);
    if (!txid || !m_.store->PayCharge(*txid))
      return Send(c_.res, 200, {{"code", 1}, {"texto", "Código Pix não encontrado ou já pago"}});
    Send(c_.res, 200, {{"code", 0}, {"texto", "Pagamento efetuado com sucesso"}});
  }

  void PagSeguroPay() {
    if (Bearer(c_.req) != O().pagSeguroTokenPay) return Problem(c_.res, &P(), 401, "AcessoNegado", "Token inválido");
    const std::string txid = c_.rest.substr(std::string_view("/pix/pay/").size());
    const Json body = Json::parse(c_.req.body, nullptr, false);
    if (!body.is_object() || body.value("status", "") != "PAID" || body.value("tx_id", "") != txid)
      return Problem(c_.res, &P(), 400, "RequisicaoInvalida", "Esperado {\"status\":\"PAID\",\"tx_id\":txid}");
    if (!m_.store->PayCharge(txid)) return Problem(c_.res, &P(), 404, "CobNaoEncontrado", "Cobrança não encontrada");
    Send(c_.res, 200, {{"status", "PAID"}, {"tx_id", txid}});
  }

  void ItauCertificate() {
    if (c_.req.method != "POST") return Problem(c_.res, &P(), 405, "MetodoNaoPermitido", "Use POST");
    const std::string token = Bearer(c_.req);
    // A first certificate comes with the portal's temporary token (any
    // non-empty one here); a renewal needs a token this sandbox issued.
    const bool renewal = c_.rest.find("/renovacao") != std::string::npos;
    if (token.empty() || (renewal && !m_.store->TokenValid("itau", token)))
      return Problem(c_.res, &P(), 401, "AcessoNegado", "Token ausente ou inválido");
    try {
      const crypto::Certificate cert = m_.authority->SignRequest(c_.req.body, 365);
      c_.res.status = 200;
      c_.res.set_content(crypto::CertificateToPem(cert), "text/plain");
    } catch (const crypto::CryptoError& e) {
      Problem(c_.res, &P(), 400, "RequisicaoInvalida", e.what());
    }
  }

  PspSandbox::Impl& m_;
  Call& c_;
};

}  // namespace

void PspSandbox::Impl::Dispatch(const httplib::Request& req, httplib::Response& res) {
  try {
    const std::string& path = req.path;
    if (StartsWith(path, "/_sandbox/")) {
      const std::vector<std::string> seg = Split(path.substr(1), '/');
      if (seg.size() == 3 && seg[1] == "pagar" && req.method == "POST") {
        if (store->PayCharge(seg[2])) return Send(res, 200, {{"txid", seg[2]}, {"status", "CONCLUIDA"}});
        return Problem(res, nullptr, 404, "CobNaoEncontrado", "Cobrança ativa não encontrada: " + seg[2]);
      }
      if (seg.size() == 2 && seg[1] == "saude") return Send(res, 200, {{"status", "ok"}});
      return Problem(res, nullptr, 404, "NaoEncontrado", "Chamada de operador desconhecida");
    }
    if (AtenderCep(req, res)) return;
    const std::vector<std::string> seg = Split(path.size() > 1 ? path.substr(1) : "", '/');
    const ProviderProfile* profile = seg.size() >= 3 ? FindProfile(seg[0]) : nullptr;
    if (!profile) return Problem(res, nullptr, 404, "NaoEncontrado", "Provedor desconhecido: " + path);
    const std::size_t restAt = 1 + seg[0].size() + 1 + seg[1].size();
    Call call{req, res, *profile, seg[1], path.substr(restAt)};
    Router(*this, call).Run();
  } catch (const std::exception& e) {
    Problem(res, nullptr, 500, "ErroInterno", e.what());
  }
}

}  // namespace norvex::sim
