#pragma once
// TZOZuTEFParametros: an ordered list of text lines, usually "name=value",
// used by the backends for extra library parameters and for transaction data
// keyed by numeric identifiers. Names compare case-insensitively (ASCII).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace norvex::tef {

class TZOZuTEFParametros {
 public:
  std::size_t Count() const { return linhas_.size(); }
  const std::string& Linha(std::size_t index) const { return linhas_.at(index); }
  const std::vector<std::string>& Linhas() const { return linhas_; }

  void Add(std::string linha) { linhas_.push_back(std::move(linha)); }
  void Delete(std::size_t index);
  void Clear() { linhas_.clear(); }

  // Index of the first line whose name (the text before the first "=") is
  // `name`, or -1.
  int IndexOfName(std::string_view name) const;
  // The value of the first line named `name`, or "" when there is none.
  std::string Values(std::string_view name) const;
  // Replaces the value of the first line named `name`, or appends a line;
  // an empty value removes that line.
  void SetValues(std::string_view name, std::string_view value);

  // The same, with the decimal text of `AInfo` as the name.
  std::string ValueInfo(std::uint16_t AInfo) const;
  void SetValueInfo(std::uint16_t AInfo, std::string_view value);

 private:
  std::vector<std::string> linhas_;
};

}  // namespace norvex::tef
