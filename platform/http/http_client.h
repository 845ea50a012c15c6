#pragma once
// An HTTP/1.1 client over one libcurl easy handle. Keep one object per peer:
// the handle keeps the connection and the TLS session across requests.
// Peers are always verified; a request that cannot be made comes back as a
// response with ok == false and an error text. Every exchange is bounded in
// time and in the bytes it keeps (limits.h). Nothing here throws.
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

#include "platform/http/http_headers.h"
#include "platform/http/limits.h"

namespace norvex::http {

enum class Method { Get, Post, Put, Patch, Delete };

struct HttpRequest {
  Method method = Method::Get;
  std::string url;
  Headers headers;
  // Sent for POST, PUT and PATCH (possibly empty), and for DELETE when not empty.
  std::string body;
  // MIME type of the body; empty sends no Content-Type unless `headers` has one.
  std::string contentType;
};

// The bound that ended an exchange.
enum class Limit { None, Idle, Total, Size };

struct HttpResponse {
  bool ok = false;     // an HTTP answer arrived, whatever its status
  std::string error;   // why not, when !ok
  Limit limitReached = Limit::None;  // when !ok because of one of the settings' bounds
  int osError = 0;     // the socket's last system error number (0 when none)
  int statusCode = 0;
  std::string reasonPhrase;
  Headers headers;     // of the final answer (interim 1xx answers dropped)
  std::string body;    // raw bytes as received, still content-encoded
};

enum class CertificateFormat { Pem, Der, Pfx };

// A client certificate and its key, each from a file or from memory (a blob
// wins over a file). For PFX the container holds both and the key fields are
// unused; for PEM the key may sit in the certificate file.
struct ClientCertificate {
  CertificateFormat format = CertificateFormat::Pem;
  std::string certificateFile;
  std::string certificateBlob;
  std::string keyFile;
  std::string keyBlob;
  std::string password;  // of the key or of the PFX

  bool IsSet() const { return !certificateFile.empty() || !certificateBlob.empty(); }
};

struct ProxySettings {
  std::string host;  // empty: connect directly (environment proxies are ignored)
  int port = 0;      // 0: the scheme's default proxy port
  std::string user;
  std::string password;
};

struct ClientSettings {
  std::string basicUser;  // Basic authentication when not empty
  std::string basicPassword;
  ProxySettings proxy;
  std::chrono::milliseconds connectTimeout{0};  // 0: library default
  // Once connected, nothing received or sent for this long ends the exchange. 0: kDefaultIdleTimeout.
  std::chrono::milliseconds idleTimeout{0};
  // The whole exchange, connection included. 0: kDefaultTotalTimeout.
  std::chrono::milliseconds totalTimeout{0};
  // An answer whose body (or header block) is longer ends the exchange. 0: kMaxBodySize.
  std::size_t maxBodySize = 0;
  std::string caFile;  // PEM bundle trusted besides the system's store
  bool tls12Only = false;  // pins the protocol to TLS 1.2, for peers that ask for exactly that
  ClientCertificate clientCertificate;
};

class HttpClient {
 public:
  HttpClient();
  ~HttpClient();
  HttpClient(HttpClient&&) noexcept;
  HttpClient& operator=(HttpClient&&) noexcept;
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Applied to every request sent after the change.
  ClientSettings& Settings() { return settings_; }
  const ClientSettings& Settings() const { return settings_; }

  HttpResponse Send(const HttpRequest& request);

 private:
  struct Handle;
  std::unique_ptr<Handle> handle_;
  ClientSettings settings_;
};

const char* MethodName(Method method);

}  // namespace norvex::http
