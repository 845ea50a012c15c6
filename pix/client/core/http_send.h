#pragma once
// The PSP's HTTP client: the request as header lines, document and MIME type,
// the connection settings (proxy, time-outs, trusted CA file, client
// credentials), and the results of the last exchange. One object per PSP,
// over one reused connection.
#include <string>
#include <vector>

#include "platform/http/http_client.h"

namespace norvex {

class TZOZuHttpSend {
 public:
  // Request.
  std::vector<std::string> Headers;  // "Name:value" or "Name: value" lines
  std::string Document;
  std::string MimeType = "text/html";
  std::string UserName;
  std::string Password;
  std::string Protocol = "1.1";
  // Connection.
  std::string ProxyHost, ProxyPort, ProxyUser, ProxyPass;
  int Timeout = 0;  // milliseconds; 0 leaves the library's own
  std::string CaFile;  // trusted authorities; empty: the system's store
  // Client credentials: data (PEM or DER; PKCS#12 for the PFX) wins over the file.
  std::string PFX, PFXFile, Certificate, CertificateFile, PrivateKey, PrivateKeyFile, KeyPassword;
  // Results of the last exchange.
  int ResultCode = 0;
  std::string ResultString;
  std::vector<std::string> ResponseHeaders;  // "Name: value"
  std::string ResponseBody;
  int LastError = 0;

  // Sends the request. True when an HTTP answer arrived (any status); on a
  // failed exchange ResultCode is 0 and ResultString says why.
  bool HTTPMethod(const std::string& method, const std::string& url);
  // Request headers, document, MIME type back to "text/html", results.
  void Clear();
  void ClearClientCredentials();

 private:
  // Puts the client credentials into the settings; false (with ResultString) when they cannot be read.
  bool ApplyClientCredentials(http::ClientSettings& settings);
  http::HttpClient client_;
};

}  // namespace norvex
