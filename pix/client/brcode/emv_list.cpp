#include "pix/client/brcode/emv_list.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "pix/client/brcode/text_words.h"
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

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The rare paths stay out of line so that the hot callers keep small frames.
[[gnu::noinline]] std::size_t CountCharacters(std::string_view value) {
  std::size_t continuations = 0;
  for (char c : value) continuations += IsContinuation(c);
  return value.size() - continuations;
}

// Characters in a value: the bytes that do not continue a UTF-8 sequence
// (10xxxxxx). Plain ASCII, the usual case, is decided without counting.
std::size_t Characters(std::string_view value) {
  return textwords::IsAscii(value) ? value.size() : CountCharacters(value);
}

[[gnu::noinline]] void CheckLongValue(std::string_view value) {
  if (Characters(value) >= 100) throw EZOZuPixException("O tamanho máximo para conteúdo EMV é 99");
}

// "00" to "99", two characters each, so that a header is two copies.
constexpr char kTwoDigits[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Blanks and control characters off both ends (as pixtext::TrimView), with
// the common case of nothing to trim decided at once.
std::string_view Trimmed(std::string_view value) {
  if (!value.empty() && static_cast<unsigned char>(value.front()) > 0x20 &&
      static_cast<unsigned char>(value.back()) > 0x20)
    return value;
  return pixtext::TrimView(value);
}

// Byte position after `count` characters from `pos`; `count` keeps what the
// end of the text left unread.
std::size_t SkipCharacters(std::string_view text, std::size_t pos, std::size_t& count) {
  while (pos < text.size() && count > 0) {
    ++pos;
    while (pos < text.size() && IsContinuation(text[pos])) ++pos;
    --count;
  }
  return pos;
}

enum class Contagem { Caracteres, Bytes };

// End of a value of `length` characters or bytes from `start`; `complete`
// says whether the text held all of it.
std::size_t ValueEnd(std::string_view text, std::size_t start, int length, Contagem contagem, bool& complete) {
  std::size_t count = static_cast<std::size_t>(length);
  if (contagem == Contagem::Bytes) {
    complete = start + count <= text.size();
    return complete ? start + count : text.size();
  }
  const std::size_t end = SkipCharacters(text, start, count);
  complete = count == 0;
  return end;
}

// True when every header is two digits of identifier and two of a non-zero
// length and every value is whole, the last one ending with the text.
bool ReadsConsistently(std::string_view text, Contagem contagem) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    int id = 0, length = 0;
    bool complete = false;
    if (!emv::ReadTwoDigits(text, pos, id) || !emv::ReadTwoDigits(text, pos + 2, length) || length == 0) return false;
    pos = ValueEnd(text, pos + 4, length, contagem, complete);
    if (!complete) return false;
  }
  return true;
}
}  // namespace

TZOZuEMVList::TZOZuEMVList() {}

std::string TZOZuEMVList::GetValueID(std::uint8_t id) const { return std::string(ValueRef(id)); }

void TZOZuEMVList::RefuseId() { throw EZOZuPixException("O ID máximo para EMV é 99"); }

void TZOZuEMVList::SetValueID(std::uint8_t id, std::string_view value) {
  // The usual case, a new element whose value fits the buffer, costs no call;
  // every other one (and every error) takes the general path.
  if (id <= 99 && value.size() - 1 < 99 && !Present(id) && fValues.HasRoom(value.size())) {
    fSlots[id] = {static_cast<std::uint32_t>(fValues.Append(value)), static_cast<std::uint32_t>(value.size())};
    fLiveBytes += value.size();
    Mark(id, true);
    return;
  }
  ChangeValue(id, value);
}

[[gnu::noinline]] void TZOZuEMVList::ChangeValue(std::uint8_t id, std::string_view value) {
  if (id > 99) RefuseId();
  if (value.size() >= 100) CheckLongValue(value);  // bytes bound characters from above
  const bool present = Present(id);
  Slot& slot = fSlots[id];
  if (present) fLiveBytes -= slot.size;
  if (value.empty()) {
    if (present) Mark(id, false);
    return;
  }
  fLiveBytes += value.size();
  if (present && value.size() <= slot.size) {  // fits where the old value was
    std::memmove(fValues.Data() + slot.offset, value.data(), value.size());
    slot.size = static_cast<std::uint32_t>(value.size());
    return;
  }
  slot.offset = static_cast<std::uint32_t>(fValues.Append(value));
  slot.size = static_cast<std::uint32_t>(value.size());
  if (!present) Mark(id, true);
  if (fValues.Size() > 2 * fLiveBytes + 512) Compact();
}

