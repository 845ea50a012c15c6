#pragma once
// One EMV element: identifier, length and value.
#include <cstdint>
#include <string>
#include <string_view>

namespace norvex {

class TZOZuTLV {
 public:
  TZOZuTLV() = default;
  void Clear();
  void Assign(const TZOZuTLV& source);

  std::uint8_t T = 0;
  const std::string& V() const { return fV; }
  void SetV(std::string_view value);  // cut to 99 characters
  std::uint8_t L() const;             // characters of V, as EMV counts them

  // Two digits of identifier, two of length, the value.
  std::string AsString() const;
  // Clears the element and raises EZOZuPixException "String TLV inválida"
  // when the numbers are not numbers or the length (in characters) does not match.
  void SetAsString(std::string_view text);

 private:
  std::string fV;
};

}  // namespace norvex
