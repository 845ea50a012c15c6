#pragma once
// ABECS link layer, host side: packets are SYN | PKTDATA (stuffed) | ETB |
// CRC high | CRC low. DC3 stuffs the control bytes DC3, SYN and ETB inside
// PKTDATA (DC3 then the byte + 20h); the CRC-16 (polynomial 1021h, initial
// 0, no reflection, no final XOR) covers the unstuffed PKTDATA and the ETB,
// and is sent unstuffed.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace norvex::abecs {

inline constexpr std::uint8_t EOT = 0x04;
inline constexpr std::uint8_t ACK = 0x06;
inline constexpr std::uint8_t DC3 = 0x13;
inline constexpr std::uint8_t NAK = 0x15;
inline constexpr std::uint8_t SYN = 0x16;
inline constexpr std::uint8_t ETB = 0x17;
inline constexpr std::uint8_t CAN = 0x18;

// Largest unstuffed PKTDATA a packet may carry.
inline constexpr std::size_t kMaxPacketData = 2049;

std::uint16_t Crc16(std::string_view bytes, std::uint16_t crc = 0);

// The whole packet for `data`; throws std::invalid_argument when it is empty
// or longer than kMaxPacketData.
std::string EncodePacket(std::string_view data);

// Reads one packet byte by byte (the bytes after SYN). Feed returns:
// Incomplete while more bytes are needed, Done with Data() filled, or Bad
// (stuffing or CRC error, or too long): the packet must be refused with NAK.
class PacketDecoder {
 public:
  enum class State { Incomplete, Done, Bad };
  State Feed(std::uint8_t byte);
  const std::string& Data() const { return data_; }
  void Reset();

 private:
  std::string data_;
  bool escape_ = false;
  bool gotEtb_ = false;
  int crcBytes_ = 0;
  std::uint16_t crc_ = 0;
  bool bad_ = false;
};

}  // namespace norvex::abecs
