/*
 * Drives an ABECS PIN pad over a serial port. Public commands build PKTDATA strings for Execute,
 * which calls Exchange to encode the packet, discard stale input, send it with SendPacket until
 * ACK and read the reply with ReadResponse, sending NAK for bad packets. Execute then checks the
 * reply's name and three-digit status, stores the status and throws PinPadError on anything but
 * ST_OK. Fail records the status before logging and throwing, so Status() matches the PinPadError
 * it raises.
 */
#include "platform/pinpad/abecs_pinpad.h"

#include <chrono>
#include <cstdio>

#include "platform/log/log_file.h"
#include "platform/pinpad/abecs_frame.h"
#include "platform/pinpad/abecs_params.h"
#include "platform/text/codepage.h"

namespace norvex {

using namespace abecs;

namespace {

using Clock = std::chrono::steady_clock;

// Clamps to 0 once the deadline passes; the wait loops use 0 as their end.
int MillisecondsLeft(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

// Packet data for the log: printable ASCII as it is, other bytes as <XX>,
// long data cut.
std::string Printable(std::string_view data) {
  constexpr std::size_t kShown = 200;
  std::string out;
  // Only the first 200 bytes are shown, each non-printable byte as four characters such as <06>;
  // longer data gets its total size appended.
  for (unsigned char c : data.substr(0, kShown)) {
    if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "<%02X>", c);
      out += hex;
    }
  }
  if (data.size() > kShown) out += "... (" + std::to_string(data.size()) + " bytes)";
  return out;
}

std::string Hex(std::string_view bytes) {
  std::string out;
  for (unsigned char c : bytes) {
    char hex[4];
    std::snprintf(hex, sizeof hex, "%02X ", c);
    out += hex;
  }
  if (!out.empty()) out.pop_back();
  return out;
}

// A display text field (format S): ISO-8859-1, control characters as blanks.
std::string DisplayBytes(std::string_view utf8) {
  std::string bytes = text::Utf8ToLatin1(utf8);
  for (char& c : bytes)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  return bytes;
}

std::string MediaNameField(std::string_view name) {
  // Accepts 1 to 8 ASCII letters or digits and pads with spaces to exactly 8, e.g. "logo" becomes
  // "logo" plus four spaces.
  bool valid = !name.empty() && name.size() <= 8;
  for (char c : name)
    valid = valid && ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'));
  if (!valid) throw std::invalid_argument("Nome de arquivo multimídia inválido: \"" + std::string(name) + "\"");
  std::string field(name);
  field.resize(8, ' ');
  return field;
}

}  // namespace

AbecsPinPad::AbecsPinPad() = default;
AbecsPinPad::~AbecsPinPad() { Close(); }

void AbecsPinPad::SetLog(const std::string& path, int level) {
  // An empty path or a level of 0 or less drops the log and sets level 0, so Log writes nothing.
  if (path.empty() || level <= 0) {
    log_.reset();
    logLevel_ = 0;
    return;
  }
  // Each call makes a new LogFile with no size limit, so this log never rotates.
  log_ = std::make_unique<LogFile>(path);
  logLevel_ = level;
}

void AbecsPinPad::Log(int level, std::string_view line) {
  // A line is written only when its level is at most the configured one: level 4 logs everything,
  // level 1 only failures.
  if (log_ && level <= logLevel_) log_->Append(TimestampedLine(line));
}

void AbecsPinPad::Fail(int status, const std::string& message) {
  status_ = status;
  Log(1, "Erro: " + StatusText() + ": " + message);
  throw PinPadError(status, message);
}

void AbecsPinPad::Open() {
  // Reopening first ends any earlier session and frees the port.
  Close();
  Log(2, "Abrindo PIN pad na porta " + port_);
  try {
    serialPort_.Open(port_, serial_);
  } catch (const std::runtime_error& e) {
    // Only a runtime_error from the port becomes ST_NOTOPEN, and Fail throws, so nothing below
    // runs after a failed open.
    Fail(ST_NOTOPEN, e.what());
  }
  try {
    Abort();
    Execute("OPN");
  } catch (...) {
    // When CAN or OPN fails, the port is closed directly without sending CLO, and the original
    // error propagates.
    serialPort_.Close();
    throw;
  }
}

