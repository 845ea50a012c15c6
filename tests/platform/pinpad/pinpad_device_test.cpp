// The PIN pad component against the stand-in device on a pseudo-terminal:
// what goes over the line, refused packets, a silent device, and the QR
// image the device receives.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/pinpad/abecs_frame.h"
#include "platform/pinpad/abecs_pinpad.h"
#include "platform/pinpad/pinpad_qr.h"
#include "sim/pinpad/pinpad_device.h"
#include "tests/platform/qrcode/brcode_check.h"
#include "tests/platform/qrcode/zbar_decode.h"

namespace norvex {
namespace {

// A dynamic BR Code (CRC computed independently).
constexpr const char* kBrCode =
    "00020101021226810014br.gov.bcb.pix2559pix.example.com/qr/v2/cobv/9d36b84fc70b478fb95c12729b90ca25"
    "520400005303986540510.505802BR5915LUMENO SISTEMAS6009SAO PAULO62070503***6304E4D2";

// Each test gets its own directory, named from the process id and the test name. The simulated
// device keeps its transcript and loaded media files there, and the component writes its log
// there.
class PinPadDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("pinpad_" + std::to_string(::getpid()) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // The directory is only cleared here, not created, so leftovers from an earlier run with the
    // same process id and test name cannot leak in.
    std::filesystem::remove_all(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // Graphic rows come first, then columns; 0 by 0 gives a device with text only.
  std::unique_ptr<sim::PinPadDevice> StartDevice(int rows = 240, int cols = 320) {
    return std::make_unique<sim::PinPadDevice>(sim::PinPadDeviceOptions{rows, cols, dir_});
  }
  void Open(AbecsPinPad& pinpad, const sim::PinPadDevice& device) {
    pinpad.SetPort(device.PortName());
    // Level 4 adds byte-level lines, so a failing test leaves the full exchange in pinpad.log.
    pinpad.SetLog((dir_ / "pinpad.log").string(), 4);
    pinpad.Open();
  }
  std::filesystem::path dir_;
};

// Built here from the rules, not with the component's encoder.
unsigned Crc(const std::string& bytes) {
  unsigned crc = 0;
  for (unsigned char b : bytes) {
    crc ^= b << 8;
    for (int i = 0; i < 8; ++i) crc = (crc & 0x8000 ? (crc << 1) ^ 0x1021 : crc << 1) & 0xFFFF;
  }
  return crc;
}

// Frames data as the device should receive it: a 0x16 start byte, then the data with each 0x13,
// 0x16 or 0x17 sent as 0x13 followed by the byte plus 0x20 (so 0x17 becomes 0x13 0x37). A 0x17 end
// byte follows, then the CRC, high byte first.
std::string Packet(const std::string& data) {
  std::string stuffed;
  for (char c : data) {
    if (c == 0x13 || c == 0x16 || c == 0x17) stuffed += {'\x13', static_cast<char>(c + 0x20)};
    else stuffed += c;
  }
  // The CRC covers the unstuffed data plus the end byte, never the start byte.
  const unsigned crc = Crc(data + "\x17");
  return "\x16" + stuffed + "\x17" + static_cast<char>(crc >> 8) + static_cast<char>(crc & 0xFF);
}

// Values above 127 become chars with the same low 8 bits, so 0xB0 goes out as byte 0xB0.
std::string Bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out += static_cast<char>(v);
  return out;
}

TEST_F(PinPadDeviceTest, OpenSendsOpnAndTextReachesTheDisplay) {
  auto device = StartDevice();
  AbecsPinPad pinpad;
  Open(pinpad, *device);
  pinpad.Display("PIX APROVADO", "VALOR R$ 10,50");
  pinpad.ClearDisplay();
  pinpad.Close();
  const auto packets = device->ReceivedPackets();
  // CAN is in the transcript but not among these four packets.
  ASSERT_EQ(packets.size(), 4u);
  EXPECT_EQ(packets[0], std::string("\x16\x4F\x50\x4E\x17\xA8\xA9", 7));
  // 032 is the decimal length of what follows: two rows of 16 characters, already padded by the
  // layout.
  EXPECT_EQ(packets[1], Packet("DSP032PIX APROVADO    VALOR R$ 10,50  "));
  // ClearDisplay sends DSP with 32 blanks, and Close sends CLO with 32 blanks as well.
  EXPECT_EQ(packets[2], Packet("DSP032" + std::string(32, ' ')));
  EXPECT_EQ(packets[3], Packet("CLO032" + std::string(32, ' ')));
  const std::vector<std::string> expected = {
      "CAN", "OPN", "DSP [PIX APROVADO    ] [VALOR R$ 10,50  ]", "DSP [                ] [                ]",
      "CLO [                ] [                ]"};
  EXPECT_EQ(device->Transcript(), expected);
  std::ifstream file(dir_ / "transcript.txt");
  std::stringstream text;
  text << file.rdbuf();
  EXPECT_NE(text.str().find("DSP [PIX APROVADO    ]"), std::string::npos);
}

TEST_F(PinPadDeviceTest, LogLevels) {
  auto device = StartDevice();
  struct Case {
    int level;
    bool commands, packets, bytes;
  } cases[] = {{1, false, false, false}, {2, true, false, false}, {3, true, true, false}, {4, true, true, true}};
  // One device serves all four sessions, and each level writes its own file. The failing ShowMedia
  // produces a STAT 100 line that must appear even at level 1.
  for (const Case& c : cases) {
    const auto path = dir_ / ("level" + std::to_string(c.level) + ".log");
    AbecsPinPad pinpad;
    pinpad.SetPort(device->PortName());
    pinpad.SetLog(path.string(), c.level);
    pinpad.Open();
    pinpad.Display("TESTE", "");
    EXPECT_THROW(pinpad.ShowMedia("nada"), PinPadError);
    pinpad.Close();
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    const std::string log = text.str();
    EXPECT_NE(log.find("Erro: DSI STAT: 100 ST_MFNFOUND"), std::string::npos) << c.level << log;
    // Level 2 adds command names, level 3 the packet text, and level 4 byte lines such as the ACK;
    // lower levels must lack them.
    EXPECT_EQ(log.find("Comando DSP") != std::string::npos, c.commands) << c.level;
    EXPECT_EQ(log.find("-> DSP032TESTE") != std::string::npos, c.packets) << c.level;
    EXPECT_EQ(log.find("<- 06 (ACK)") != std::string::npos, c.bytes) << c.level;
  }
}

TEST_F(PinPadDeviceTest, DisplayTextGoesAsIso88591) {
  auto device = StartDevice();
  AbecsPinPad pinpad;
  Open(pinpad, *device);
  pinpad.SetMsgAlign(MsgAlign::Left);
  pinpad.Display("CARTÃO", "");
  // Ã goes out as the single byte 0xC3, so CARTÃO takes 6 of the 32 bytes and 26 blanks follow,
  // while the transcript gives the text back as written.
  EXPECT_EQ(device->ReceivedPackets().back(), Packet("DSP032CART\xC3O" + std::string(26, ' ')));
  EXPECT_EQ(device->Transcript().back(), "DSP [CARTÃO          ] [                ]");
}

TEST_F(PinPadDeviceTest, DisplayInfoOfTheDevice) {
  auto device = StartDevice(128, 160);
  AbecsPinPad pinpad;
  Open(pinpad, *device);
  // The device reports a 2 by 16 text area and the graphic size it was started with.
  const PinPadDisplayInfo info = pinpad.ReadDisplayInfo();
  EXPECT_EQ(info.TextRows, 2);
  EXPECT_EQ(info.TextColumns, 16);
  EXPECT_EQ(info.GraphicRows, 128);
  EXPECT_EQ(info.GraphicColumns, 160);
  EXPECT_TRUE(info.Png);
  EXPECT_FALSE(info.Jpg);
  EXPECT_EQ(info.SpecVersion, "2.12");
  EXPECT_EQ(pinpad.StatusText(), "STAT: 000 ST_OK Sucesso");
}

TEST_F(PinPadDeviceTest, QrCodeImageOnTheDisplayDecodesToThePayload) {
  ASSERT_TRUE(testing::IsValidBRCode(kBrCode));
  auto device = StartDevice(240, 320);
  AbecsPinPad pinpad;
  std::vector<std::string> steps;
  EXPECT_EQ(PinPadActivate(pinpad, device->PortName(), PinPadConfig{}), "STAT: 000 ST_OK Sucesso");
  EXPECT_EQ(PinPadShowQrCode(pinpad, kBrCode, [&](const std::string& s) { steps.push_back(s); }),
            "STAT: 000 ST_OK Sucesso");
  EXPECT_EQ(steps.size(), 4u);  // text, display size, load, show
  const auto transcript = device->Transcript();
  ASSERT_GE(transcript.size(), 4u);
  // Entries 0 and 1 are CAN and OPN from activation, so entry 2 is the first display.
  EXPECT_EQ(transcript[2], "DSP [LUMENO SISTEMAS ] [Carregando      ]");
  EXPECT_EQ(transcript.back(), "DSI QRCODEPX 220x220");  // smaller side 240 minus 20
  const auto files = device->Files();
  ASSERT_EQ(files.count("QRCODEPX"), 1u);
  // 864 file bytes fill one MLR packet, so a larger file exercises the multi-packet load.
  EXPECT_GT(files.at("QRCODEPX").size(), 864u) << "a file that spans several MLR packets";
  // The device saves the loaded PNG in the test directory; zbar must read exactly one code back
  // from it, and that code must equal the payload.
  const auto texts = testing::ZbarDecode((dir_ / "QRCODEPX.png").string());
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0], kBrCode);
  EXPECT_TRUE(testing::IsValidBRCode(texts[0]));
  EXPECT_EQ(PinPadClear(pinpad), "STAT: 000 ST_OK Sucesso");
}

