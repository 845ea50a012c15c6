/*
 * Talks to a running PspSandbox over HTTPS, trusting the sandbox's own CA file on every request.
 * Token sends the client id and secret from the sandbox options as Basic credentials. Authenticate
 * keeps the access_token from that answer, and Call and Url send it as a Bearer header.
 * Authenticate must run before any authenticated Call; otherwise the header carries "Bearer " with
 * nothing after it. Every reply comes back as an Answer holding the status, headers, raw body and
 * parsed JSON, and the free helpers give ready request bodies for immediate and due-date charges.
 */
#pragma once
// A client of the sandbox's plain profile for the tests: a token as the
// standard says (Basic credentials, form body) and calls to the Pix API.
#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/http/http_client.h"
#include "sim/psp/sandbox.h"

namespace norvex::sim::testing {

// Joined after the sandbox's BaseUrl; Call puts the resource after kApi, while the token path is
// used on its own.
inline const std::string kApi = "/padrao/producao/v2";
inline const std::string kTokenPath = "/padrao/producao/oauth/token";

struct Answer {
  int status = 0;
  http::Headers headers;
  std::string body;
  nlohmann::json json;  // discarded when the body is not JSON
};

class ApiClient {
 public:
  explicit ApiClient(const PspSandbox& sandbox) : sandbox_(sandbox) {}

  // Both defaults can be overridden, so tests can send a wrong grant or a wrong content type and
  // inspect the refusal.
  Answer Token(const std::string& body = "grant_type=client_credentials",
               const std::string& type = "application/x-www-form-urlencoded") const {
    http::HttpClient client;
    client.Settings().caFile = sandbox_.CaFile().string();
    client.Settings().basicUser = sandbox_.Options().clientId;
    client.Settings().basicPassword = sandbox_.Options().clientSecret;
    return Read(client.Send({http::Method::Post, sandbox_.BaseUrl() + kTokenPath, {}, body, type}));
  }
  // bearer_ becomes empty when the answer has no access_token, so later calls would send an empty
  // bearer.
  void Authenticate() { bearer_ = Token().json.value("access_token", ""); }

  // Takes a full URL, for routes outside kApi; passing auth as false omits the Authorization
  // header entirely.
  Answer Url(http::Method method, const std::string& url, const std::string& body = {}, bool auth = true) const {
    http::HttpClient client;
    client.Settings().caFile = sandbox_.CaFile().string();
    // The JSON content type is set only when there is a body, so GET and DELETE requests go
    // without one.
    http::HttpRequest req{method, url, {}, body, body.empty() ? "" : "application/json"};
    if (auth) req.headers.Add("Authorization", "Bearer " + bearer_);
    return Read(client.Send(req));
  }
  // `resource` after the API's base: "/cob/...".
  Answer Call(http::Method method, const std::string& resource, const std::string& body = {}, bool auth = true) const {
    return Url(method, sandbox_.BaseUrl() + kApi + resource, body, auth);
  }

 private:
  // The parse is told not to throw, so a non-JSON body yields nlohmann's discarded value instead
  // of an exception.
  static Answer Read(const http::HttpResponse& res) {
    return {res.statusCode, res.headers, res.body, nlohmann::json::parse(res.body, nullptr, false)};
  }

  // Held by reference, so the sandbox must outlive the client.
  const PspSandbox& sandbox_;
  std::string bearer_;
};

// Today plus `days`, as "yyyy-mm-dd" (UTC).
inline std::string Day(int days) {
  // Flooring the current time to whole days and then adding days works on the calendar day in UTC,
  // so adding 1 to the last day of a month gives the first of the next month.
  const std::chrono::year_month_day d{std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now()) +
                                      std::chrono::days(days)};
  // Sixteen bytes hold the ten characters of yyyy-mm-dd and the terminator.
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(d.year()), static_cast<unsigned>(d.month()),
                static_cast<unsigned>(d.day()));
  return text;
}

inline const std::string kCob =
    R"({"calendario":{"expiracao":3600},"valor":{"original":"37.00"},"chave":"loja@exemplo.com.br",)"
    R"("devedor":{"cpf":"12345678909","nome":"Ana"}})";

// due is inserted as is inside a JSON string, so it must contain no quote or backslash.
inline std::string Cobv(const std::string& due) {
  return R"({"calendario":{"dataDeVencimento":")" + due +
         R"("},"valor":{"original":"50.00"},)"
         R"("chave":"loja@exemplo.com.br","devedor":{"cnpj":"11222333000181","nome":"Loja"}})";
}

}  // namespace norvex::sim::testing
