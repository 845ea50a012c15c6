#pragma once
// Reading the parameters of a Content-Type header value.
#include <string>
#include <string_view>

namespace norvex::http {

// The charset parameter of a Content-Type value ("text/plain; charset=ISO-8859-1"
// -> "ISO-8859-1"), unquoted, as written. Empty when there is none.
std::string CharsetFromContentType(std::string_view contentType);

}  // namespace norvex::http
