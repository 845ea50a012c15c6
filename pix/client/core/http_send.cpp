/*
 * Turns the public fields into one exchange with the platform HTTP client. HTTPMethod empties the
 * last results, maps the method text and copies credentials, proxy, time-out and CA file into the
 * reused client's settings. It builds the request from Document, MimeType and Headers, then writes
 * status, reason, headers and body back. Clear and ClearClientCredentials reset separate groups,
 * so credentials and connection settings outlive a Clear.
 */
#include "pix/client/core/http_send.h"

#include <optional>

#include "pix/client/schemas/pix_text.h"
#include "platform/crypto/crypto_error.h"
#include "platform/crypto/keys.h"

namespace norvex {
namespace {

std::optional<http::Method> MethodFromText(const std::string& method) {
  // Trimmed and upper-cased first, so " post" and "Post" both give POST; any other verb gives no
  // value.
  const std::string m = pixtext::UpperAscii(pixtext::TrimView(method));
  if (m == "GET") return http::Method::Get;
  if (m == "POST") return http::Method::Post;
  if (m == "PUT") return http::Method::Put;
  if (m == "PATCH") return http::Method::Patch;
  if (m == "DELETE") return http::Method::Delete;
  return std::nullopt;
}

std::string DataOrFile(const std::string& data, const std::string& file) {
  return data.empty() ? crypto::ReadFileBytes(file) : data;
}

int PortNumber(const std::string& text) {
  try {
    // An empty, non-numeric or out-of-range port gives 0; a leading number such as "8080x" still
    // parses as 8080.
    return text.empty() ? 0 : std::stoi(text);
  } catch (...) {
    return 0;
  }
}

}  // namespace

void TZOZuHttpSend::Clear() {
  Headers.clear();
  Document.clear();
  MimeType = "text/html";
  ResultCode = 0;
  ResultString.clear();
  ResponseHeaders.clear();
  ResponseBody.clear();
  LastError = 0;
}

void TZOZuHttpSend::ClearClientCredentials() {
  PFX.clear();
  PFXFile.clear();
  Certificate.clear();
  CertificateFile.clear();
  PrivateKey.clear();
  PrivateKeyFile.clear();
  KeyPassword.clear();
}

bool TZOZuHttpSend::ApplyClientCredentials(http::ClientSettings& settings) {
  http::ClientCertificate& cert = settings.clientCertificate;
  // Reset first so credentials from an earlier call do not linger once every credential field is
  // empty.
  cert = {};
  try {
    // Every form is read here and handed on as DER, so PEM and DER, files and
    // data, encrypted keys included, all reach the TLS layer the same way.
    if (!PFX.empty() || !PFXFile.empty()) {
      // A PFX, as data or file, takes precedence over a separate certificate and key.
      cert.format = http::CertificateFormat::Pfx;
      cert.certificateBlob = DataOrFile(PFX, PFXFile);
      cert.password = KeyPassword;
    } else if (!Certificate.empty() || !CertificateFile.empty()) {
      cert.format = http::CertificateFormat::Der;
      cert.certificateBlob = crypto::CertificateToDer(crypto::LoadCertificate(DataOrFile(Certificate, CertificateFile)));
      // A certificate with no key leaves keyBlob empty.
      if (!PrivateKey.empty() || !PrivateKeyFile.empty()) {
        cert.keyBlob = crypto::PrivateKeyToDer(crypto::LoadPrivateKey(DataOrFile(PrivateKey, PrivateKeyFile), KeyPassword));
      }
    }
    return true;
  } catch (const std::exception& e) {
    // Any read or parse error becomes a false return, so HTTPMethod stops before sending.
    ResultString = std::string("Certificado do cliente: ") + e.what();
    return false;
  }
}

bool TZOZuHttpSend::HTTPMethod(const std::string& method, const std::string& url) {
  // Emptied first so a failure at any later step leaves nothing from the previous exchange.
  ResultCode = 0;
  ResultString.clear();
  ResponseHeaders.clear();
  ResponseBody.clear();
  LastError = 0;

  const auto m = MethodFromText(method);
  if (!m) {
    ResultString = "Método HTTP não suportado: " + method;
    return false;
  }
  http::ClientSettings& s = client_.Settings();
  s.basicUser = UserName;
  s.basicPassword = Password;
  s.proxy = {ProxyHost, PortNumber(ProxyPort), ProxyUser, ProxyPass};
  s.connectTimeout = std::chrono::milliseconds(Timeout);
  s.totalTimeout = std::chrono::milliseconds(Timeout);
  s.caFile = CaFile;
  if (!ApplyClientCredentials(s)) return false;

  http::HttpRequest request;
  request.method = *m;
  request.url = url;
  request.body = Document;
  // Only a GET with no body goes without a Content-Type; every other request carries MimeType,
  // even when empty.
  request.contentType = Document.empty() && *m == http::Method::Get ? std::string() : MimeType;
  for (const auto& line : Headers) {
    const auto colon = line.find(':');
    // Lines with no colon are dropped; name and value are trimmed, so "Name:value" and "Name:
    // value" give the same header.
    if (colon == std::string::npos) continue;
    request.headers.Add(pixtext::Trim(std::string_view(line).substr(0, colon)),
                        pixtext::Trim(std::string_view(line).substr(colon + 1)));
  }
  const http::HttpResponse response = client_.Send(request);
  // Taken before the ok check so the OS error is kept even when no answer came.
  LastError = response.osError;
  if (!response.ok) {
    ResultString = response.error;
    return false;
  }
  ResultCode = response.statusCode;
  ResultString = response.reasonPhrase;
  for (const auto& f : response.headers.Fields()) ResponseHeaders.push_back(f.name + ": " + f.value);
  ResponseBody = response.body;
  return true;
}

}  // namespace norvex
