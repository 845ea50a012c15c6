/*
 * Builds the table of provider profiles once and answers lookups by slug and by API base. Each
 * profile names its token paths and credential style plus its departures from the standard Pix
 * API: answer status codes, renamed fields, required headers, extra paths and roles. Profiles that
 * set a service go to a dedicated service in place of the standard Pix API. MatchApiBase resolves
 * a request path to the longest base of a profile that ends at a segment boundary.
 */
#include "sim/psp/provider_profiles.h"

namespace norvex::sim {
namespace {

// Profiles are returned and searched in this order; each of the fifteen slugs appears once, so the
// order does not change what FindProfile finds.
std::vector<ProviderProfile> MakeProfiles() {
  std::vector<ProviderProfile> p;
  {
    // Only the standard: an OAuth2 client-credentials token (RFC 6749:
    // Basic credentials, form-encoded body) and the Pix API as described.
    ProviderProfile padrao{.slug = "padrao", .tokenPaths = {"/oauth/token"}, .style = TokenStyle::Basic};
    padrao.apiBases = {"/v2"};
    p.push_back(padrao);
  }
  {
    ProviderProfile bb{.slug = "bb", .tokenPaths = {"/oauth/token"}, .style = TokenStyle::Basic, .wantsScope = true};
    bb.apiBases = {"/pix/v1", "/pix/v2"};
    bb.bbShapes = true;
    bb.putCobStatus = 200;  // the adapter takes a PUT answered 200 as created
    bb.patchCobStatus = 201;
    bb.copyPasteRenameRole = "api-homologacao";
    bb.copyPasteRenamedTo = "textoImagemQRcode";
    bb.paymentSimulationPath = "/testes-portal-desenvolvedor/v1/boletos-pix/pagar";
    p.push_back(bb);
  }
  {
    // Either of the two token paths is served for this provider.
    ProviderProfile itau{.slug = "itau", .tokenPaths = {"/api/jwt", "/as/token.oauth2"}, .style = TokenStyle::Body};
    itau.refreshToken = true;
    itau.apiBases = {"/pix_recebimentos/v2", "/sandboxapi/pix_recebimentos_ext_v2/v2"};
    itau.requireCorrelationId = true;
    itau.rolesWithoutClientCertificate = {"devportal"};
    itau.tokenEchoRole = "devportal";
    itau.certificatePathPart = "/seguranca/v1/certificado/";
    p.push_back(itau);
  }
  {
    ProviderProfile s{.slug = "santander", .tokenPaths = {"/oauth/token", "/sandbox/oauth/token"}};
    s.style = TokenStyle::Body;
    s.grantTypeInQuery = true;
    s.echoClientId = true;
    // Both "/api/v1" and "/api/v1/sandbox" prefix "/api/v1/sandbox/cob"; MatchApiBase keeps the
    // longer, so the resource seen is "/cob".
    s.apiBases = {"/api/v1/sandbox", "/api/v2/sandbox", "/api/v1", "/api/v2"};
    s.noPostCob = true;
    p.push_back(s);
  }
  {
    ProviderProfile s{.slug = "sicredi", .tokenPaths = {"/oauth/token"}, .style = TokenStyle::Basic};
    s.wantsScope = true;
    s.apiBases = {"/api/v2"};
    s.refundStatus = 200;
    p.push_back(s);
  }
  {
    // The token path here is an OpenID Connect realm endpoint, unlike the "/oauth/token" of most
    // profiles.
    ProviderProfile s{.slug = "sicoob", .tokenPaths = {"/auth/realms/cooperado/protocol/openid-connect/token"}};
    s.style = TokenStyle::ClientId;
    s.wantsScope = true;
    s.apiBases = {"/pix/api/v2", "/sicoob/sandbox/pix/api/v2"};
    s.refundStatus = 200;
    s.brcodeField = true;
    s.requireClientIdHeader = true;
    s.fixedTokenRole = "sandbox";
    p.push_back(s);
  }
  {
    ProviderProfile s{.slug = "pagseguro", .tokenPaths = {"/pix/oauth2"}, .style = TokenStyle::Basic};
    s.jsonTokenBody = true;
    s.wantsScope = true;
    s.refreshToken = true;
    s.apiBases = {"/instant-payments"};
    s.noPostCob = true;
    s.rolesWithoutClientCertificate = {"sandbox-pagamento"};
    s.payPathPrefix = "/pix/pay/";
    p.push_back(s);
  }
  {
    ProviderProfile s{.slug = "gerencianet", .tokenPaths = {"/oauth/token"}, .style = TokenStyle::Basic};
    s.jsonTokenBody = true;
    s.apiBases = {"/v2"};
    p.push_back(s);
  }
  {
    ProviderProfile s{.slug = "bradesco", .tokenPaths = {"/oauth/token"}, .style = TokenStyle::Basic};
    s.apiBases = {"/v2"};
    s.putCobvStatus = 200;
    p.push_back(s);
  }
  {
    ProviderProfile s{.slug = "inter", .tokenPaths = {"/oauth/v2/token"}, .style = TokenStyle::Body};
    s.wantsScope = true;
    s.apiBases = {"/pix/v2"};
    p.push_back(s);
  }
  {
    // Two token paths and two bases, each with and without the "/qa" prefix.
    ProviderProfile s{.slug = "ailos",
                      .tokenPaths = {"/ailos/pix-cobranca/api/v1/client/connect/token",
                                     "/qa/ailos/pix-cobranca/api/v1/client/connect/token"}};
    s.style = TokenStyle::Body;
    s.noGrantType = true;
    s.wantsScope = true;
    s.apiBases = {"/ailos/pix-cobranca/api/v1", "/qa/ailos/pix-cobranca/api/v1"};
    s.postCobStatus = 200;
    s.refundStatus = 200;
    p.push_back(s);
  }
  {
    ProviderProfile s{.slug = "cielo", .tokenPaths = {"/v2/oauth/access-token", "/sandbox/v2/oauth/access-token"}};
    s.style = TokenStyle::Basic;
    s.jsonTokenBody = true;
    s.wantsScope = true;
    // The token request of this provider answers 201 instead of 200.
    s.tokenStatus = 201;
    s.apiBases = {"/cielo-pix/v1", "/sandbox/cielo-pix/v1"};
    p.push_back(s);
  }
  {
    // A payments API; the merchant's access token is configured, never requested.
    ProviderProfile s{.slug = "mercadopago"};
    s.service = Service::MercadoPago;
    p.push_back(s);
  }
  {
    // An order hub with a token pair of its own ("/pdvauth").
    ProviderProfile s{.slug = "shipay", .tokenPaths = {"/pdvauth", "/refresh-token"}};
    s.service = Service::Shipay;
    p.push_back(s);
  }
  {
    // A QR API authenticated on every request (HTTP Basic, signed bodies).
    ProviderProfile s{.slug = "pixpdv"};
    s.service = Service::PixPdv;
    p.push_back(s);
  }
  return p;
}

}  // namespace

const std::vector<ProviderProfile>& Profiles() {
  // Initialised once, on first call, by a function-local static; references and pointers into it
  // stay valid for the rest of the program.
  static const std::vector<ProviderProfile> profiles = MakeProfiles();
  return profiles;
}

// Linear search by exact slug; an unknown slug gives nullptr.
const ProviderProfile* FindProfile(std::string_view slug) {
  for (const auto& p : Profiles())
    if (p.slug == slug) return &p;
  return nullptr;
}

// The base must prefix the path and be followed by '/' or the path's end: with "/pix/v2",
// "/pix/v2/cob" and "/pix/v2" match but "/pix/v20" does not. The longest matching base wins, and
// an empty view means none matched.
std::string_view MatchApiBase(const ProviderProfile& profile, std::string_view path) {
  std::string_view best;
  for (auto base : profile.apiBases) {
    if (path.substr(0, base.size()) != base) continue;
    if (path.size() > base.size() && path[base.size()] != '/') continue;
    if (base.size() > best.size()) best = base;
  }
  return best;
}

}  // namespace norvex::sim
