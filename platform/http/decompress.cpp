/*
 * Undoes HTTP content codings with zlib, always within a byte limit. ParseContentEncoding maps a
 * header value to a coding Inflate can undo, AnnouncesCompression only spots a compression by
 * substring, and Inflate passes the body to InflateStream with the window mode for that coding.
 */
#include "platform/http/decompress.h"

#include <zlib.h>

#include <array>
#include <limits>

#include "platform/http/http_headers.h"
#include "platform/text/text_ops.h"

namespace norvex::http {
namespace {

// zlib picks the wrapper from windowBits: 15 expects a zlib header, 15+16 a gzip header, and -15
// raw deflate with no header.
constexpr int kZlibWindow = 15;
constexpr int kGzipWindow = 15 + 16;
constexpr int kRawWindow = -15;

// Inflates one stream (or, for gzip, every member in turn) with the given
// window-bits mode.
std::optional<std::string> InflateStream(std::string_view data, int windowBits, std::size_t limit) {
  z_stream zs{};
  if (inflateInit2(&zs, windowBits) != Z_OK) return std::nullopt;
  struct Guard {
    z_stream* zs;
    ~Guard() { inflateEnd(zs); }
  } guard{&zs};

  std::string out;
  std::array<unsigned char, 16384> chunk;
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  zs.avail_in = static_cast<uInt>(data.size());
  for (;;) {
    zs.next_out = chunk.data();
    zs.avail_out = static_cast<uInt>(chunk.size());
    const int rc = inflate(&zs, Z_NO_FLUSH);
    const std::size_t produced = chunk.size() - zs.avail_out;
    // The limit is checked before appending, so the result never exceeds it. With a limit of 20000
    // and 16384 bytes already kept, a second full chunk of 16384 fails.
    if (out.size() + produced > limit) return std::nullopt;
    out.append(reinterpret_cast<const char*>(chunk.data()), produced);
    if (rc == Z_STREAM_END) {
      // A gzip file may hold several members back to back.
      if (windowBits == kGzipWindow && zs.avail_in > 0) {
        // Resetting keeps next_in and avail_in, so the next member is inflated from where the last
        // one ended and appended to the same output.
        if (inflateReset(&zs) != Z_OK) return std::nullopt;
        continue;
      }
      return out;
    }
    // Running out of input while zlib still wants more means the stream was cut short.
    if (rc == Z_BUF_ERROR && zs.avail_in == 0) return std::nullopt;  // truncated
    if (rc != Z_OK) return std::nullopt;
  }
}

}  // namespace

std::optional<ContentEncoding> ParseContentEncoding(std::string_view value) {
  value = text::TrimBlanks(value);
  if (value.empty() || SameHeaderName(value, "identity")) return ContentEncoding::Identity;
  if (SameHeaderName(value, "gzip") || SameHeaderName(value, "x-gzip")) return ContentEncoding::Gzip;
  if (SameHeaderName(value, "deflate")) return ContentEncoding::Deflate;
  return std::nullopt;
}

bool AnnouncesCompression(std::string_view value) {
  const std::string lower = text::LowerAscii(value);
  for (const std::string_view coding : {"gzip", "deflate", "compress"})
    if (lower.find(coding) != std::string::npos) return true;
  return false;
}

std::optional<std::string> Inflate(std::string_view data, ContentEncoding encoding, std::size_t limit) {
  if (data.size() > static_cast<std::size_t>(std::numeric_limits<uInt>::max())) return std::nullopt;
  switch (encoding) {
    case ContentEncoding::Identity:
      if (data.size() > limit) return std::nullopt;
      return std::string(data);
    case ContentEncoding::Gzip:
      return InflateStream(data, kGzipWindow, limit);
    case ContentEncoding::Deflate:
      // If the zlib-wrapped attempt fails for any reason, including the limit, the data is retried
      // as raw deflate.
      if (auto wrapped = InflateStream(data, kZlibWindow, limit)) return wrapped;
      return InflateStream(data, kRawWindow, limit);
  }
  return std::nullopt;
}

}  // namespace norvex::http
