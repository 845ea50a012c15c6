#pragma once
// The PSP sandbox: a real HTTPS server on the loopback that speaks the
// standard Pix API and the variants the provider adapters expect, issues
// OAuth2 client-credentials tokens, keeps charges in memory and lets an
// operator (or an automatic rule) mark a charge paid. Its TLS chain comes
// from an authority made at start-up or given; client certificates signed by
// that authority can be required.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/crypto/certificate_authority.h"

namespace norvex::sim {

struct SandboxOptions {
  std::string host = "127.0.0.1";
  int port = 0;  // 0: any free port
  // Where ca.pem and the demo client credentials are written; empty: a new
  // temporary folder, removed when the sandbox ends.
  std::filesystem::path dir;
  // A given authority (PEM files); empty: one is made at start-up.
  std::string caCertFile;
  std::string caKeyFile;
  bool requireClientCertificate = false;
  std::string clientId = "norvex-sandbox";
  std::string clientSecret = "norvex-sandbox-secret";
  std::string sicoobSandboxToken = "norvex-sicoob-sandbox-token";
  std::string pagSeguroTokenPay = "norvex-pagseguro-token-pay";
  // Mercado Pago has no token request: the merchant's access token is given.
  std::string mercadoPagoAccessToken = "APP_USR-norvex-sandbox";
  // Shipay's authentication takes this access key with the client id and
  // secret above.
  std::string shipayAccessKey = "norvex-shipay-access-key";
  // PixPDV authenticates every request with the merchant's CNPJ and token;
  // its bodies are signed with the client secret above.
  std::string pixPdvCnpj = "11222333000181";
  std::string pixPdvToken = "norvex-pixpdv-token";
  int tokenSeconds = 3600;
  int payAfterConsultations = 0;  // 0: only the operator call pays
  int payAfterSeconds = 0;
  int refundAfterConsultations = 0;  // 0: refunds settle at once
};

struct JournalEntry {
  std::string method;
  std::string path;
  std::string query;  // raw, without "?"
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  bool clientCertificate = false;
  int status = 0;

  std::string Header(const std::string& name) const;  // first value, any case; "" when absent
};

// An answer the sandbox gives instead of, or after, serving a request: for
// tests of what a client does when an answer is lost or broken.
struct Fault {
  std::string method = {};    // empty: any method
  std::string pathPart = {};  // the request's path contains it
  int status = 0;        // 0: the status the request was served with
  std::optional<std::string> body = {};  // nullopt: the body it was served with
  std::string contentType = "application/json";  // of a given body
  int delayMs = 0;          // the answer leaves this much later
  bool serveFirst = false;  // the request takes effect before its answer is replaced
  int times = 1;            // how many requests it applies to
};

class PspSandbox {
 public:
  explicit PspSandbox(SandboxOptions options = {});
  ~PspSandbox();
  PspSandbox(const PspSandbox&) = delete;
  PspSandbox& operator=(const PspSandbox&) = delete;

  // Throws std::runtime_error when the server cannot start.
  void Start();
  void Stop();

  int Port() const;
  std::string BaseUrl() const;  // "https://<host>:<port>" (127.0.0.1 when listening on every address)
  std::filesystem::path CaFile() const;
  std::filesystem::path ClientCertificateFile() const;  // PEM, signed by the authority
  std::filesystem::path ClientKeyFile() const;
  const crypto::CertificateAuthority& Authority() const;
  const SandboxOptions& Options() const;

  std::vector<JournalEntry> Journal() const;
  void ClearJournal();
  // `txid` may also be the id a provider with its own API gave the charge.
  bool MarkPaid(const std::string& txid);
  void InjectFault(Fault fault);
  void ClearFaults();
  void ExpireTokens();

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace norvex::sim
