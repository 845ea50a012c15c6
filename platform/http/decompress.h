#pragma once
// Undoing the content encodings HTTP servers apply to bodies. The client
// hands bodies over raw; callers decide whether to inflate them.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/http/limits.h"

namespace norvex::http {

enum class ContentEncoding {
  Identity,
  Gzip,     // RFC 1952, one or more members
  Deflate,  // zlib-wrapped (RFC 1950) or, as some servers send it, raw (RFC 1951)
};

// Reads a Content-Encoding value ("gzip", "x-gzip", "deflate", "identity" or
// empty, any case). nullopt for encodings we cannot undo (br, compress, lists).
std::optional<ContentEncoding> ParseContentEncoding(std::string_view value);

// True when a Content-Encoding value names a compression anywhere in it
// ("gzip", "x-gzip", "deflate", "compress", or a list holding one): the body
// may need unpacking, whatever the exact coding turns out to be.
bool AnnouncesCompression(std::string_view value);

// Guards against bodies that expand without bound.
inline constexpr std::size_t kMaxInflatedSize = kMaxBodySize;

// The decoded bytes, or nullopt when the data is damaged, truncated or would
// grow past `limit`. Identity returns the input unchanged.
std::optional<std::string> Inflate(std::string_view data, ContentEncoding encoding,
                                   std::size_t limit = kMaxInflatedSize);

}  // namespace norvex::http
