#pragma once
// Query parameters of a request and the percent-encoding of URL parts.
#include <string>
#include <string_view>
#include <vector>

namespace norvex {

// Percent-encodes control bytes and the space, bytes 0x7F-0xFF and the
// characters " % < > [ ] \ ^ ` { } | # & + / : ; = ? @ (upper-case hex).
std::string EncodeURLElement(std::string_view bytes);
// Decodes every "%" followed by two hexadecimal digits; anything else stays.
std::string DecodeURL(std::string_view text);

// A list of "name=value" lines.
class TZOZuQueryParams {
 public:
  void Clear() { lines_.clear(); }
  bool Empty() const { return lines_.empty(); }
  std::size_t Count() const { return lines_.size(); }
  const std::vector<std::string>& Lines() const { return lines_; }

  void Add(std::string_view line) { lines_.emplace_back(line); }
  // The value of the first line with that name ("" when none).
  std::string Values(std::string_view name) const;
  // Replaces the first line with that name, or appends one.
  void SetValues(std::string_view name, std::string_view value);

  // The lines that have a name, as encoded "name=value" joined by "&".
  std::string AsURL() const;
  // Replaces the list from a query text ("?" optional), decoding it.
  void SetAsURL(std::string_view query);

 private:
  std::vector<std::string> lines_;
};

}  // namespace norvex