TEST_F(PinPadDeviceTest, OutcomeMessagesOfThePixWindow) {
  auto device = StartDevice();
  AbecsPinPad pinpad;
  ASSERT_EQ(PinPadActivate(pinpad, device->PortName(), PinPadConfig{}), "STAT: 000 ST_OK Sucesso");
  struct Case {
    // The cases run in order on the same open session, since the lambdas capture pinpad by
    // reference.
    std::function<std::string()> show;
    const char* shown;
  } cases[] = {
      {[&] { return PinPadShowApproved(pinpad, "R$ 10,50"); }, "DSP [PIX APROVADO    ] [VALOR R$ 10,50  ]"},
      // "VALOR R$ 1.234,56" is 17 characters: the amount alone, never cut.
      {[&] { return PinPadShowApproved(pinpad, "R$ 1.234,56"); }, "DSP [PIX APROVADO    ] [R$ 1.234,56     ]"},
      {[&] { return PinPadShowExpired(pinpad); }, "DSP [PIX CANCELADO   ] [TEMPO EXPIRADO  ]"},
      {[&] { return PinPadClear(pinpad); }, "DSP [                ] [                ]"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.show(), "STAT: 000 ST_OK Sucesso");
    EXPECT_EQ(device->Transcript().back(), c.shown);
  }
}

