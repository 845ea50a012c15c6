/*
 * Encodes and decodes ABECS application fields. AbecsParam writes a binary ID, length and value
 * record, and LenBlocks splits bytes into blocks prefixed by a three-digit decimal length.
 * ParseAbecsBlocks reverses both steps: it first joins the blocks' contents, then cuts the joined
 * bytes into parameters stored in AbecsParams.
 */
#include "platform/pinpad/abecs_params.h"

#include <cstdio>
#include <stdexcept>

namespace norvex::abecs {

namespace {
constexpr std::size_t kMaxBlock = 999;
// 995 plus the 4-byte ID and length header is 999, so a single parameter always fits in one block.
constexpr std::size_t kMaxParam = 995;
}  // namespace

std::string BigEndian16(std::uint16_t value) {
  return {static_cast<char>(value >> 8), static_cast<char>(value & 0xFF)};
}

std::string AbecsParam(std::uint16_t id, std::string_view value) {
  if (value.size() > kMaxParam) throw std::invalid_argument("parâmetro ABECS com mais de 995 bytes");
  return BigEndian16(id) + BigEndian16(static_cast<std::uint16_t>(value.size())) + std::string(value);
}

std::string LenBlocks(std::string_view content) {
  std::string out;
  // Empty content yields no blocks at all; 2000 bytes give blocks of 999, 999 and 2, prefixed
  // "999", "999" and "002".
  for (std::size_t pos = 0; pos < content.size(); pos += kMaxBlock) {
    const std::string_view block = content.substr(pos, kMaxBlock);
    char len[4];
    std::snprintf(len, sizeof len, "%03zu", block.size());
    out += len;
    out += block;
  }
  return out;
}

std::string AbecsParams::Get(std::uint16_t id) const {
  const auto it = values_.find(id);
  return it == values_.end() ? std::string() : it->second;
}

AbecsParams ParseAbecsBlocks(std::string_view blocks) {
  std::string content;
  for (std::size_t pos = 0; pos < blocks.size();) {
    if (pos + 3 > blocks.size() || blocks.substr(pos, 3).find_first_not_of("0123456789") != std::string_view::npos)
      throw std::runtime_error("tamanho de bloco inválido na resposta");
    const std::size_t len = static_cast<std::size_t>(DecimalField(blocks, pos, 3));
    if (pos + 3 + len > blocks.size()) throw std::runtime_error("bloco da resposta mais curto que seu tamanho");
    // Contents are joined before parameters are read, because LenBlocks cuts at 999 bytes and a
    // parameter may span a block boundary.
    content += blocks.substr(pos + 3, len);
    pos += 3 + len;
  }
  AbecsParams params;
  for (std::size_t pos = 0; pos < content.size();) {
    if (pos + 4 > content.size()) throw std::runtime_error("parâmetro incompleto na resposta");
    const auto byte = [&](std::size_t i) { return static_cast<std::uint16_t>(static_cast<unsigned char>(content[i])); };
    const std::uint16_t id = static_cast<std::uint16_t>(byte(pos) << 8 | byte(pos + 1));
    const std::size_t len = static_cast<std::size_t>(byte(pos + 2) << 8 | byte(pos + 3));
    if (pos + 4 + len > content.size()) throw std::runtime_error("parâmetro da resposta mais curto que seu tamanho");
    params.Add(id, content.substr(pos + 4, len));
    pos += 4 + len;
  }
  return params;
}

int DecimalField(std::string_view text, std::size_t pos, std::size_t count) {
  // A zero count or a field past the end gives 0, the same as a non-numeric field, so callers
  // cannot tell an absent value from zero.
  if (pos + count > text.size() || count == 0) return 0;
  int value = 0;
  for (char c : text.substr(pos, count)) {
    if (c < '0' || c > '9') return 0;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace norvex::abecs
