#pragma once
// HTTP header fields: an ordered list of name/value pairs with
// case-insensitive lookup; a name may appear more than once.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace norvex::http {

struct HeaderField {
  std::string name;
  std::string value;
};

class Headers {
 public:
  void Add(std::string name, std::string value);
  // Replaces every field of that name with one field.
  void Set(std::string name, std::string value);
  void Remove(std::string_view name);
  void Clear() { fields_.clear(); }

  bool Contains(std::string_view name) const;
  // First value of the name, if present.
  std::optional<std::string> Get(std::string_view name) const;
  // Every value of the name, in the order received.
  std::vector<std::string> GetAll(std::string_view name) const;

  const std::vector<HeaderField>& Fields() const { return fields_; }
  bool Empty() const { return fields_.empty(); }

 private:
  std::vector<HeaderField> fields_;
};

bool SameHeaderName(std::string_view a, std::string_view b);

// "HTTP/1.1 404 Not Found" -> code 404 and reason "Not Found". HTTP/2 status
// lines carry no reason: it comes back empty.
struct StatusLine {
  int code = 0;
  std::string reason;
};
std::optional<StatusLine> ParseStatusLine(std::string_view line);

// "Name: value" -> trimmed field; nullopt for lines without a colon.
std::optional<HeaderField> ParseHeaderLine(std::string_view line);

}  // namespace norvex::http
