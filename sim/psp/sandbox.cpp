/*
 * Runs the sandbox's HTTPS server. Start loads or makes the certificate authority, issues the
 * server certificate, writes the CA and a demo client certificate to a working folder, and sets up
 * TLS. It then installs one catch-all handler for every method, binds, and listens on a background
 * thread. Around each request the handler consults the injected faults, dispatches to
 * Impl::Dispatch and records the exchange, and faults and the journal share journalMutex. Stop
 * joins the thread, and the destructor also removes a folder the sandbox made itself.
 */
#include "sim/psp/sandbox.h"

#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <chrono>
#include <fstream>
#include <stdexcept>

#include "platform/crypto/keys.h"
#include "platform/text/text_ops.h"
#include "sim/psp/sandbox_impl.h"

namespace norvex::sim {
namespace {

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!file) throw std::runtime_error("Não foi possível gravar " + path.string());
}

std::filesystem::path NewTempDir() {
  const auto base = std::filesystem::temp_directory_path();
  for (int attempt = 0; attempt < 100; ++attempt) {
    const auto dir = base / ("norvex-psp-sandbox-" + RandomAlnum(10));
    // create_directory returns false when the name already exists, so a clash with an earlier
    // folder just draws another name; 100 clashes in a row end in an exception.
    if (std::filesystem::create_directory(dir)) return dir;
  }
  throw std::runtime_error("Não foi possível criar a pasta temporária do sandbox");
}

bool SetupTls(SSL_CTX& ctx, const PspSandbox::Impl& impl) {
  X509* caCert = impl.authority->Own().certificate.Get();
  if (SSL_CTX_set_min_proto_version(&ctx, TLS1_2_VERSION) != 1) return false;
  if (SSL_CTX_use_certificate(&ctx, impl.serverCredentials.certificate.Get()) != 1) return false;
  if (SSL_CTX_use_PrivateKey(&ctx, impl.serverCredentials.key.Get()) != 1) return false;
  if (X509_STORE_add_cert(SSL_CTX_get_cert_store(&ctx), caCert) != 1) return false;
  // Client certificates are asked for and checked when sent; whether one is
  // required is decided per request.
  SSL_CTX_set_verify(&ctx, SSL_VERIFY_PEER, nullptr);
  // This list tells clients which issuer their certificate should come from; it holds a copy of
  // the authority's subject name.
  STACK_OF(X509_NAME)* names = sk_X509_NAME_new_null();
  sk_X509_NAME_push(names, X509_NAME_dup(X509_get_subject_name(caCert)));
  SSL_CTX_set_client_CA_list(&ctx, names);
  static const unsigned char kContext[] = "norvex-psp-sandbox";
  // OpenSSL needs a session id context when peers are verified and sessions are resumed; without
  // it a resumed handshake fails.
  SSL_CTX_set_session_id_context(&ctx, kContext, sizeof kContext - 1);
  return true;
}

}  // namespace

// Names compare case-insensitively, so "content-type" finds "Content-Type"; when a header repeats,
// the first stored value is returned.
std::string JournalEntry::Header(const std::string& name) const {
  for (const auto& [n, v] : headers)
    if (text::SameTextIgnoringCase(n, name))
      return v;
  return {};
}

PspSandbox::PspSandbox(SandboxOptions options) : impl_(std::make_unique<Impl>(std::move(options))) {}

PspSandbox::~PspSandbox() {
  Stop();
  if (impl_->ownsDir) {
    std::error_code ignored;
    std::filesystem::remove_all(impl_->dir, ignored);
  }
}