TEST(QrCodeSquare, WholePixelsPerModuleAndAQuietZoneOfFourModules) {
  for (int side : {100, 220, 300}) {
    const Bitmap square = QrCodeSquare(kBrCode, side);
    ASSERT_EQ(square.Width, side);
    ASSERT_EQ(square.Height, side);
    int first = side;  // first dark pixel on the diagonal
    for (int i = 0; i < side && first == side; ++i)
      if (square.At(i, i) < 128) first = i;
    // The finder pattern's corner module: its width is the module size.
    int module = 0;
    while (square.At(first + module, first) < 128) ++module;
    // The dark run along one axis from that corner spans the finder pattern's 7 modules, so a
    // multiple of 7 means whole pixels per module. For example, a 3-pixel module gives a run of 21
    // and needs a margin of at least 12 pixels.
    EXPECT_EQ(module % 7, 0) << side << ": finder pattern 7 modules wide";
    EXPECT_GE(first, 4 * (module / 7)) << side;
  }
  EXPECT_THROW(QrCodeSquare(kBrCode, 40), std::runtime_error);
}

TEST_F(PinPadDeviceTest, ImagesArePacketedAsTheProtocolsExample) {
  auto device = StartDevice();
  AbecsPinPad pinpad;
  Open(pinpad, *device);
  std::string file = "\x89PNG\r\n\x1a\n";
  // After the 8-byte PNG signature every byte is 0x17, so each one is stuffed into two bytes on
  // the line, yet the device must store the file unchanged.
  file.resize(3334, '\x17');  // control bytes all through: stuffed on the line
  pinpad.LoadMedia("QRCODE01", MediaType::Png, file);
  EXPECT_EQ(device->Files().at("QRCODE01"), file);
  const auto packets = device->ReceivedPackets();
  int records = 0;
  // Offset 1 skips the start byte; the letters MLR are not stuffed, so they sit right after it.
  for (const std::string& p : packets) records += p.compare(1, 3, "MLR") == 0;
  EXPECT_EQ(records, 4) << "864 file bytes per packet";
  const unsigned crc = Crc(file);
  // The size 0x0D06 = 3334 follows two zero bytes, then comes the file's CRC high byte first, then
  // 0x01 and three zeros.
  const std::string info = Bytes({0x00, 0x00, 0x0D, 0x06, int(crc >> 8), int(crc & 0xFF), 0x01, 0x00, 0x00, 0x00});
  ASSERT_GE(packets.size(), 7u);
  // MLI026 holds a 4-byte header (tag 0x001E, length 8) with the name, then tag 0x001F with length
  // 10 and the info: 4 + 8 + 4 + 10 = 26 bytes.
  EXPECT_EQ(packets[1], Packet("MLI026" + Bytes({0x00, 0x1E, 0x00, 0x08}) + "QRCODE01" +
                               Bytes({0x00, 0x1F, 0x00, 0x0A}) + info)) << "name as given, case kept";
  // Each record header carries tag 0x000F and length 0x01B0 = 432, so the field 436 counts header
  // plus data, and two records make 864 file bytes per MLR packet.
  const std::string record = Bytes({0x00, 0x0F, 0x01, 0xB0});
  EXPECT_EQ(packets[2], Packet("MLR436" + record + file.substr(0, 432) + "436" + record + file.substr(432, 432)));
  // 3334 = 3 x 864 + 742: the last packet holds 432 + 310 bytes.
  EXPECT_EQ(packets[5], Packet("MLR436" + record + file.substr(2592, 432) + "314" + Bytes({0x00, 0x0F, 0x01, 0x36}) +
                               file.substr(3024)));
  // The last record's length is 0x0136 = 310, so its field reads 314; MLE then closes the load
  // with no data.
  EXPECT_EQ(packets[6], Packet("MLE"));
}