void AbecsPinPad::Close() noexcept {
  if (!serialPort_.IsOpen()) return;
  try {
    // Execute throws on any status other than ST_OK; that error is swallowed here.
    Execute("CLO032" + std::string(32, ' '));
  } catch (...) {
    // Closing goes on: the port is released whatever the device says.
  }
  serialPort_.Close();
  Log(2, "PIN pad fechado");
}

void AbecsPinPad::Abort() {
  // Each attempt sends CAN and waits up to AckTimeoutMs for EOT; with the defaults, three CANs
  // over 6 s precede ST_COMMERR.
  for (int attempt = 1; attempt <= timing_.Attempts; ++attempt) {
    Log(4, "-> 18 (CAN)");
    serialPort_.Write(std::string(1, static_cast<char>(CAN)));
    // A response crossing the CAN may come first: anything but EOT is ignored.
    const auto deadline = Clock::now() + std::chrono::milliseconds(timing_.AckTimeoutMs);
    // A read that returns no byte does not end the wait early; only EOT or the deadline does.
    while (const int left = MillisecondsLeft(deadline)) {
      const auto byte = serialPort_.ReadByte(left);
      if (byte == EOT) return;
    }
  }
  Fail(ST_COMMERR, "o PIN pad não respondeu ao cancelamento (CAN)");
}

std::string AbecsPinPad::Execute(std::string_view data) {
  if (!serialPort_.IsOpen()) Fail(ST_NOTOPEN, "PIN pad não ativado");
  const std::string name(data.substr(0, 3));
  Log(2, "Comando " + name);
  Log(3, "  -> " + Printable(data));
  std::string response = Exchange(data);
  Log(3, "  <- " + Printable(response));
  // A valid reply has at least 6 bytes with digits at offsets 3 to 5. "DSP000" passes with status
  // 0; "DSP0A0" fails because the search from offset 3 stops at 4.
  const bool digits = response.size() >= 6 && response.find_first_not_of("0123456789", 3) >= 6;
  // The reply name must match the command or be ERR, so an answer to another command is refused.
  if (!digits || (response.compare(0, 3, name) != 0 && response.compare(0, 3, "ERR") != 0))
    Fail(ST_RSPERR, "resposta \"" + Printable(response.substr(0, 16)) + "\" ao comando " + name);
  // The three checked digits give the status, e.g. "010" becomes 10.
  status_ = std::stoi(response.substr(3, 3));
  Log(2, "  " + StatusText());
  if (status_ != ST_OK) {
    Log(1, "Erro: " + name + " " + StatusText());
    throw PinPadError(status_, name + ": " + StatusText());
  }
  return response.substr(6);
}

std::string AbecsPinPad::Exchange(std::string_view data) {
  std::string packet;
  try {
    packet = EncodePacket(data);
  } catch (const std::invalid_argument& e) {
    throw std::invalid_argument(std::string(e.what()) + " no comando " + std::string(data.substr(0, 3)));
  }
  const std::string name(data.substr(0, 3));
  try {
    // A response that came too late for an earlier command must not pass
    // for the answer to this one.
    serialPort_.DiscardInput(0, timing_.SilenceMs);
    SendPacket(packet, name);
    return ReadResponse(name);
  } catch (const std::runtime_error& e) {
    // PinPadError derives from runtime_error, so it is passed through here to keep its status; any
    // other runtime_error is taken as a port failure.
    if (dynamic_cast<const PinPadError*>(&e)) throw;
    Fail(ST_COMMERR, e.what());  // the port itself failed
  }
}

