#include "pix/client/brcode/crc16.h"

#include <array>
#include <cstdint>

namespace norvex {
namespace {

// kTables[0] is the classic byte table; kTables[k][b] is the register after
// byte b is followed by k zero bytes, so eight bytes fold in one step
// ("slicing by eight") instead of eight dependent table look-ups.
using Table = std::array<std::uint16_t, 256>;

constexpr std::array<Table, 8> MakeTables() {
  std::array<Table, 8> tables{};
  for (unsigned byte = 0; byte < 256; ++byte) {
    std::uint16_t crc = static_cast<std::uint16_t>(byte << 8);
    for (int bit = 0; bit < 8; ++bit)
      crc = static_cast<std::uint16_t>(crc & 0x8000 ? (crc << 1) ^ 0x1021 : crc << 1);
    tables[0][byte] = crc;
  }
  for (std::size_t k = 1; k < tables.size(); ++k)
    for (unsigned byte = 0; byte < 256; ++byte) {
      std::uint16_t previous = tables[k - 1][byte];
      tables[k][byte] = static_cast<std::uint16_t>((previous << 8) ^ tables[0][previous >> 8]);
    }
  return tables;
}

constexpr auto kTables = MakeTables();

std::uint16_t Crc16CcittFalse(std::string_view data) {
  const auto* p = reinterpret_cast<const unsigned char*>(data.data());
  std::size_t n = data.size();
  unsigned crc = 0xFFFF;
  for (; n >= 8; n -= 8, p += 8) {
    crc = kTables[7][(crc >> 8) ^ p[0]] ^ kTables[6][(crc & 0xFF) ^ p[1]] ^ kTables[5][p[2]] ^
          kTables[4][p[3]] ^ kTables[3][p[4]] ^ kTables[2][p[5]] ^ kTables[1][p[6]] ^ kTables[0][p[7]];
  }
  for (; n > 0; --n, ++p) crc = ((crc << 8) ^ kTables[0][(crc >> 8) ^ *p]) & 0xFFFF;
  return static_cast<std::uint16_t>(crc);
}

}  // namespace

std::string CalcularCRC16BRCode(std::string_view payload) {
  std::uint16_t crc = Crc16CcittFalse(payload);
  static constexpr char kHex[] = "0123456789ABCDEF";
  return {kHex[(crc >> 12) & 0xF], kHex[(crc >> 8) & 0xF], kHex[(crc >> 4) & 0xF], kHex[crc & 0xF]};
}

}  // namespace norvex