TEST_F(PinPadDeviceTest, CorruptedCommandIsRefusedWithNakAndSentAgain) {
  auto device = StartDevice();
  AbecsPinPad pinpad;
  Open(pinpad, *device);
  // The device spoils the next packet it receives and answers NAK, and the component sends the
  // same bytes again; the received list holds both copies.
  device->CorruptReceived(1);
  pinpad.Display("TESTE", "");
  EXPECT_EQ(device->NaksSent(), 1);
  const auto packets = device->ReceivedPackets();
  ASSERT_GE(packets.size(), 3u);
  EXPECT_EQ(packets[packets.size() - 1], packets[packets.size() - 2]) << "the same packet, sent again";
  EXPECT_EQ(device->Transcript().back(), "DSP [TESTE           ] [                ]");
}

TEST_F(PinPadDeviceTest, ThreeRefusalsEndInACommunicationError) {
  auto device = StartDevice();
  AbecsPinPad pinpad;
  Open(pinpad, *device);
  // After three NAKs for one command the call throws with ST_COMMERR, but the link is still usable
  // for the next command.
  device->CorruptReceived(3);
  EXPECT_THROW(pinpad.Display("TESTE", ""), PinPadError);
  EXPECT_EQ(pinpad.Status(), abecs::ST_COMMERR);
  EXPECT_EQ(device->NaksSent(), 3);
  EXPECT_NO_THROW(pinpad.Display("DE NOVO", "")) << "the next command goes through";
}

