#include "platform/http/content_type.h"

#include "platform/http/http_headers.h"

namespace norvex::http {
namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

}  // namespace

std::string CharsetFromContentType(std::string_view contentType) {
  auto pos = contentType.find(';');
  while (pos != std::string_view::npos) {
    contentType.remove_prefix(pos + 1);
    pos = contentType.find(';');
    const std::string_view param = contentType.substr(0, pos);
    const auto eq = param.find('=');
    if (eq == std::string_view::npos || !SameHeaderName(Trim(param.substr(0, eq)), "charset")) continue;
    std::string_view value = Trim(param.substr(eq + 1));
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
      value = value.substr(1, value.size() - 2);
    }
    return std::string(Trim(value));
  }
  return {};
}

}  // namespace norvex::http