void PspSandbox::Start() {
  Impl& m = *impl_;
  if (m.server) return;
  const SandboxOptions& o = m.options;
  if (!o.caCertFile.empty()) {
    crypto::Credentials ca;
    ca.certificate = crypto::LoadCertificate(crypto::ReadFileBytes(o.caCertFile));
    ca.key = crypto::LoadPrivateKeyFile(o.caKeyFile.empty() ? o.caCertFile : o.caKeyFile);
    m.authority.emplace(std::move(ca));
  } else {
    m.authority.emplace(crypto::CertificateAuthority::Create("Norvex PSP Sandbox CA"));
  }
  crypto::CertificateProfile server;
  server.subject.commonName = "Norvex PSP Sandbox";
  server.use = crypto::CertificateUse::Server;
  server.dnsNames = {"localhost"};
  server.ipAddresses = {"127.0.0.1", "::1"};
  // Loopback and wildcard hosts are already covered by the fixed names above; any other configured
  // host is added so clients connecting by that name match the certificate.
  if (o.host != "127.0.0.1" && o.host != "::1" && o.host != "localhost" && o.host != "0.0.0.0")
    server.dnsNames.push_back(o.host);
  m.serverCredentials = m.authority->Issue(server);

  m.ownsDir = o.dir.empty();
  m.dir = m.ownsDir ? NewTempDir() : o.dir;
  std::filesystem::create_directories(m.dir);
  m.caFile = m.dir / "ca.pem";
  WriteFile(m.caFile, crypto::CertificateToPem(m.authority->Own().certificate));
  crypto::CertificateProfile client;
  client.subject.commonName = o.clientId;
  client.use = crypto::CertificateUse::Client;
  // The demo client certificate uses the configured client id as its common name and is signed by
  // the same authority, so the server's verification accepts it.
  const crypto::Credentials demo = m.authority->Issue(client);
  m.clientCertFile = m.dir / "cliente.pem";
  m.clientKeyFile = m.dir / "cliente-chave.pem";
  WriteFile(m.clientCertFile, crypto::CertificateToPem(demo.certificate));
  WriteFile(m.clientKeyFile, crypto::PrivateKeyToPem(demo.key));

  m.server = std::make_unique<httplib::SSLServer>([&m](SSL_CTX& ctx) { return SetupTls(ctx, m); });
  if (!m.server->is_valid()) throw std::runtime_error("Falha ao configurar o TLS do sandbox");
  m.server->set_keep_alive_max_count(100000);
  // Longer than the 5 s between the Pix window's polls, so they reuse the
  // connection; short enough that a stop waiting for idle clients is quick.
  m.server->set_keep_alive_timeout(6);
  // A slow client (a 32-bit one under emulation, say) may take many seconds
  // over its TLS handshake: wait for it rather than drop it.
  m.server->set_read_timeout(60);
  m.server->set_tcp_nodelay(true);  // answers leave in two writes; no Nagle delay between them
  const auto handler = [&m](const httplib::Request& req, httplib::Response& res) {
    // A matching fault is taken before anything else. Without serveFirst the request never reaches
    // Dispatch, so it changes nothing in the store. When the request is served, the fault's status
    // and body then overwrite what Dispatch wrote, and Record sees the answer as it will be sent.
    const std::optional<Fault> fault = m.TakeFault(req);
    if (!fault || fault->serveFirst) m.Dispatch(req, res);
    if (fault && fault->status != 0) res.status = fault->status;
    if (fault && fault->body) res.set_content(*fault->body, fault->contentType);
    m.Record(req, res);
    // The delay comes after the journal entry is written, so a test sees the request logged while
    // the client is still waiting.
    if (fault && fault->delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(fault->delayMs));
  };
  // A ".*" route per method sends every path to the same handler, and the real routing happens in
  // Dispatch.
  for (auto route : {&httplib::Server::Get, &httplib::Server::Post, &httplib::Server::Put, &httplib::Server::Patch,
                     &httplib::Server::Delete})
    (m.server.get()->*route)(".*", handler);

  // With port 0 the OS picks a port and bind_to_any_port reports it, while a failed fixed bind
  // gives -1. Either failure drops the server before throwing.
  m.port = o.port == 0 ? m.server->bind_to_any_port(o.host) : (m.server->bind_to_port(o.host, o.port) ? o.port : -1);
  if (m.port <= 0) {
    m.server.reset();
    throw std::runtime_error("Não foi possível abrir a porta do sandbox em " + o.host);
  }
  m.store = std::make_unique<SandboxStore>(o.host + ":" + std::to_string(m.port));
  m.thread = std::thread([&m] { m.server->listen_after_bind(); });
  // Waits at most about one second (500 × 2 ms) for the listener, so callers can connect once
  // Start returns; running out of time does not throw.
  for (int i = 0; i < 500 && !m.server->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

void PspSandbox::Stop() {
  Impl& m = *impl_;
  if (!m.server) return;
  // stop ends listen_after_bind on the server thread, and only then can the thread be joined.
  m.server->stop();
  if (m.thread.joinable()) m.thread.join();
  m.server.reset();
}

int PspSandbox::Port() const { return impl_->port; }
std::string PspSandbox::BaseUrl() const {
  const std::string& host = impl_->options.host;
  const std::string shown = host.empty() || host == "0.0.0.0" ? "127.0.0.1" : host.find(':') != std::string::npos ? "[" + host + "]" : host;
  return "https://" + shown + ":" + std::to_string(impl_->port);
}
std::filesystem::path PspSandbox::CaFile() const { return impl_->caFile; }
std::filesystem::path PspSandbox::ClientCertificateFile() const { return impl_->clientCertFile; }
std::filesystem::path PspSandbox::ClientKeyFile() const { return impl_->clientKeyFile; }
const crypto::CertificateAuthority& PspSandbox::Authority() const { return *impl_->authority; }
const SandboxOptions& PspSandbox::Options() const { return impl_->options; }

std::vector<JournalEntry> PspSandbox::Journal() const {
  std::lock_guard lock(impl_->journalMutex);
  return impl_->journal;
}

void PspSandbox::ClearJournal() {
  std::lock_guard lock(impl_->journalMutex);
  impl_->journal.clear();
}

std::optional<Fault> PspSandbox::Impl::TakeFault(const httplib::Request& req) {
  std::lock_guard lock(journalMutex);
  // Faults are tried in the order they were injected. The first one whose method (when set) and
  // path part both match wins, and an empty pathPart matches any path.
  for (auto it = faults.begin(); it != faults.end(); ++it) {
    if ((!it->method.empty() && it->method != req.method) || req.path.find(it->pathPart) == std::string::npos)
      continue;
    Fault taken = *it;
    // times counts down once per matched request: a fault with times 3 serves three requests and
    // is then erased. A value of 0 or less still applies once.
    if (--it->times <= 0) faults.erase(it);
    return taken;
  }
  return std::nullopt;
}

void PspSandbox::InjectFault(Fault fault) {
  std::lock_guard lock(impl_->journalMutex);
  impl_->faults.push_back(std::move(fault));
}

void PspSandbox::ClearFaults() {
  std::lock_guard lock(impl_->journalMutex);
  impl_->faults.clear();
}

// Returns false before Start, when there is no store yet, and also when the store pays no charge.
bool PspSandbox::MarkPaid(const std::string& txid) { return impl_->store && impl_->store->PayCharge(txid); }
void PspSandbox::ExpireTokens() {
  if (impl_->store) impl_->store->ExpireTokens();
}

}  // namespace norvex::sim