void AbecsPinPad::SendPacket(const std::string& packet, std::string_view name) {
  for (int attempt = 1; attempt <= timing_.Attempts; ++attempt) {
    Log(4, "-> " + Hex(packet));
    serialPort_.Write(packet);
    const auto deadline = Clock::now() + std::chrono::milliseconds(timing_.AckTimeoutMs);
    for (;;) {
      const int left = MillisecondsLeft(deadline);
      // Once the deadline is gone no read is tried, and the empty result fails the command. A NAK
      // breaks out to resend; any other byte is skipped.
      const auto byte = left ? serialPort_.ReadByte(left) : std::nullopt;
      if (!byte) Fail(ST_COMMERR, "o PIN pad não confirmou o comando " + std::string(name) + " (sem ACK)");
      if (*byte == ACK) {
        Log(4, "<- 06 (ACK)");
        return;
      }
      if (*byte == NAK) {
        Log(4, "<- 15 (NAK)");
        break;
      }
      // Anything else on the line before ACK/NAK is noise.
    }
  }
  Fail(ST_COMMERR, "o PIN pad recusou o comando " + std::string(name) + " " +
                       std::to_string(timing_.Attempts) + " vezes (NAK)");
}

std::string AbecsPinPad::ReadResponse(std::string_view name) {
  for (int refused = 0;;) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timing_.ResponseTimeoutMs);
    std::optional<std::uint8_t> byte;
    // Bytes before SYN are skipped; the wait ends on SYN, on a read that returns no byte, or at
    // the deadline.
    while (const int left = MillisecondsLeft(deadline)) {
      byte = serialPort_.ReadByte(left);
      if (!byte || *byte == SYN) break;
    }
    if (!byte || *byte != SYN)
      Fail(ST_RSPTIMEOUT, "o PIN pad não respondeu ao comando " + std::string(name));
    // A device sending bytes without end is bounded too: the packet must be
    // complete within the response time-out of its first byte.
    const auto packetDeadline = Clock::now() + std::chrono::milliseconds(timing_.ResponseTimeoutMs);
    PacketDecoder decoder;
    PacketDecoder::State state = PacketDecoder::State::Incomplete;
    while (state == PacketDecoder::State::Incomplete) {
      // Each byte waits at most InterByteTimeoutMs and none is read after packetDeadline; either
      // way the missing byte makes the packet Bad.
      byte = MillisecondsLeft(packetDeadline) ? serialPort_.ReadByte(timing_.InterByteTimeoutMs) : std::nullopt;
      state = byte ? decoder.Feed(*byte) : PacketDecoder::State::Bad;
    }
    if (state == PacketDecoder::State::Done) return decoder.Data();
    // With 3 attempts, the third bad packet fails without a NAK, so the device receives at most 2
    // NAKs.
    if (++refused >= timing_.Attempts)
      Fail(ST_RSPERR, "resposta corrompida do PIN pad ao comando " + std::string(name) + " " +
                          std::to_string(refused) + " vezes");
    Log(4, "<- pacote inválido; -> 15 (NAK)");
    // Input is discarded before the NAK, so the rest of the bad packet is not read as the start of
    // the resent one.
    serialPort_.DiscardInput(timing_.SilenceMs, timing_.ResponseTimeoutMs);
    serialPort_.Write(std::string(1, static_cast<char>(NAK)));
  }
}

void AbecsPinPad::Display(std::string_view line1, std::string_view line2) {
  const auto lines = LayOutMessage(line1, line2, align_, wordWrap_);
  Execute("DSP032" + DisplayBytes(lines[0]) + DisplayBytes(lines[1]));
}

void AbecsPinPad::ClearDisplay() { Execute("DSP032" + std::string(32, ' ')); }