TEST_F(PinPadDeviceTest, CorruptedResponseIsRefusedAndTheDeviceResendsIt) {
  auto device = StartDevice();
  AbecsPinPad pinpad;
  Open(pinpad, *device);
  // This time the response is spoiled: the component answers NAK, the device sends the response
  // again, and the call still returns the data.
  device->CorruptResponses(1);
  const PinPadDisplayInfo info = pinpad.ReadDisplayInfo();
  EXPECT_EQ(info.GraphicRows, 240);
  EXPECT_EQ(device->NaksReceived(), 1);
}

TEST_F(PinPadDeviceTest, SilentDeviceGivesACleanTimeOutAndTheLinkRecovers) {
  auto device = StartDevice();
  AbecsPinPad pinpad;
  Open(pinpad, *device);
  // A muted device gives ST_COMMERR, shown as -2. The wrapper keeps returning -2 while the device
  // stays muted and succeeds once it speaks again, with no reopen.
  device->SetMute(true);
  try {
    pinpad.Display("TESTE", "");
    FAIL() << "a silent device must fail the command";
  } catch (const PinPadError& e) {
    EXPECT_EQ(e.Status(), abecs::ST_COMMERR);
  }
  EXPECT_EQ(pinpad.StatusText(), "STAT: -2 Falha de comunicacao com o PIN pad");
  EXPECT_EQ(PinPadShowMessage(pinpad, "TESTE", ""), "STAT: -2 Falha de comunicacao com o PIN pad");
  device->SetMute(false);
  EXPECT_EQ(PinPadShowMessage(pinpad, "DE NOVO", ""), "STAT: 000 ST_OK Sucesso");
}

TEST_F(PinPadDeviceTest, AcknowledgedCommandWithoutResponseTimesOut) {
  auto device = StartDevice();
  AbecsPinPad pinpad;
  AbecsTiming timing;
  timing.ResponseTimeoutMs = 1000;  // the protocol's 10 s, shortened for the test
  pinpad.SetTiming(timing);
  Open(pinpad, *device);
  // The device acknowledges but never answers, which ends in -3 rather than the -2 of a silent
  // line.
  device->SetNoResponses(true);
  EXPECT_THROW(pinpad.ReadDisplayInfo(), PinPadError);
  EXPECT_EQ(pinpad.StatusText(), "STAT: -3 PIN pad nao respondeu no tempo");
  EXPECT_EQ(device->Transcript().back(), "GIX") << "the device did receive the command";
  device->SetNoResponses(false);
  EXPECT_EQ(PinPadShowMessage(pinpad, "DE NOVO", ""), "STAT: 000 ST_OK Sucesso");
}

