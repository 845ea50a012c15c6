/*
 * Percent-encodes and decodes URL parts and keeps a request's query as raw "name=value" lines.
 * Values and SetValues match a line by the text before its first '='. AsURL encodes each side when
 * it builds the query, and SetAsURL decodes the whole query before splitting it on '&'.
 */
#include "pix/client/core/query_params.h"

#include "pix/client/schemas/pix_text.h"

namespace norvex {
namespace {

bool NeedsEncoding(unsigned char c) {
  // Bytes up to 0x20 cover the controls and the space; 0x7F and above cover DEL and every
  // non-ASCII byte, so UTF-8 text is encoded byte by byte.
  if (c <= 0x20 || c >= 0x7F) return true;
  static constexpr std::string_view kReserved = "\"%<>[]\\^`{}|#&+/:;=?@";
  return kReserved.find(static_cast<char>(c)) != std::string_view::npos;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// A line without '=' has an empty name, so Values never matches it and AsURL leaves it out.
std::string_view NameOf(std::string_view line) {
  const auto eq = line.find('=');
  return eq == std::string_view::npos ? std::string_view() : line.substr(0, eq);
}

}  // namespace

std::string EncodeURLElement(std::string_view bytes) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(bytes.size());
  for (char ch : bytes) {
    const auto c = static_cast<unsigned char>(ch);
    if (NeedsEncoding(c)) {
      out += '%';
      // High nibble, then low nibble: '&' (0x26) becomes "%26" and a space becomes "%20".
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += ch;
    }
  }
  return out;
}

std::string DecodeURL(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Both hex characters must be present: "%4" at the end and "%zz" are copied as they are, while
    // "%41" becomes 'A'.
    if (text[i] == '%' && i + 2 < text.size()) {
      const int hi = HexValue(text[i + 1]);
      const int lo = HexValue(text[i + 2]);
      if (hi >= 0 && lo >= 0) {
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

std::string TZOZuQueryParams::Values(std::string_view name) const {
  // The result is everything after the first '=' of the first matching line.
  for (const auto& line : lines_)
    if (!name.empty() && NameOf(line) == name) return line.substr(name.size() + 1);
  return {};
}

void TZOZuQueryParams::SetValues(std::string_view name, std::string_view value) {
  std::string line = std::string(name) + "=" + std::string(value);
  for (auto& existing : lines_) {
    if (NameOf(existing) == name) {
      existing = std::move(line);
      return;
    }
  }
  lines_.push_back(std::move(line));
}

std::string TZOZuQueryParams::AsURL() const {
  std::string out;
  for (const auto& line : lines_) {
    const std::string_view name = NameOf(line);
    if (name.empty()) continue;
    if (!out.empty()) out += '&';
    out += EncodeURLElement(name);
    out += '=';
    out += EncodeURLElement(std::string_view(line).substr(name.size() + 1));
  }
  return out;
}

void TZOZuQueryParams::SetAsURL(std::string_view query) {
  lines_.clear();
  std::string_view text = pixtext::TrimView(query);
  if (!text.empty() && text.front() == '?') text.remove_prefix(1);
  const std::string decoded = DecodeURL(text);
  // An empty or "?"-only query leaves the list empty. "a=1&&b=2" yields three lines, and AsURL
  // skips the empty middle one.
  if (decoded.empty()) return;
  std::size_t start = 0;
  while (true) {
    const auto amp = decoded.find('&', start);
    lines_.push_back(decoded.substr(start, amp == std::string::npos ? std::string::npos : amp - start));
    if (amp == std::string::npos) break;
    start = amp + 1;
  }
}

}  // namespace norvex
