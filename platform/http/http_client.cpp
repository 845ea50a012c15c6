#include "platform/http/http_client.h"

#include <curl/curl.h>
#if !defined(_WIN32)
#include <openssl/x509.h>
#endif

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace norvex::http {
namespace {

void EnsureCurlReady() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct SlistFree {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using HeaderLines = std::unique_ptr<curl_slist, SlistFree>;

bool HasLineBreakOrNul(std::string_view s) { return s.find_first_of(std::string_view("\r\n\0", 3)) != s.npos; }

bool ValidField(const HeaderField& f) {
  return !f.name.empty() && f.name.find_first_of(": \t") == std::string::npos && !HasLineBreakOrNul(f.name) &&
         !HasLineBreakOrNul(f.value);
}

// Fills `lines`; false when a field could not be sent as given.
bool BuildHeaderLines(const HttpRequest& request, HeaderLines& lines, std::string& error) {
  Headers all = request.headers;
  for (const auto& f : all.Fields()) {
    if (!ValidField(f)) {
      error = "Cabeçalho HTTP inválido: " + f.name;
      return false;
    }
  }
  if (!all.Contains("Content-Type") && !request.contentType.empty()) {
    if (HasLineBreakOrNul(request.contentType)) {
      error = "Tipo de conteúdo HTTP inválido";
      return false;
    }
    all.Add("Content-Type", request.contentType);
  }
  // curl's forms: "Name;" sends an empty value, "Name:" stops curl from
  // sending its own default for that header.
  std::vector<std::string> texts;
  for (const auto& f : all.Fields()) texts.push_back(f.name + (f.value.empty() ? ";" : ": " + f.value));
  if (!all.Contains("Content-Type")) texts.emplace_back("Content-Type:");
  if (!all.Contains("Expect")) texts.emplace_back("Expect:");
  for (const auto& text : texts) {
    curl_slist* grown = curl_slist_append(lines.get(), text.c_str());
    if (!grown) {
      error = "Memória insuficiente para o pedido HTTP";
      return false;
    }
    if (!lines) lines.reset(grown);
  }
  return true;
}

// The settings' bounds with their defaults filled in.
struct Bounds {
  std::chrono::milliseconds idle;
  std::chrono::milliseconds total;
  std::size_t maxBytes;

  explicit Bounds(const ClientSettings& s)
      : idle(s.idleTimeout.count() > 0 ? s.idleTimeout : kDefaultIdleTimeout),
        total(s.totalTimeout.count() > 0 ? s.totalTimeout : kDefaultTotalTimeout),
        maxBytes(s.maxBodySize > 0 ? s.maxBodySize : kMaxBodySize) {}
};

std::string DurationText(std::chrono::milliseconds d) {
  const auto ms = static_cast<long long>(d.count());
  return ms % 1000 == 0 ? std::to_string(ms / 1000) + " s" : std::to_string(ms) + " ms";
}

std::string SizeText(std::size_t bytes) {
  constexpr std::size_t kMiB = 1024 * 1024;
  return bytes % kMiB == 0 ? std::to_string(bytes / kMiB) + " MiB" : std::to_string(bytes) + " bytes";
}

std::string LimitText(Limit limit, const Bounds& bounds) {
  switch (limit) {
    case Limit::Idle:
      return "O servidor ficou " + DurationText(bounds.idle) + " sem enviar nem receber dados";
    case Limit::Total:
      return "A troca com o servidor não terminou em " + DurationText(bounds.total);
    case Limit::Size:
      return "A resposta do servidor passa do limite de " + SizeText(bounds.maxBytes);
    case Limit::None:
      break;
  }
  return {};
}

// Collects the answer while curl runs and ends the exchange when it breaks
// a bound (the total time is curl's own); the callbacks never let an
// exception reach curl.
struct Receiver {
  using Clock = std::chrono::steady_clock;

  HttpResponse& response;
  CURL* curl;
  const Bounds& bounds;
  std::size_t headerBytes = 0;
  curl_off_t uploaded = 0;
  bool connected = false;
  Clock::time_point lastActivity{};
  Limit reached = Limit::None;

  void Active() { lastActivity = Clock::now(); }

  // A body of known length is given its room at once, not grown by doubling.
  void ReserveDeclaredLength() {
    curl_off_t length = -1;
    if (curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK && length > 0 &&
        static_cast<std::size_t>(length) <= bounds.maxBytes) {
      response.body.reserve(static_cast<std::size_t>(length));
    }
  }

  // Called once the connection is up (new or reused), before the request goes out.
  static int OnConnected(void* self, char*, char*, int, int) noexcept {
    auto& r = *static_cast<Receiver*>(self);
    r.connected = true;
    r.Active();
    return CURL_PREREQFUNC_OK;
  }

  // Called by curl at least once a second while the exchange runs.
  static int OnProgress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t ulnow) noexcept {
    auto& r = *static_cast<Receiver*>(self);
    if (ulnow != r.uploaded) {
      r.uploaded = ulnow;
      r.Active();
    }
    if (r.connected && Clock::now() - r.lastActivity >= r.bounds.idle) {
      r.reached = Limit::Idle;
      return 1;  // ends the exchange
    }
    return 0;
  }

  // Returning less than it was given ends the exchange.
  static size_t OnBody(char* data, size_t size, size_t count, void* self) noexcept {
    try {
      auto& r = *static_cast<Receiver*>(self);
      const size_t n = size * count;
      r.Active();
      if (n > r.bounds.maxBytes - r.response.body.size()) {
        r.reached = Limit::Size;
        return 0;
      }
      if (r.response.body.empty()) r.ReserveDeclaredLength();
      r.response.body.append(data, n);
      return n;
    } catch (...) {
      return 0;
    }
  }

  static size_t OnHeader(char* data, size_t size, size_t count, void* self) noexcept {
    try {
      auto& r = *static_cast<Receiver*>(self);
      auto& response = r.response;
      r.Active();
      r.headerBytes += size * count;
      if (r.headerBytes > r.bounds.maxBytes) {
        r.reached = Limit::Size;
        return 0;
      }
      const std::string_view line(data, size * count);
      if (auto status = ParseStatusLine(line)) {
        // A new status line starts a new answer (after 1xx or a redirect).
        response.reasonPhrase = std::move(status->reason);
        response.headers.Clear();
      } else if (auto field = ParseHeaderLine(line)) {
        response.headers.Add(std::move(field->name), std::move(field->value));
      }
      return size * count;
    } catch (...) {
      return 0;
    }
  }
};

// Sets options on one handle, keeping the first failure.
class Options {
 public:
  explicit Options(CURL* curl) : curl_(curl) {}

  template <class T>
  void Set(CURLoption option, T value) {
    const CURLcode rc = curl_easy_setopt(curl_, option, value);
    if (rc != CURLE_OK && result_ == CURLE_OK) result_ = rc;
  }
  void SetText(CURLoption option, const std::string& value) { Set(option, value.c_str()); }
  // For the options curl URL-decodes before use: the text arrives as given.
  void SetUrlEncoded(CURLoption option, const std::string& value) {
    char* encoded = curl_easy_escape(curl_, value.data(), static_cast<int>(value.size()));
    if (!encoded) {
      if (result_ == CURLE_OK) result_ = CURLE_OUT_OF_MEMORY;
      return;
    }
    Set(option, static_cast<const char*>(encoded));
    curl_free(encoded);
  }
  void SetBlob(CURLoption option, const std::string& bytes) {
    curl_blob blob{const_cast<char*>(bytes.data()), bytes.size(), CURL_BLOB_COPY};
    Set(option, &blob);
  }
  CURLcode Result() const { return result_; }

 private:
  CURL* curl_;
  CURLcode result_ = CURLE_OK;
};

void SetMethod(Options& o, const HttpRequest& request) {
  const bool bodyAlways = request.method == Method::Post || request.method == Method::Put ||
                          request.method == Method::Patch;
  if (bodyAlways || !request.body.empty()) {
    o.Set(CURLOPT_POST, 1L);
    o.Set(CURLOPT_POSTFIELDS, request.body.data());
    o.Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
  } else {
    o.Set(CURLOPT_HTTPGET, 1L);
  }
  if (request.method != Method::Get && request.method != Method::Post) {
    o.Set(CURLOPT_CUSTOMREQUEST, MethodName(request.method));
  }
}

const char* CertificateType(CertificateFormat format) {
  switch (format) {
    case CertificateFormat::Der:
      return "DER";
    case CertificateFormat::Pfx:
      return "P12";
    case CertificateFormat::Pem:
      break;
  }
  return "PEM";
}

#if !defined(_WIN32)
// OpenSSL's folder of trusted certificates (SSL_CERT_DIR when set); "" when
// it does not exist.
const std::string& SystemCertificateFolder() {
  static const std::string folder = [] {
    const char* fromEnvironment = std::getenv(X509_get_default_cert_dir_env());
    std::string dir = fromEnvironment && *fromEnvironment ? fromEnvironment : X509_get_default_cert_dir();
    std::error_code error;
    return std::filesystem::is_directory(dir, error) ? dir : std::string();
  }();
  return folder;
}
#endif

void SetTls(Options& o, const ClientSettings& s) {
  o.Set(CURLOPT_SSL_VERIFYPEER, 1L);
  o.Set(CURLOPT_SSL_VERIFYHOST, 2L);
#if defined(_WIN32)
  // Native store; a CA file set below is searched in addition to it.
  o.Set(CURLOPT_SSL_OPTIONS, static_cast<long>(CURLSSLOPT_NATIVE_CA));
#endif
  if (!s.caFile.empty()) {
    o.SetText(CURLOPT_CAINFO, s.caFile);
#if !defined(_WIN32)
    // The file replaces the default bundle: keep the system's hashed folder.
    const std::string& systemDir = SystemCertificateFolder();
    if (!systemDir.empty()) o.SetText(CURLOPT_CAPATH, systemDir);
#endif
  }
  const ClientCertificate& cert = s.clientCertificate;
  if (!cert.IsSet()) return;
  o.Set(CURLOPT_SSLCERTTYPE, CertificateType(cert.format));
  if (!cert.certificateBlob.empty()) {
    o.SetBlob(CURLOPT_SSLCERT_BLOB, cert.certificateBlob);
  } else {
    o.SetText(CURLOPT_SSLCERT, cert.certificateFile);
  }
  if (cert.format != CertificateFormat::Pfx) {
    o.Set(CURLOPT_SSLKEYTYPE, CertificateType(cert.format));
    if (!cert.keyBlob.empty()) {
      o.SetBlob(CURLOPT_SSLKEY_BLOB, cert.keyBlob);
    } else if (!cert.keyFile.empty()) {
      o.SetText(CURLOPT_SSLKEY, cert.keyFile);
    }
  }
  if (!cert.password.empty()) o.SetText(CURLOPT_KEYPASSWD, cert.password);
}

void SetConnection(Options& o, const ClientSettings& s, const Bounds& bounds) {
  o.SetText(CURLOPT_PROXY, s.proxy.host);  // "" also turns off the environment's proxy
  if (!s.proxy.host.empty()) {
    if (s.proxy.port > 0) o.Set(CURLOPT_PROXYPORT, static_cast<long>(s.proxy.port));
    if (!s.proxy.user.empty()) {
      o.SetUrlEncoded(CURLOPT_PROXYUSERNAME, s.proxy.user);
      o.SetUrlEncoded(CURLOPT_PROXYPASSWORD, s.proxy.password);
    }
  }
  if (!s.basicUser.empty()) {
    o.Set(CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC));
    o.SetText(CURLOPT_USERNAME, s.basicUser);
    o.SetText(CURLOPT_PASSWORD, s.basicPassword);
  }
  constexpr long kTls12Only = static_cast<long>(CURL_SSLVERSION_TLSv1_2) | static_cast<long>(CURL_SSLVERSION_MAX_TLSv1_2);
  o.Set(CURLOPT_SSLVERSION, s.tls12Only ? kTls12Only : static_cast<long>(CURL_SSLVERSION_DEFAULT));
  if (s.connectTimeout.count() > 0) o.Set(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(s.connectTimeout.count()));
  o.Set(CURLOPT_TIMEOUT_MS, static_cast<long>(bounds.total.count()));
}

// The idle and size bounds; the receiver applies them.
void SetBounds(Options& o, Receiver& receiver) {
  o.Set(CURLOPT_PREREQFUNCTION, &Receiver::OnConnected);
  o.Set(CURLOPT_PREREQDATA, &receiver);
  o.Set(CURLOPT_NOPROGRESS, 0L);
  o.Set(CURLOPT_XFERINFOFUNCTION, &Receiver::OnProgress);
  o.Set(CURLOPT_XFERINFODATA, &receiver);
  // Refuses at once a body whose declared length is over the bound.
  o.Set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(receiver.bounds.maxBytes));
}

