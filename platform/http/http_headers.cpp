/*
 * Keeps header fields in arrival order in one vector, where every lookup, replacement and removal
 * walks the whole list comparing names through SameHeaderName, so a repeated name stays as
 * separate fields. Two free functions split raw response lines into a status code with its reason
 * and into trimmed name/value fields.
 */
#include "platform/http/http_headers.h"

#include <charconv>

#include "platform/text/text_ops.h"

namespace norvex::http {

bool SameHeaderName(std::string_view a, std::string_view b) { return text::SameTextIgnoringCase(a, b); }

void Headers::Add(std::string name, std::string value) {
  fields_.push_back({std::move(name), std::move(value)});
}

// Remove must run before name is moved into Add; the replacement lands at the end of the list, not
// where the old field stood.
void Headers::Set(std::string name, std::string value) {
  Remove(name);
  Add(std::move(name), std::move(value));
}

void Headers::Remove(std::string_view name) {
  std::erase_if(fields_, [name](const HeaderField& f) { return SameHeaderName(f.name, name); });
}

bool Headers::Contains(std::string_view name) const { return Get(name).has_value(); }

std::optional<std::string> Headers::Get(std::string_view name) const {
  for (const auto& f : fields_) {
    if (SameHeaderName(f.name, name)) return f.value;
  }
  return std::nullopt;
}

std::vector<std::string> Headers::GetAll(std::string_view name) const {
  std::vector<std::string> values;
  for (const auto& f : fields_) {
    if (SameHeaderName(f.name, name)) values.push_back(f.value);
  }
  return values;
}

std::optional<StatusLine> ParseStatusLine(std::string_view line) {
  line = text::TrimView(line);
  if (!line.starts_with("HTTP/")) return std::nullopt;
  const auto afterVersion = line.find(' ');
  if (afterVersion == std::string_view::npos) return std::nullopt;
  std::string_view rest = text::TrimView(line.substr(afterVersion + 1));
  StatusLine status;
  const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), status.code);
  // The code must be exactly three characters long: "HTTP/1.1 2000" parses 2000 but is rejected
  // because four characters were consumed.
  if (ec != std::errc() || end - rest.data() != 3) return std::nullopt;
  status.reason = std::string(text::TrimView(rest.substr(3)));
  return status;
}

std::optional<HeaderField> ParseHeaderLine(std::string_view line) {
  const auto colon = line.find(':');
  if (colon == std::string_view::npos || colon == 0) return std::nullopt;
  return HeaderField{std::string(text::TrimView(line.substr(0, colon))), std::string(text::TrimView(line.substr(colon + 1)))};
}

}  // namespace norvex::http