void TZOZuEMVList::Mark(unsigned id, bool present) {
  const std::uint64_t bit = std::uint64_t{1} << (id % 64);
  if (present) {
    fPresent[id / 64] |= bit;
    ++fElements;
  } else {
    fPresent[id / 64] &= ~bit;
    --fElements;
  }
}

void TZOZuEMVList::Compact() {
  CompactText<192> fresh;
  ForEachPresent([&](unsigned id) {
    fSlots[id].offset = static_cast<std::uint32_t>(fresh.Append(fValues.View(fSlots[id].offset, fSlots[id].size)));
  });
  fValues = fresh;
}

template <typename F>
void TZOZuEMVList::ForEachPresent(F&& visit) const {
  for (unsigned word = 0; word < fPresent.size(); ++word)
    for (std::uint64_t bits = fPresent[word]; bits != 0; bits &= bits - 1)
      visit(word * 64 + static_cast<unsigned>(std::countr_zero(bits)));
}

bool TZOZuEMVList::IsEmpty() const { return fPresent[0] == 0 && fPresent[1] == 0; }

void TZOZuEMVList::Clear() {
  fValues.Clear();
  fLiveBytes = 0;
  fElements = 0;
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

std::size_t TZOZuEMVList::TextBound() const { return fLiveBytes + 4 * fElements; }

char* TZOZuEMVList::WriteElements(char* out) const {
  ForEachPresent([&](unsigned id) {
    const std::string_view value = Trimmed(fValues.View(fSlots[id].offset, fSlots[id].size));
    if (value.empty()) return;
    // The value first: copying it tells whether its characters are its bytes.
    const bool outsideAscii = CopyShort(out + 4, value.data(), value.size());
    const std::size_t length = outsideAscii ? CountCharacters(value) : value.size();  // under 100: SetValueID refuses more
    std::memcpy(out, kTwoDigits + 2 * id, 2);
    std::memcpy(out + 2, kTwoDigits + 2 * (length % 100), 2);
    out += 4 + value.size();
  });
  return out;
}

void TZOZuEMVList::AppendListText(std::string& text) const {
  const std::size_t start = text.size();
  text.resize(start + TextBound());
  text.resize(static_cast<std::size_t>(WriteElements(text.data() + start) - text.data()));
}

void TZOZuEMVList::AppendListText(CompactText<256>& text) const {
  const std::size_t start = text.Size();
  char* begin = text.Extend(TextBound());
  text.Shrink(start + static_cast<std::size_t>(WriteElements(begin) - begin));
}

TZOZuEMVList::Leitura TZOZuEMVList::ReadElements(std::string_view text, std::uint8_t markedId) {
  Leitura leitura{pixtext::TrimView(text)};
  text = leitura.text;
  Contagem contagem = Contagem::Caracteres;
  if (!textwords::IsAscii(text) && !ReadsConsistently(text, Contagem::Caracteres) && ReadsConsistently(text, Contagem::Bytes))
    contagem = Contagem::Bytes;
  std::size_t pos = 0;
  while (pos + 1 < text.size()) {
    int id = 0, length = 0;
    if (!emv::ReadTwoDigits(text, pos, id) || !emv::ReadTwoDigits(text, pos + 2, length) || length == 0)
      throw EZOZuPixException("String EMV inválida");
    const std::size_t start = std::min(pos + 4, text.size());
    bool complete = false;  // a value cut short by the end of the text is read as it is
    const std::size_t end = ValueEnd(text, start, length, contagem, complete);
    SetValueID(static_cast<std::uint8_t>(id), text.substr(start, end - start));
    if (id == markedId) leitura.markedValue = start;
    pos = end;
  }
  return leitura;
}

}  // namespace norvex
