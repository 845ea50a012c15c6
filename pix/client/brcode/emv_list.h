#pragma once
// A list of EMV elements keyed by their identifier (00 to 99). Element
// lengths count characters (UTF-8 code points), as EMV defines them; the CRC
// covers the bytes. Codes we build hold ASCII only, so both counts agree.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "pix/client/brcode/compact_text.h"

namespace norvex {

class TZOZuEMVList {
 public:
  TZOZuEMVList();
  virtual ~TZOZuEMVList() = default;
  TZOZuEMVList(const TZOZuEMVList&) = default;
  TZOZuEMVList& operator=(const TZOZuEMVList&) = default;

  // The value of the element, or "" when there is none. An identifier of 100
  // or more raises EZOZuPixException "O ID máximo para EMV é 99".
  std::string GetValueID(std::uint8_t id) const;
  // An empty value removes the element; a value of 100 or more characters raises
  // "O tamanho máximo para conteúdo EMV é 99" (as does an identifier of 100 or more).
  void SetValueID(std::uint8_t id, std::string_view value);
  // The stored value without a copy, valid until the list next changes
  // (same rules as GetValueID). Inline: a build reads a dozen of these.
  std::string_view ValueRef(std::uint8_t id) const {
    if (id > 99) RefuseId();
    if (!Present(id)) return {};
    return fValues.View(fSlots[id].offset, fSlots[id].size);
  }
  bool IsEmpty() const;

  virtual void Clear();
  // The elements in identifier order, each with its trimmed value; elements
  // whose value is blank are left out.
  virtual std::string AsString();
  // Clears the list and reads the elements of the text ("String EMV inválida"
  // when an identifier or a length is not a number, or a length is 0). A
  // repeated identifier keeps its last value; no CRC is checked. Lengths are
  // read as characters; a text that only reads consistently with lengths in
  // bytes (as some builders write accented names) is read that way.
  virtual void SetAsString(std::string_view text);
  // Appends the elements to the text, as the list's AsString gives them.
  void AppendListText(std::string& text) const;
  void AppendListText(CompactText<256>& text) const;

 protected:
  std::string ListText() const;
  // Bytes the elements' text may take at most.
  std::size_t TextBound() const;
  struct Leitura {
    std::string_view text;                      // the text read, trimmed
    std::size_t markedValue = std::string_view::npos;  // byte offset of the marked element's value
  };
  // Reads the elements of the trimmed text; `markedId` names an element whose
  // last value's position is reported (255: none).
  Leitura ReadElements(std::string_view text, std::uint8_t markedId = 255);

 private:
  // Raises "O ID máximo para EMV é 99".
  [[noreturn]] static void RefuseId();
  template <typename F>
  void ForEachPresent(F&& visit) const;
  char* WriteElements(char* out) const;
  bool Present(unsigned id) const { return (fPresent[id / 64] >> (id % 64)) & 1; }
  // SetValueID for any element and value: replacing, removing, growing, refusing.
  void ChangeValue(std::uint8_t id, std::string_view value);
  // Sets or clears the element's bit, keeping fElements in step.
  void Mark(unsigned id, bool present);
  // Copies the values present into a fresh buffer, leaving out replaced ones.
  void Compact();

  // Where each present value lies in fValues; slots of absent elements are
  // never read, so a new list initialises none of them.
  struct Slot {
    std::uint32_t offset;
    std::uint32_t size;
  };
  std::array<Slot, 100> fSlots;
  CompactText<192> fValues;
  std::size_t fLiveBytes = 0;  // bytes of fValues that present values use
  std::size_t fElements = 0;   // identifiers present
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
