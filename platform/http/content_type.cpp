/*
 * Walks the parameters after the media type one ';'-separated piece at a time and returns the
 * first charset found.
 */
#include "platform/http/content_type.h"

#include "platform/http/http_headers.h"
#include "platform/text/text_ops.h"

namespace norvex::http {

std::string CharsetFromContentType(std::string_view contentType) {
  auto pos = contentType.find(';');
  while (pos != std::string_view::npos) {
    // Each pass drops everything up to and including the next ';'. "text/plain; q=1;
    // charset=utf-8" gives " q=1", then " charset=utf-8".
    contentType.remove_prefix(pos + 1);
    pos = contentType.find(';');
    const std::string_view param = contentType.substr(0, pos);
    const auto eq = param.find('=');
    // Pieces with no '=' or with another name are skipped.
    if (eq == std::string_view::npos || !SameHeaderName(text::TrimBlanks(param.substr(0, eq)), "charset")) continue;
    std::string_view value = text::TrimBlanks(param.substr(eq + 1));
    // Only a value quoted at both ends loses its quotes; a lone quote stays.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
      value = value.substr(1, value.size() - 2);
    }
    return std::string(text::TrimBlanks(value));
  }
  return {};
}

}  // namespace norvex::http
