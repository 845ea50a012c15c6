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
  // Roles whose requests never carry a client certificate.
  std::vector<std::string_view> rolesWithoutClientCertificate = {};
};

const ProviderProfile* FindProfile(std::string_view slug);
const std::vector<ProviderProfile>& Profiles();

// The API base of the profile that starts `path`, or "" when none does
// (the longest match wins).
std::string_view MatchApiBase(const ProviderProfile& profile, std::string_view path);

}  // namespace norvex::sim
