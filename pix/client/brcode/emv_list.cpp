#include "pix/client/brcode/emv_list.h"

#include <algorithm>
#include <bit>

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
  const std::uint64_t bit = std::uint64_t{1} << (id % 64);
  if (value.empty())
    fPresent[id / 64] &= ~bit;
  else
    fPresent[id / 64] |= bit;
}

template <typename F>
void TZOZuEMVList::ForEachPresent(F&& visit) const {
  for (unsigned word = 0; word < fPresent.size(); ++word)
    for (std::uint64_t bits = fPresent[word]; bits != 0; bits &= bits - 1)
      visit(word * 64 + static_cast<unsigned>(std::countr_zero(bits)));
}

bool TZOZuEMVList::IsEmpty() const { return fPresent[0] == 0 && fPresent[1] == 0; }

void TZOZuEMVList::Clear() {
  ForEachPresent([this](unsigned id) { fValues[id].clear(); });
  fPresent = {};
}

std::string TZOZuEMVList::AsString() { return ListText(); }

void TZOZuEMVList::SetAsString(std::string_view text) {
  Clear();
  ReadElements(text);
}

std::string TZOZuEMVList::ListText() const {
  std::string text;
  text.reserve(160);
  AppendListText(text);
  return text;
}

void TZOZuEMVList::AppendListText(std::string& text) const {
  ForEachPresent([&](unsigned id) {
    std::string_view value = pixtext::TrimView(fValues[id]);
    if (value.empty()) return;
    emv::AppendTwoDigits(text, id);
    emv::AppendTwoDigits(text, static_cast<unsigned>(value.size()));
    text.append(value);
  });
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
