/*
 * Builds log-safe copies of header lines and URLs. A header or query parameter is masked when its
 * name, compared without case, is in kSecretHeaders or kSecretQueryNames; only its value goes
 * through MaskSecret, and everything else is copied as written.
 */
#include "pix/client/core/log_mask.h"

#include "pix/client/schemas/pix_text.h"
#include "platform/log/secret_mask.h"

namespace norvex {
namespace {

constexpr std::string_view kSecretHeaders[] = {"authorization", "proxy-authorization", "x-sandbox-token"};
constexpr std::string_view kSecretQueryNames[] = {"gw-dev-app-key", "gw-app-key", "client_secret", "access_token"};

template <std::size_t N>
bool IsOneOf(std::string_view name, const std::string_view (&names)[N]) {
  for (auto n : names)
    if (pixtext::SameTextIgnoringCase(name, n)) return true;
  return false;
}

std::string MaskedHeaderLine(const std::string& line) {
  const auto colon = line.find(':');
  if (colon == std::string::npos) return line;
  const std::string_view name = pixtext::TrimView(std::string_view(line).substr(0, colon));
  if (!IsOneOf(name, kSecretHeaders)) return line;
  std::string_view value = std::string_view(line).substr(colon + 1);
  std::string prefix = line.substr(0, colon + 1);
  // Spaces after the colon stay readable, so only the value itself is masked.
  while (!value.empty() && value.front() == ' ') {
    prefix += ' ';
    value.remove_prefix(1);
  }
  const auto space = value.find(' ');
  // "Authorization: Bearer abc" keeps "Authorization: Bearer " and masks "abc"; a value with no
  // space, or any other secret header, is masked whole.
  if (pixtext::SameTextIgnoringCase(name, "authorization") && space != std::string_view::npos) {
    prefix += value.substr(0, space + 1);
    value.remove_prefix(space + 1);
  }
  return prefix + MaskSecret(value);
}

}  // namespace

std::string HeadersParaLog(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& line : lines) {
    if (!out.empty()) out += "\r\n";
    out += MaskedHeaderLine(line);
  }
  return out;
}

std::string URLParaLog(std::string_view url) {
  const auto question = url.find('?');
  if (question == std::string_view::npos) return std::string(url);
  std::string out(url.substr(0, question + 1));
  std::string_view query = url.substr(question + 1);
  bool first = true;
  while (true) {
    const auto amp = query.find('&');
    // With no '&' left, amp is npos and substr takes the rest, which also ends the loop below.
    const std::string_view pair = query.substr(0, amp);
    if (!first) out += '&';
    first = false;
    const auto eq = pair.find('=');
    // A pair without '=' is copied as is; "?access_token=xyz&a=1" keeps "?access_token=", masks
    // "xyz", then appends "&a=1".
    if (eq != std::string_view::npos && IsOneOf(pair.substr(0, eq), kSecretQueryNames)) {
      out += pair.substr(0, eq + 1);
      out += MaskSecret(pair.substr(eq + 1));
    } else {
      out += pair;
    }
    if (amp == std::string_view::npos) break;
    query.remove_prefix(amp + 1);
  }
  return out;
}

std::string CorpoSigilosoParaLog(std::string_view body) {
  // Only the length is logged: a 42-byte body shows as "(42 bytes, sigiloso)"; an empty body gives
  // an empty string.
  return body.empty() ? std::string() : "(" + std::to_string(body.size()) + " bytes, sigiloso)";
}

}  // namespace norvex
