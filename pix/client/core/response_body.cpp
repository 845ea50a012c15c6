/*
 * Unpacks a response body by sniffing its first bytes. A gzip or zlib stream goes to http::Inflate
 * whole, and a zip archive yields its first local entry. Any other body, or one for which no
 * branch yields a value, comes back unchanged.
 */
#include "pix/client/core/response_body.h"

#include <cstdint>

#include "platform/http/decompress.h"

namespace norvex {
namespace {

bool IsGzip(std::string_view b) { return b.size() >= 2 && b[0] == '\x1f' && b[1] == '\x8b'; }

bool IsZlib(std::string_view b) {
  if (b.size() < 2) return false;
  const auto cmf = static_cast<unsigned char>(b[0]);
  const auto flg = static_cast<unsigned char>(b[1]);
  // Method 8 sits in the low nibble of the first byte, and the two bytes read big-endian must
  // divide by 31: 0x78 0x9C gives 30876 = 31 × 996.
  return (cmf & 0x0F) == 8 && (cmf * 256 + flg) % 31 == 0;
}

bool IsZip(std::string_view b) { return b.size() >= 4 && b.substr(0, 4) == std::string_view("PK\x03\x04", 4); }

std::uint32_t Little(std::string_view b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  // Reads little-endian: bytes 0x34 0x12 at `at` give 0x1234.
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
  return v;
}

// The first entry of a zip archive, stored or deflated.
std::optional<std::string> FirstZipEntry(std::string_view b) {
  constexpr std::size_t kHeader = 30;
  if (b.size() < kHeader) return std::nullopt;
  const std::uint32_t method = Little(b, 8, 2);
  const std::uint32_t packed = Little(b, 18, 4);
  // The data follows the 30-byte local header, the file name and the extra field, whose lengths
  // sit at offsets 26 and 28.
  const std::size_t start = kHeader + Little(b, 26, 2) + Little(b, 28, 2);
  if (start > b.size()) return std::nullopt;
  std::string_view data = b.substr(start);
  // With a trailing data descriptor the sizes in the header are zero.
  if (packed != 0 && packed <= data.size()) data = data.substr(0, packed);
  if (method == 0) return std::string(data);
  if (method == 8) return http::Inflate(data, http::ContentEncoding::Deflate);
  return std::nullopt;
}

}  // namespace

std::string DescompactarCorpo(std::string_view body) {
  std::optional<std::string> out;
  if (IsGzip(body)) {
    out = http::Inflate(body, http::ContentEncoding::Gzip);
  } else if (IsZlib(body)) {
    out = http::Inflate(body, http::ContentEncoding::Deflate);
  } else if (IsZip(body)) {
    out = FirstZipEntry(body);
  }
  return out ? *out : std::string(body);
}

}  // namespace norvex
