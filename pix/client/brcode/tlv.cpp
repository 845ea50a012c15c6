/*
 * Reads and writes one EMV element as two digits of identifier, two digits of length and then the
 * value, where the length counts characters rather than bytes.
 */
#include "pix/client/brcode/tlv.h"

#include "pix/client/brcode/emv_list.h"
#include "pix/client/schemas/pix_exception.h"
#include "pix/client/schemas/pix_text.h"

namespace norvex {

void TZOZuTLV::Clear() {
  T = 0;
  fV.clear();
}

void TZOZuTLV::Assign(const TZOZuTLV& source) {
  T = source.T;
  fV = source.fV;
}

// Cutting the value to 99 characters keeps L() within two digits.
void TZOZuTLV::SetV(std::string_view value) { fV = pixtext::CutChars(value, 99); }

std::uint8_t TZOZuTLV::L() const { return static_cast<std::uint8_t>(pixtext::CharCount(fV)); }

std::string TZOZuTLV::AsString() const {
  std::string text;
  emv::AppendTwoDigits(text, T);
  emv::AppendTwoDigits(text, L());
  return text + fV;
}

void TZOZuTLV::SetAsString(std::string_view text) {
  int id = 0, length = 0;
  // The length is compared with everything after the header, so extra text after the value fails
  // as well.
  if (!emv::ReadTwoDigits(text, 0, id) || !emv::ReadTwoDigits(text, 2, length) ||
      pixtext::CharCount(text.substr(4)) != static_cast<std::size_t>(length)) {
    Clear();
    throw EZOZuPixException("String TLV inválida");
  }
  T = static_cast<std::uint8_t>(id);
  fV = std::string(text.substr(4));
}

}  // namespace norvex
