#pragma once
// ABECS application-layer fields: "LEN N3 + block" sequences and the
// Abecs-format parameters inside them (ID X2 | LEN X2 | value).
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace norvex::abecs {

// Parameter identifiers used here.
inline constexpr std::uint16_t SPE_IDLIST = 0x0001;
inline constexpr std::uint16_t SPE_DATAIN = 0x000F;
inline constexpr std::uint16_t SPE_MFNAME = 0x001E;
inline constexpr std::uint16_t SPE_MFINFO = 0x001F;
inline constexpr std::uint16_t PP_MODEL = 0x8003;
inline constexpr std::uint16_t PP_MNNAME = 0x8004;
inline constexpr std::uint16_t PP_CAPAB = 0x8005;
inline constexpr std::uint16_t PP_SPECVER = 0x8007;
inline constexpr std::uint16_t PP_DSPTXTSZ = 0x8020;
inline constexpr std::uint16_t PP_DSPGRSZ = 0x8021;
inline constexpr std::uint16_t PP_MFSUP = 0x8022;

std::string BigEndian16(std::uint16_t value);
// ID | LEN | value; throws std::invalid_argument for a value over 995 bytes.
std::string AbecsParam(std::uint16_t id, std::string_view value);
// `content` cut into blocks of at most 999 bytes, each preceded by its length (N3).
std::string LenBlocks(std::string_view content);

// The parameters of a response's blocks; the first of a repeated ID wins.
class AbecsParams {
 public:
  std::string Get(std::uint16_t id) const;  // "" when absent
  bool Has(std::uint16_t id) const { return values_.count(id) != 0; }
  void Add(std::uint16_t id, std::string value) { values_.emplace(id, std::move(value)); }

 private:
  std::map<std::uint16_t, std::string> values_;
};
// Throws std::runtime_error when the blocks or parameters do not add up.
AbecsParams ParseAbecsBlocks(std::string_view blocks);

// The decimal number in `text` at [pos, pos + count), or 0 when it is not one.
int DecimalField(std::string_view text, std::size_t pos, std::size_t count);

}  // namespace norvex::abecs