TEST_F(PinPadDeviceTest, LateResponseIsNotTakenForTheNextCommandsAnswer) {
  auto device = StartDevice();
  AbecsPinPad pinpad;
  AbecsTiming timing;
  timing.ResponseTimeoutMs = 300;  // shortened for the test
  pinpad.SetTiming(timing);
  Open(pinpad, *device);
  const int sent = device->ResponsesSent();
  // 800 ms against a 300 ms timeout, so the call gives up first and the answer arrives late.
  device->SetResponseDelayMs(800);
  EXPECT_THROW(pinpad.ReadDisplayInfo(), PinPadError);
  EXPECT_EQ(pinpad.Status(), abecs::ST_RSPTIMEOUT);
  device->SetResponseDelayMs(0);
  // The late GIX answer is on the line before the next command goes.
  for (int i = 0; i < 500 && device->ResponsesSent() == sent; ++i) usleep(10000);
  // The test polls up to 500 times at 10 ms, about 5 s, until the late answer is sent. The next
  // command's success shows that stale answer was not taken as its reply.
  ASSERT_EQ(device->ResponsesSent(), sent + 1);
  EXPECT_EQ(PinPadShowMessage(pinpad, "DE NOVO", ""), "STAT: 000 ST_OK Sucesso");
}

TEST_F(PinPadDeviceTest, NoDeviceOnThePort) {
  AbecsPinPad pinpad;
  // Only the -1 prefix is checked; the rest of the text is not fixed here.
  EXPECT_EQ(PinPadActivate(pinpad, (dir_ / "no-such-port").string(), PinPadConfig{}).rfind("STAT: -1 ", 0), 0u);
  EXPECT_FALSE(pinpad.IsOpen());
  EXPECT_EQ(PinPadShowMessage(pinpad, "TESTE", ""), "STAT: -1 PIN pad nao ativado");
}

TEST_F(PinPadDeviceTest, TextOnlyDeviceCannotShowTheQrCode) {
  auto device = StartDevice(0, 0);
  AbecsPinPad pinpad;
  Open(pinpad, *device);
  // A 0 by 0 device reports no graphic area, and the helper answers -5.
  const std::string stat = PinPadShowQrCode(pinpad, kBrCode);
  EXPECT_EQ(stat.rfind("STAT: -5 ", 0), 0u) << stat;
  EXPECT_THROW(pinpad.ShowMedia("qrcodepx"), PinPadError);
  EXPECT_EQ(pinpad.Status(), abecs::ST_INVCALL) << "ERR010: the device has no multimedia commands";
}

// A missing file gives ST_MFNFOUND, and an image larger than the display gives ST_MFERRFMT when
// shown. A name with a space is refused with std::invalid_argument rather than PinPadError.
TEST_F(PinPadDeviceTest, DeviceErrorsComeBackAsTheirStatus) {
  auto device = StartDevice(64, 64);
  AbecsPinPad pinpad;
  Open(pinpad, *device);
  EXPECT_THROW(pinpad.ShowMedia("nada"), PinPadError);
  EXPECT_EQ(pinpad.StatusText(), "STAT: 100 ST_MFNFOUND Arquivo multimidia nao encontrado");
  // 220 x 220 does not fit a 64 x 64 display.
  pinpad.LoadMedia("grande", MediaType::Png, EncodePng(QrCodeSquare(kBrCode, 220)));
  EXPECT_THROW(pinpad.ShowMedia("grande"), PinPadError);
  EXPECT_EQ(pinpad.Status(), abecs::ST_MFERRFMT);
  EXPECT_THROW(pinpad.LoadMedia("bad name", MediaType::Png, "x"), std::invalid_argument);
  pinpad.DeleteMedia("grande");
  // After DeleteMedia the device no longer holds GRANDE, and showing it fails as not found.
  EXPECT_EQ(device->Files().count("GRANDE"), 0u);
  EXPECT_THROW(pinpad.ShowMedia("grande"), PinPadError);
  EXPECT_EQ(pinpad.Status(), abecs::ST_MFNFOUND);
}

}  // namespace
}  // namespace norvex
