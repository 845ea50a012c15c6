/*
 * Builds and parses ABECS link packets. EncodePacket wraps data in SYN and ETB with DC3 stuffing
 * and appends a CRC over the unstuffed data plus ETB. PacketDecoder undoes this one byte at a
 * time, keeping escape, ETB and error state until the two CRC bytes decide Done or Bad.
 */
#include "platform/pinpad/abecs_frame.h"

#include <stdexcept>

namespace norvex::abecs {

std::uint16_t Crc16(std::string_view bytes, std::uint16_t crc) {
  for (unsigned char byte : bytes) {
    // MSB-first CRC-16: the byte enters the top 8 bits, then each of 8 shifts XORs in the
    // polynomial when bit 15 was set.
    crc ^= static_cast<std::uint16_t>(byte << 8);
    for (int bit = 0; bit < 8; ++bit)
      crc = static_cast<std::uint16_t>(crc & 0x8000 ? (crc << 1) ^ 0x1021 : crc << 1);
  }
  return crc;
}

namespace {
bool NeedsStuffing(std::uint8_t byte) { return byte == DC3 || byte == SYN || byte == ETB; }
}  // namespace

std::string EncodePacket(std::string_view data) {
  if (data.empty() || data.size() > kMaxPacketData)
    throw std::invalid_argument("pacote ABECS com " + std::to_string(data.size()) + " bytes");
  std::string packet(1, static_cast<char>(SYN));
  for (unsigned char byte : data) {
    if (NeedsStuffing(byte)) {
      packet += static_cast<char>(DC3);
      packet += static_cast<char>(byte + 0x20);
    } else {
      packet += static_cast<char>(byte);
    }
  }
  packet += static_cast<char>(ETB);
  // The CRC runs on from the data's CRC through the single ETB byte, the same value the decoder
  // recomputes.
  const std::uint16_t crc = Crc16(std::string(1, static_cast<char>(ETB)), Crc16(data));
  packet += static_cast<char>(crc >> 8);
  packet += static_cast<char>(crc & 0xFF);
  return packet;
}

void PacketDecoder::Reset() { *this = PacketDecoder(); }

PacketDecoder::State PacketDecoder::Feed(std::uint8_t byte) {
  if (gotEtb_) {
    // CRC bytes arrive high then low, so shifting the first up and ORing in the second rebuilds
    // the value.
    crc_ = static_cast<std::uint16_t>((crc_ << 8) | byte);
    if (++crcBytes_ < 2) return State::Incomplete;
    const std::uint16_t expected = Crc16(std::string(1, static_cast<char>(ETB)), Crc16(data_));
    return !bad_ && !data_.empty() && crc_ == expected ? State::Done : State::Bad;
  }
  if (escape_) {
    escape_ = false;
    const std::uint8_t plain = static_cast<std::uint8_t>(byte - 0x20);
    if (!NeedsStuffing(plain)) bad_ = true;
    data_ += static_cast<char>(plain);
  } else if (byte == DC3) {
    escape_ = true;
  } else if (byte == ETB) {
    gotEtb_ = true;
  } else if (byte == SYN) {
    bad_ = true;  // a new packet start inside a packet
  } else {
    data_ += static_cast<char>(byte);
  }
  // Capping data_ means a flood of bytes before ETB only marks the packet bad instead of growing
  // memory.
  if (data_.size() > kMaxPacketData) {  // refused; keep the memory bounded
    bad_ = true;
    data_.resize(kMaxPacketData);
  }
  return State::Incomplete;
}

}  // namespace norvex::abecs
