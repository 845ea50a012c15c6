#include "pix/client/brcode/emv_list.h"

#include <algorithm>

#include "pix/client/schemas/pix_exception.h"
#include "pix/client/schemas/pix_text.h"

namespace norvex {

namespace emv {
void AppendTwoDigits(std::string& out, unsigned value) {
  if (value >= 100) out += std::to_string(value / 100);
  out += static_cast<char>('0' + (value / 10) % 10);
  out += static_cast<char>('0' + value % 10);
}

bool ReadTwoDigits(std::string_view text, std::size_t pos, int& value) {
  if (pos + 2 > text.size() || !pixtext::IsAsciiDigit(text[pos]) || !pixtext::IsAsciiDigit(text[pos + 1]))
    return false;
  value = (text[pos] - '0') * 10 + (text[pos + 1] - '0');
  return true;
}
}  // namespace emv

namespace {
void CheckId(std::uint8_t id) {
  if (id > 99) throw EZOZuPixException("O ID máximo para EMV é 99");
}
}  // namespace

std::string TZOZuEMVList::GetValueID(std::uint8_t id) const { return ValueRef(id); }

const std::string& TZOZuEMVList::ValueRef(std::uint8_t id) const {
  CheckId(id);
  return fValues[id];
}

void TZOZuEMVList::SetValueID(std::uint8_t id, std::string_view value) {
  CheckId(id);
  if (value.size() >= 100) throw EZOZuPixException("O tamanho máximo para conteúdo EMV é 99");
  fValues[id].assign(value);
}

bool TZOZuEMVList::IsEmpty() const {
  return std::all_of(fValues.begin(), fValues.end(), [](const std::string& v) { return v.empty(); });
}

void TZOZuEMVList::Clear() {
  for (std::string& value : fValues) value.clear();
}

std::string TZOZuEMVList::AsString() { return ListText(); }

void TZOZuEMVList::SetAsString(std::string_view text) {
  Clear();
  ReadElements(text);
}

std::string TZOZuEMVList::ListText() const {
  std::string text;
  text.reserve(160);
  for (unsigned id = 0; id < fValues.size(); ++id) {
    std::string_view value = pixtext::TrimView(fValues[id]);
    if (value.empty()) continue;
    value = value.substr(0, pixtext::CutBytesAtChar(value, 99));
    emv::AppendTwoDigits(text, id);
    emv::AppendTwoDigits(text, static_cast<unsigned>(value.size()));
    text.append(value);
  }
  return text;
}

void TZOZuEMVList::ReadElements(std::string_view text) {
  text = pixtext::TrimView(text);
  std::size_t pos = 0;
  while (pos + 1 < text.size()) {
    int id = 0, length = 0;
    if (!emv::ReadTwoDigits(text, pos, id) || !emv::ReadTwoDigits(text, pos + 2, length) || length == 0)
      throw EZOZuPixException("String EMV inválida");
    std::size_t start = std::min(pos + 4, text.size());
    SetValueID(static_cast<std::uint8_t>(id), text.substr(start, static_cast<std::size_t>(length)));
    pos += static_cast<std::size_t>(length) + 4;
  }
}

}  // namespace norvex
