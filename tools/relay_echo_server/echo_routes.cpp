/*
 * Builds the echo server's answer: every request, whatever its method or path, gets a JSON object
 * with the method, the path, the headers and the body, each text passed through
 * Utf8OrCp1252ToUtf8, plus the body's raw byte count. The HTTP status comes from an optional
 * status query parameter.
 */
#include "echo_routes.h"

#include <nlohmann/json.hpp>

#include <array>
#include <charconv>
#include <string_view>

#include "platform/text/codepage.h"

namespace norvex::tools {
namespace {

// Headers cpp-httplib adds for its handlers; they never crossed the wire.
bool IsServerPseudoHeader(std::string_view name) {
  constexpr std::array<std::string_view, 4> kPseudo = {"REMOTE_ADDR", "REMOTE_PORT", "LOCAL_ADDR", "LOCAL_PORT"};
  for (std::string_view p : kPseudo) {
    if (name == p) return true;
  }
  return false;
}

int StatusFrom(const httplib::Request& request) {
  if (!request.has_param("status")) return 200;
  const std::string text = request.get_param_value("status");
  int status = 0;
  // The whole value must be a decimal number in 200..599; anything else, such as "abc" or "150",
  // gives 400.
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), status);
  const bool valid = ec == std::errc() && end == text.data() + text.size() && status >= 200 && status <= 599;
  return valid ? status : 400;
}

}  // namespace

std::string EchoOf(const httplib::Request& request) {
  nlohmann::ordered_json headers = nlohmann::ordered_json::object();
  for (const auto& [name, value] : request.headers) {
    if (IsServerPseudoHeader(name)) continue;
    const std::string text = text::Utf8OrCp1252ToUtf8(value);
    // A header that arrives more than once is joined with ", " in arrival order; ordered_json
    // keeps the headers in the order they were first seen.
    headers[name] = headers.contains(name) ? headers[name].get<std::string>() + ", " + text : text;
  }
  nlohmann::ordered_json echo;
  echo["method"] = request.method;
  echo["path"] = text::Utf8OrCp1252ToUtf8(request.path);
  echo["headers"] = std::move(headers);
  // Bodies in the ANSI code page are shown as the characters they stand for.
  echo["body"] = text::Utf8OrCp1252ToUtf8(request.body);
  // Counted from the raw body before conversion, so it can differ from the length of the echoed
  // text.
  echo["body_bytes"] = request.body.size();
  return echo.dump();
}

void InstallEchoRoutes(httplib::Server& server) {
  const auto echo = [](const httplib::Request& request, httplib::Response& response) {
    response.status = StatusFrom(request);
    response.set_content(EchoOf(request), "application/json; charset=utf-8");
  };
  const char* any = R"(.*)";
  // The pattern .* matches every path, so each of these five methods reaches the echo handler.
  server.Get(any, echo).Post(any, echo).Put(any, echo).Patch(any, echo).Delete(any, echo);
}

}  // namespace norvex::tools