PinPadDisplayInfo AbecsPinPad::ReadDisplayInfo() {
  // Asks for seven parameters in one GIX: their IDs are listed as big-endian pairs, 14 bytes,
  // inside a single SPE_IDLIST parameter.
  constexpr std::uint16_t kAsked[] = {PP_DSPTXTSZ, PP_DSPGRSZ, PP_MFSUP, PP_CAPAB, PP_MODEL, PP_MNNAME, PP_SPECVER};
  std::string list;
  for (std::uint16_t id : kAsked) list += BigEndian16(id);
  const std::string answer = Execute("GIX" + LenBlocks(AbecsParam(SPE_IDLIST, list)));
  AbecsParams params;
  try {
    params = ParseAbecsBlocks(answer);
  } catch (const std::runtime_error& e) {
    Fail(ST_RSPERR, std::string("GIX: ") + e.what());
  }
  PinPadDisplayInfo info;
  const std::string text = params.Get(PP_DSPTXTSZ);
  const std::string graphic = params.Get(PP_DSPGRSZ);
  // The text size is read as two 2-digit fields and the graphic size as two 4-digit ones; "0216"
  // gives 2 rows and 16 columns, and a missing value gives 0.
  info.TextRows = DecimalField(text, 0, 2);
  info.TextColumns = DecimalField(text, 2, 2);
  info.GraphicRows = DecimalField(graphic, 0, 4);
  info.GraphicColumns = DecimalField(graphic, 4, 4);
  const std::string formats = params.Get(PP_MFSUP);
  // Each of the first three characters of PP_MFSUP marks one format when it is '1'; a shorter
  // value leaves the rest false.
  info.Png = formats.size() > 0 && formats[0] == '1';
  info.Jpg = formats.size() > 1 && formats[1] == '1';
  info.Gif = formats.size() > 2 && formats[2] == '1';
  info.Capabilities = params.Get(PP_CAPAB);
  info.Model = params.Get(PP_MODEL);
  info.Maker = params.Get(PP_MNNAME);
  info.SpecVersion = params.Get(PP_SPECVER);
  return info;
}

void AbecsPinPad::LoadMedia(std::string_view name, MediaType type, std::string_view bytes) {
  const std::string nameField = MediaNameField(name);
  if (bytes.empty() || bytes.size() > 0xFFFFFFFFu) throw std::invalid_argument("Arquivo multimídia vazio ou grande demais");
  const std::uint32_t size = static_cast<std::uint32_t>(bytes.size());
  // The size is written big-endian as two 16-bit halves, e.g. 70000 bytes gives 00 01 11 70,
  // followed by the file's CRC, the type byte and three zero bytes.
  std::string info = BigEndian16(static_cast<std::uint16_t>(size >> 16)) + BigEndian16(static_cast<std::uint16_t>(size));
  info += BigEndian16(Crc16(bytes));
  info += static_cast<char>(type);
  info += std::string(3, '\0');
  Log(2, "Carregando arquivo multimídia " + std::string(name) + " (" + std::to_string(bytes.size()) + " bytes)");
  Execute("MLI" + LenBlocks(AbecsParam(SPE_MFNAME, nameField) + AbecsParam(SPE_MFINFO, info)));
  // Two blocks of 432 file bytes per packet, as the protocol's own example does.
  constexpr std::size_t kPerBlock = 432;
  // Each MLR carries up to two SPE_DATAIN parameters of 432 bytes; 1000 bytes take two MLRs, the
  // second with one block of 136.
  for (std::size_t offset = 0; offset < bytes.size();) {
    std::string command = "MLR";
    for (int block = 0; block < 2 && offset < bytes.size(); ++block) {
      command += LenBlocks(AbecsParam(SPE_DATAIN, bytes.substr(offset, kPerBlock)));
      offset += kPerBlock;
    }
    Execute(command);
  }
  // MLE follows the last MLR; a failure at any step throws and stops the sequence there.
  Execute("MLE");
}

void AbecsPinPad::ShowMedia(std::string_view name) {
  Execute("DSI" + LenBlocks(AbecsParam(SPE_MFNAME, MediaNameField(name))));
}

void AbecsPinPad::DeleteMedia(std::string_view name) {
  Execute("DMF" + LenBlocks(AbecsParam(SPE_MFNAME, MediaNameField(name))));
}

}  // namespace norvex
