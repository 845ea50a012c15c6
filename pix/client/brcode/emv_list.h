#pragma once
// A list of EMV elements keyed by their identifier (00 to 99). Element
// lengths count bytes: the bytes that are sent and covered by the CRC.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace norvex {

class TZOZuEMVList {
 public:
  TZOZuEMVList() = default;
  virtual ~TZOZuEMVList() = default;

  // The value of the element, or "" when there is none. An identifier of 100
  // or more raises EZOZuPixException "O ID máximo para EMV é 99".
  std::string GetValueID(std::uint8_t id) const;
  // An empty value removes the element; a value of 100 or more bytes raises
  // "O tamanho máximo para conteúdo EMV é 99" (as does an identifier of 100 or more).
  void SetValueID(std::uint8_t id, std::string_view value);
  // The stored value without a copy (same rules as GetValueID).
  const std::string& ValueRef(std::uint8_t id) const;
  bool IsEmpty() const;

  virtual void Clear();
  // The elements in identifier order, each with its trimmed value; elements
  // whose value is blank are left out.
  virtual std::string AsString();
  // Clears the list and reads the elements of the text ("String EMV inválida"
  // when an identifier or a length is not a number, or a length is 0). A
  // repeated identifier keeps its last value; no CRC is checked.
  virtual void SetAsString(std::string_view text);
  // Appends the elements to the text, as the list's AsString gives them.
  void AppendListText(std::string& text) const;

 protected:
  std::string ListText() const;
  void ReadElements(std::string_view text);

 private:
  template <typename F>
  void ForEachPresent(F&& visit) const;

  std::array<std::string, 100> fValues;
  // One bit per identifier whose value is not empty, so that walking and
  // clearing the list touch only what is there.
  std::array<std::uint64_t, 2> fPresent{};
};

namespace emv {
void AppendTwoDigits(std::string& out, unsigned value);
// Two decimal digits at pos; false when they are missing or not digits.
bool ReadTwoDigits(std::string_view text, std::size_t pos, int& value);
}  // namespace emv

}  // namespace norvex