// Which bound, if any, made curl stop with `rc`.
Limit LimitReached(CURLcode rc, const Receiver& receiver) {
  if (receiver.reached != Limit::None) return receiver.reached;
  if (rc == CURLE_FILESIZE_EXCEEDED) return Limit::Size;
  // Before the connection is up, a time-out may be the connection's own.
  if (rc == CURLE_OPERATION_TIMEDOUT && receiver.connected) return Limit::Total;
  return Limit::None;
}

}  // namespace

struct HttpClient::Handle {
  CURL* curl;
  Handle() : curl((EnsureCurlReady(), curl_easy_init())) {}
  ~Handle() {
    if (curl) curl_easy_cleanup(curl);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
};

const char* MethodName(Method method) {
  switch (method) {
    case Method::Post:
      return "POST";
    case Method::Put:
      return "PUT";
    case Method::Patch:
      return "PATCH";
    case Method::Delete:
      return "DELETE";
    case Method::Get:
      break;
  }
  return "GET";
}

HttpClient::HttpClient() : handle_(std::make_unique<Handle>()) {}
HttpClient::~HttpClient() = default;
HttpClient::HttpClient(HttpClient&&) noexcept = default;
HttpClient& HttpClient::operator=(HttpClient&&) noexcept = default;

HttpResponse HttpClient::Send(const HttpRequest& request) {
  HttpResponse response;
  try {
    if (!handle_) handle_ = std::make_unique<Handle>();
    CURL* curl = handle_->curl;
    if (!curl) {
      response.error = "Não foi possível iniciar o cliente HTTP";
      return response;
    }
    HeaderLines lines;
    if (!BuildHeaderLines(request, lines, response.error)) return response;

    // Reset drops the previous request's options but keeps the open
    // connections and TLS sessions.
    curl_easy_reset(curl);
    char errorDetail[CURL_ERROR_SIZE] = {};
    const Bounds bounds(settings_);
    Receiver receiver{response, curl, bounds};
    Options o(curl);
    o.Set(CURLOPT_ERRORBUFFER, errorDetail);
    o.SetText(CURLOPT_URL, request.url);
    o.Set(CURLOPT_PROTOCOLS_STR, "http,https");
    o.Set(CURLOPT_NOSIGNAL, 1L);
    o.Set(CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));  // keeps the reason phrase
    o.Set(CURLOPT_TCP_KEEPALIVE, 1L);  // a dead peer ends the wait even without a time-out
    o.Set(CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    o.Set(CURLOPT_HTTPHEADER, lines.get());
    o.Set(CURLOPT_WRITEFUNCTION, &Receiver::OnBody);
    o.Set(CURLOPT_WRITEDATA, &receiver);
    o.Set(CURLOPT_HEADERFUNCTION, &Receiver::OnHeader);
    o.Set(CURLOPT_HEADERDATA, &receiver);
    SetMethod(o, request);
    SetTls(o, settings_);
    SetConnection(o, settings_, bounds);
    SetBounds(o, receiver);

    CURLcode rc = o.Result();
    if (rc == CURLE_OK) rc = curl_easy_perform(curl);
    long osError = 0;
    curl_easy_getinfo(curl, CURLINFO_OS_ERRNO, &osError);
    if (rc != CURLE_OK) {
      const std::string detail = errorDetail;
      const Limit limit = LimitReached(rc, receiver);
      response = HttpResponse{};
      response.osError = static_cast<int>(osError);
      response.limitReached = limit;
      std::string curlText = curl_easy_strerror(rc);
      if (!detail.empty()) curlText += " (" + detail + ")";
      if (limit == Limit::None) {
        response.error = curlText;
      } else if (receiver.reached != Limit::None) {
        response.error = LimitText(limit, bounds);  // curl's text would only say a callback stopped it
      } else {
        response.error = LimitText(limit, bounds) + ": " + curlText;
      }
    } else {
      long code = 0;
      curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
      response.statusCode = static_cast<int>(code);
      response.ok = true;
    }
    // Nothing the handle keeps may point into this call's buffers.
    curl_easy_reset(curl);
  } catch (const std::exception& e) {
    response = HttpResponse{};
    response.error = e.what();
  } catch (...) {
    response = HttpResponse{};
    response.error = "Falha desconhecida no cliente HTTP";
  }
  return response;
}

}  // namespace norvex::http
