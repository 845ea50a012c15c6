// Packets and fields against the protocol's own examples and rules.
#include <gtest/gtest.h>

#include "platform/pinpad/abecs_frame.h"
#include "platform/pinpad/abecs_params.h"
#include "platform/pinpad/abecs_status.h"

namespace norvex::abecs {
namespace {

// Builds a byte string from integer values for packets whose bytes are awkward to write as
// literals.
std::string Bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out += static_cast<char>(v);
  return out;
}

// The CRC input is the data followed by the 0x17 byte, the same input EncodePacket covers.
TEST(AbecsFrame, CrcTestVectorsOfTheProtocol) {
  EXPECT_EQ(Crc16("OPN\x17"), 0xA8A9);
  EXPECT_EQ(Crc16("DSP000\x17"), 0x3963);
}

TEST(AbecsFrame, OpnPacketByteForByte) {
  // A packet is 0x16, the data, 0x17, then the CRC high byte and low byte.
  EXPECT_EQ(EncodePacket("OPN"), Bytes({0x16, 0x4F, 0x50, 0x4E, 0x17, 0xA8, 0xA9}));
}

// Bytes 0x13, 0x16 and 0x17 inside the data are sent as 0x13 followed by the byte plus 0x20, while
// 0x12 and 0x33 pass as they are; the CRC is computed over the data before stuffing.
TEST(AbecsFrame, ControlBytesInsideDataAreStuffedAndCrcCoversTheUnstuffedData) {
  struct Case {
    int byte;
    std::string stuffed;
  } cases[] = {{0x13, Bytes({0x13, 0x33})}, {0x16, Bytes({0x13, 0x36})}, {0x17, Bytes({0x13, 0x37})},
               {0x12, Bytes({0x12})}, {0x33, Bytes({0x33})}};
  for (const Case& c : cases) {
    const std::string data = "ABC" + Bytes({c.byte});
    const std::uint16_t crc = Crc16(data + "\x17");
    const std::string expected = "\x16" "ABC" + c.stuffed + "\x17" + Bytes({crc >> 8, crc & 0xFF});
    EXPECT_EQ(EncodePacket(data), expected) << "byte " << c.byte;
  }
}

// Tries up to 4096 payloads for one whose CRC holds a control byte, then checks the packet is
// exactly four bytes longer than the data and ends with the raw CRC, so the CRC was not stuffed.
TEST(AbecsFrame, CrcBytesAreNeverStuffed) {
  // Find data whose CRC holds a control byte, and check it is sent as it is.
  for (int i = 0; i < 4096; ++i) {
    const std::string data = "DSP" + std::to_string(i);
    const std::uint16_t crc = Crc16(data + "\x17");
    if ((crc >> 8) != 0x16 && (crc >> 8) != 0x13 && (crc & 0xFF) != 0x17) continue;
    const std::string packet = EncodePacket(data);
    ASSERT_EQ(packet.size(), data.size() + 4);
    EXPECT_EQ(packet.substr(packet.size() - 2), Bytes({crc >> 8, crc & 0xFF}));
    return;
  }
  FAIL() << "no data with a control byte in its CRC found";
}

// Data must be from 1 to kMaxPacketData bytes long.
TEST(AbecsFrame, EmptyOrOversizedDataIsRefused) {
  EXPECT_THROW(EncodePacket(""), std::invalid_argument);
  EXPECT_THROW(EncodePacket(std::string(kMaxPacketData + 1, 'A')), std::invalid_argument);
  EXPECT_NO_THROW(EncodePacket(std::string(kMaxPacketData, 'A')));
}

// Feeds the packet to the decoder skipping its first byte, which the decoder is not given, and
// stops at the first state other than Incomplete.
PacketDecoder::State Decode(const std::string& packet, PacketDecoder& decoder) {
  PacketDecoder::State state = PacketDecoder::State::Incomplete;
  for (std::size_t i = 1; i < packet.size() && state == PacketDecoder::State::Incomplete; ++i)
    state = decoder.Feed(static_cast<std::uint8_t>(packet[i]));
  return state;
}

// Decoding undoes stuffing, so data holding the control bytes, NUL and 0xFF comes back unchanged.
TEST(AbecsFrame, DecoderReadsBackStuffedData) {
  const std::string data = "GIX000" + Bytes({0x13, 0x16, 0x17, 0x00, 0xFF});
  PacketDecoder decoder;
  ASSERT_EQ(Decode(EncodePacket(data), decoder), PacketDecoder::State::Done);
  EXPECT_EQ(decoder.Data(), data);
}

// Each damaged packet must end in Bad: a CRC mismatch, changed data, 0x13 followed by a byte that
// is no stuffed value, an opening byte inside the data, and empty data.
TEST(AbecsFrame, DecoderRefusesDamagedPackets) {
  const std::string good = EncodePacket("DSP000");
  struct Case {
    const char* what;
    std::string packet;
  } cases[] = {
      {"wrong CRC", good.substr(0, good.size() - 1) + static_cast<char>(good.back() ^ 1)},
      {"altered data", good.substr(0, 2) + 'X' + good.substr(3)},
      {"bad stuffing", "\x16" "DS" + Bytes({0x13, 0x41, 0x17, 0x00, 0x00})},
      {"SYN inside", "\x16" "DS\x16P000" + Bytes({0x17, 0x00, 0x00})},
      {"no data", Bytes({0x16, 0x17, 0x00, 0x00})},
  };
  for (const Case& c : cases) {
    PacketDecoder decoder;
    EXPECT_EQ(Decode(c.packet, decoder), PacketDecoder::State::Bad) << c.what;
  }
  PacketDecoder decoder;
  PacketDecoder::State state = PacketDecoder::State::Incomplete;
  // Overlong data must end in Bad, and the decoder must not keep more than kMaxPacketData bytes
  // meanwhile.
  for (std::size_t i = 0; i < kMaxPacketData + 10; ++i) state = decoder.Feed('A');
  for (int b : {0x17, 0, 0}) state = decoder.Feed(static_cast<std::uint8_t>(b));
  EXPECT_EQ(state, PacketDecoder::State::Bad) << "too long";
  EXPECT_LE(decoder.Data().size(), kMaxPacketData);
}

// A parameter is a 2-byte id, a 2-byte length and its content, and LenBlocks prefixes the total
// with a three-digit decimal length: 4+8 plus 4+10 gives 026 here.
TEST(AbecsParams, MliRequestOfTheProtocolsExample) {
  const std::string info = Bytes({0x00, 0x00, 0x0D, 0x06, 0xF2, 0x11, 0x01, 0x00, 0x00, 0x00});
  const std::string request = "MLI" + LenBlocks(AbecsParam(SPE_MFNAME, "QRCODE01") + AbecsParam(SPE_MFINFO, info));
  EXPECT_EQ(request, "MLI026" + Bytes({0x00, 0x1E, 0x00, 0x08}) + "QRCODE01" + Bytes({0x00, 0x1F, 0x00, 0x0A}) + info);
}

TEST(AbecsParams, GixRequestOfTheProtocolsExample) {
  const std::string list = Bytes({0x80, 0x01, 0x80, 0x04, 0x80, 0x34, 0x91, 0x01, 0x91, 0x0E});
  EXPECT_EQ("GIX" + LenBlocks(AbecsParam(SPE_IDLIST, list)), "GIX014" + Bytes({0x00, 0x01, 0x00, 0x0A}) + list);
}

// 432 bytes of content plus the 4-byte header give 436, and 0x01B0 is 432.
TEST(AbecsParams, MlrRecordOfTheProtocolsExampleLayout) {
  const std::string chunk(432, 'x');
  EXPECT_EQ(LenBlocks(AbecsParam(SPE_DATAIN, chunk)), "436" + Bytes({0x00, 0x0F, 0x01, 0xB0}) + chunk);
}

// Content over 999 bytes is split: 1500 gives a 999 block at 0 and a 501 block at 3+999=1002, 1506
// bytes with both prefixes. A parameter whose content plus header would pass 999, here 996+4, is
// refused.
TEST(AbecsParams, LongContentIsCutIntoBlocksOf999Bytes) {
  const std::string blocks = LenBlocks(std::string(1500, 'z'));
  EXPECT_EQ(blocks.substr(0, 3), "999");
  EXPECT_EQ(blocks.substr(1002, 3), "501");
  EXPECT_EQ(blocks.size(), 1506u);
  EXPECT_THROW(AbecsParam(SPE_DATAIN, std::string(996, 'a')), std::invalid_argument);
}

// Blocks are joined before parameters are parsed, so one parameter can span two blocks, and for a
// repeated id the first value is kept. A short or non-numeric length prefix, or a parameter
// claiming more bytes than the block holds, throws.
TEST(AbecsParams, ResponseParametersSplitOverBlocksFirstOneWins) {
  const std::string params = AbecsParam(PP_DSPTXTSZ, "0216") + AbecsParam(PP_DSPGRSZ, "02400320") +
                             AbecsParam(PP_DSPTXTSZ, "0420");
  // One parameter cut across the boundary of two blocks.
  const std::string blocks = LenBlocks(params.substr(0, 6)) + LenBlocks(params.substr(6));
  const AbecsParams parsed = ParseAbecsBlocks(blocks);
  EXPECT_EQ(parsed.Get(PP_DSPTXTSZ), "0216");
  EXPECT_EQ(parsed.Get(PP_DSPGRSZ), "02400320");
  EXPECT_FALSE(parsed.Has(PP_MFSUP));
  EXPECT_THROW(ParseAbecsBlocks("01"), std::runtime_error);
  EXPECT_THROW(ParseAbecsBlocks("010abc"), std::runtime_error);
  EXPECT_THROW(ParseAbecsBlocks("004" + Bytes({0x80, 0x20, 0x00, 0x09})), std::runtime_error);
}

// Device codes appear zero-padded to three digits with a fixed text, negative driver codes appear
// as they are, and an unknown code gets a generic text.
TEST(AbecsStatus, ButtonTextsForDeviceAndDriverCodes) {
  struct Case {
    int code;
    const char* text;
  } cases[] = {
      {0, "STAT: 000 ST_OK Sucesso"},
      {10, "STAT: 010 ST_INVCALL Chamada invalida ou comando desconhecido"},
      {101, "STAT: 101 ST_MFERRFMT Formato multimidia nao suportado ou imagem maior que o display"},
      {ST_RSPTIMEOUT, "STAT: -3 PIN pad nao respondeu no tempo"},
      {1, "STAT: 001 SEM DESCRICAO"},
  };
  for (const Case& c : cases) EXPECT_EQ(StatusText(c.code), c.text);
}

}  // namespace
}  // namespace norvex::abecs
