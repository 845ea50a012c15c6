#pragma once
// How each provider's service behaves in the sandbox: where its token and
// API live, how it wants the client credentials, and the deviations from the
// standard Pix API that its adapter expects to meet.
#include <string>
#include <string_view>
#include <vector>

namespace norvex::sim {

enum class TokenStyle {
  Basic,     // Authorization: Basic id:secret
  Body,      // client_id and client_secret in the body
  ClientId,  // client_id in the body, no secret (Sicoob)
};

// The web service a provider speaks.
enum class Service {
  PixApi,       // the standard Pix API, with the deviations of its profile
  MercadoPago,  // payments API (mercadopago_service.h)
  Shipay,       // order hub (shipay_service.h)
  PixPdv,       // QR API (pixpdv_service.h)
};

struct ProviderProfile {
  std::string_view slug = {};
  std::vector<std::string_view> tokenPaths = {};
  TokenStyle style = TokenStyle::Basic;
  bool jsonTokenBody = false;
  bool grantTypeInQuery = false;  // Santander: "?grant_type=client_credentials"
  bool noGrantType = false;       // Ailos: the body carries none
  bool wantsScope = false;
  int tokenStatus = 200;
  bool echoClientId = false;  // Santander answers with the client id
  bool refreshToken = false;
  std::vector<std::string_view> apiBases = {};
  Service service = Service::PixApi;

  // Deviations.
  bool bbShapes = false;             // BB: PUT creates, own error bodies, no charge list
  bool noPostCob = false;            // only PUT /cob/{txid}
  int postCobStatus = 201;           // POST /cob
  int putCobStatus = 201;            // PUT /cob/{txid}
  int patchCobStatus = 200;
  int putCobvStatus = 201;
  int refundStatus = 201;            // PUT /pix/{e2eid}/devolucao/{id}
  bool brcodeField = false;          // Sicoob names the copy-and-paste field "brcode" when creating
  bool requireCorrelationId = false; // Itaú
  bool requireClientIdHeader = false;  // Sicoob
  // The role whose requests carry the portal's fixed token instead of an
  // issued one (Sicoob's sandbox).
  std::string_view fixedTokenRole = {};
  // The role whose requests repeat the token in "x-sandbox-token" (Itaú's portal).
  std::string_view tokenEchoRole = {};
  // The role that shows an immediate charge's copy-and-paste code under
  // another name (BB's homologation: "textoImagemQRcode").
  std::string_view copyPasteRenameRole = {};
  std::string_view copyPasteRenamedTo = {};

  // The provider's own calls.
  std::string_view paymentSimulationPath = {};  // BB: pays a copy-and-paste code in homologation
  std::string_view payPathPrefix = {};          // PagSeguro: "/pix/pay/<txid>" pays a charge
  std::string_view certificatePathPart = {};    // Itaú: issues and renews client certificates
  // Roles whose requests never carry a client certificate.
  std::vector<std::string_view> rolesWithoutClientCertificate = {};
};

const ProviderProfile* FindProfile(std::string_view slug);
const std::vector<ProviderProfile>& Profiles();

// The API base of the profile that starts `path`, or "" when none does
// (the longest match wins).
std::string_view MatchApiBase(const ProviderProfile& profile, std::string_view path);

}  // namespace norvex::sim
