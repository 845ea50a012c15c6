/*
 * Emulates an ABECS PIN pad on the master side of a pseudo-terminal. A thread started by the
 * constructor polls the master, OnByte assembles raw packets, OnPacket checks them with Unpack and
 * replies ACK or NAK, and Answer builds each response, which Send packs and writes. Fault switches
 * and counters are atomics set or read from other threads, while incoming_, lastResponse_ and the
 * multimedia load belong to the device thread alone. Transcript, received packets and stored files
 * are shared under mutex_ and handed out as copies. A packet is SYN, stuffed data, ETB, then a
 * CRC-16 over the data and ETB.
 */
#include "sim/pinpad/pinpad_device.h"

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

namespace norvex::sim {

namespace {

// Link bytes as the protocol names them.
constexpr unsigned char kEOT = 0x04, kACK = 0x06, kDC3 = 0x13, kNAK = 0x15, kSYN = 0x16, kETB = 0x17, kCAN = 0x18;
// Longest gap allowed between two bytes of one packet; Run refuses an unfinished packet once this
// gap is exceeded.
constexpr long long kInterByteMs = 1500;
// Largest PKTDATA accepted after unstuffing; OnByte also bounds the raw buffer by it.
constexpr std::size_t kMaxData = 2049;
constexpr std::size_t kMaxFile = 4 * 1024 * 1024;  // the device's memory for one file

long long NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// CRC-16, polynomial 1021h, initial 0, MSB first: table-driven.
struct CrcTable {
  unsigned short entry[256];
  CrcTable() {
    for (unsigned i = 0; i < 256; ++i) {
      unsigned value = i << 8;
      // Shifts the byte's eight bits out of the top, folding in the polynomial whenever a 1
      // leaves, so entry[i] is the CRC of byte i from a zero register.
      for (int bit = 0; bit < 8; ++bit) value = (value << 1) ^ ((value & 0x8000) ? 0x1021 : 0);
      entry[i] = static_cast<unsigned short>(value);
    }
  }
};

unsigned CrcOf(const std::string& bytes) {
  static const CrcTable table;
  unsigned crc = 0;
  // Indexes the table by the register's high byte xored with the input byte, then shifts the
  // register one byte left and keeps 16 bits.
  for (unsigned char b : bytes) crc = ((crc << 8) ^ table.entry[((crc >> 8) ^ b) & 0xFF]) & 0xFFFF;
  return crc;
}

// Raw packet (SYN .. CRC) to PKTDATA; false when stuffing, length or CRC is wrong.
bool Unpack(const std::string& raw, std::string& data) {
  if (raw.size() < 4 || static_cast<unsigned char>(raw[0]) != kSYN) return false;
  // The last three bytes are ETB and the two CRC bytes, so ETB sits at size - 3; fewer than four
  // bytes cannot hold SYN, ETB and the CRC.
  const std::size_t etb = raw.size() - 3;
  if (static_cast<unsigned char>(raw[etb]) != kETB) return false;
  data.clear();
  for (std::size_t i = 1; i < etb; ++i) {
    unsigned char b = static_cast<unsigned char>(raw[i]);
    if (b == kDC3) {
      if (++i >= etb) return false;
      const unsigned char next = static_cast<unsigned char>(raw[i]);
      // Only the three stuffed forms are accepted: 0x33, 0x36 and 0x37 give back DC3, SYN and ETB.
      if (next != 0x33 && next != 0x36 && next != 0x37) return false;
      b = static_cast<unsigned char>(next - 0x20);
    } else if (b == kSYN || b == kETB) {
      return false;
    }
    data += static_cast<char>(b);
  }
  if (data.empty() || data.size() > kMaxData) return false;
  const unsigned crc = (static_cast<unsigned char>(raw[etb + 1]) << 8) | static_cast<unsigned char>(raw[etb + 2]);
  // The CRC covers the unstuffed data plus ETB and is sent high byte first.
  return CrcOf(data + static_cast<char>(kETB)) == crc;
}

std::string Pack(const std::string& data) {
  std::string raw(1, static_cast<char>(kSYN));
  for (unsigned char b : data) {
    // Inverse of Unpack: DC3, SYN or ETB in the data becomes DC3 followed by that byte plus 0x20.
    if (b == kDC3 || b == kSYN || b == kETB) {
      raw += static_cast<char>(kDC3);
      raw += static_cast<char>(b + 0x20);
    } else {
      raw += static_cast<char>(b);
    }
  }
  raw += static_cast<char>(kETB);
  const unsigned crc = CrcOf(data + static_cast<char>(kETB));
  raw += static_cast<char>(crc >> 8);
  raw += static_cast<char>(crc & 0xFF);
  return raw;
}

bool AllDigits(const std::string& s) {
  return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
}

// "LEN N3 + block" sequences after the command id, concatenated; false when they do not add up.
bool JoinBlocks(const std::string& rest, std::string& out) {
  out.clear();
  std::size_t i = 0;
  while (i < rest.size()) {
    // Each block needs its three-digit length, so "003abc002de" gives "abcde"; an empty rest
    // yields an empty out and true.
    if (i + 3 > rest.size() || !AllDigits(rest.substr(i, 3))) return false;
    const std::size_t len = std::stoul(rest.substr(i, 3));
    if (i + 3 + len > rest.size()) return false;
    out += rest.substr(i + 3, len);
    i += 3 + len;
  }
  return true;
}

// Abecs-format parameters: ID X2 | LEN X2 | value. Every occurrence kept, in order.
bool SplitParams(const std::string& content, std::vector<std::pair<unsigned, std::string>>& out) {
  std::size_t i = 0;
  while (i < content.size()) {
    // Each entry has four header bytes, with ID and length big-endian; a value over 995 bytes or
    // one running past the content fails the whole split. out is appended to, not cleared.
    if (i + 4 > content.size()) return false;
    const unsigned id = (static_cast<unsigned char>(content[i]) << 8) | static_cast<unsigned char>(content[i + 1]);
    const std::size_t len = (static_cast<unsigned char>(content[i + 2]) << 8) | static_cast<unsigned char>(content[i + 3]);
    if (len > 995 || i + 4 + len > content.size()) return false;
    out.emplace_back(id, content.substr(i + 4, len));
    i += 4 + len;
  }
  return true;
}

const std::string* First(const std::vector<std::pair<unsigned, std::string>>& params, unsigned id) {
  for (const auto& [pid, value] : params)
    if (pid == id) return &value;
  return nullptr;
}

std::string Param(unsigned id, const std::string& value) {
  std::string out;
  out += static_cast<char>(id >> 8);
  out += static_cast<char>(id & 0xFF);
  out += static_cast<char>(value.size() >> 8);
  out += static_cast<char>(value.size() & 0xFF);
  return out + value;
}

// Prefixes content with its length in three digits, so 14 bytes after "GIX000" give "GIX000014"
// followed by the bytes.
std::string WithLen(const std::string& id, const std::string& content) {
  char len[8];
  std::snprintf(len, sizeof len, "%03zu", content.size());
  return id + len + content;
}

// ISO-8859-1 display text to UTF-8 for the transcript.
std::string Latin1(const std::string& bytes) {
  std::string out;
  for (unsigned char c : bytes) {
    // Control bytes become blanks; bytes from 0x80 take two UTF-8 bytes, so 0xE9 gives C3 A9.
    if (c < 0x20) c = ' ';
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// A valid name: 1 to 8 letters and digits, blanks allowed only as trailing padding.
bool MediaName(const std::string& field, std::string& name) {
  // For an all-blank field find_last_not_of gives npos, and npos + 1 wraps to 0, so the name is
  // empty and refused. The field itself may hold at most eight characters, padding included.
  name = field.substr(0, field.find_last_not_of(' ') + 1);
  if (name.empty() || name.size() > 8 || field.size() > 8) return false;
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    // Names are kept upper case, so "logo" and "LOGO" address the same file.
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return true;
}

}  // namespace

PinPadDevice::PinPadDevice(PinPadDeviceOptions options) : options_(std::move(options)) {
  master_ = posix_openpt(O_RDWR | O_NOCTTY);
  if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0)
    throw std::runtime_error(std::string("pseudo-terminal: ") + std::strerror(errno));
  portName_ = ptsname(master_);
  slave_ = ::open(portName_.c_str(), O_RDWR | O_NOCTTY);
  termios tio{};
  if (slave_ < 0 || tcgetattr(slave_, &tio) != 0) throw std::runtime_error("pseudo-terminal: " + portName_);
  // Raw mode on the slave stops the line discipline from echoing or translating bytes, which would
  // alter binary packets and their CRCs.
  cfmakeraw(&tio);
  tcsetattr(slave_, TCSANOW, &tio);
  // With a non-blocking master, WriteRaw sees EAGAIN instead of stalling when the host is not
  // reading.
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
  if (!options_.TranscriptDir.empty()) std::filesystem::create_directories(options_.TranscriptDir);
  thread_ = std::thread([this] { Run(); });
}

PinPadDevice::~PinPadDevice() {
  // Run checks stop_ after each poll of at most 50 ms, so join waits for that poll or for a write
  // in progress.
  stop_ = true;
  if (thread_.joinable()) thread_.join();
  if (slave_ >= 0) ::close(slave_);
  if (master_ >= 0) ::close(master_);
}

std::vector<std::string> PinPadDevice::Transcript() const {
  std::lock_guard lock(mutex_);
  return transcript_;
}

std::vector<std::string> PinPadDevice::ReceivedPackets() const {
  std::lock_guard lock(mutex_);
  return packets_;
}

std::map<std::string, std::string> PinPadDevice::Files() const {
  std::lock_guard lock(mutex_);
  return files_;
}

void PinPadDevice::Note(const std::string& line) {
  std::lock_guard lock(mutex_);
  transcript_.push_back(line);
  if (!options_.TranscriptDir.empty()) std::ofstream(options_.TranscriptDir / "transcript.txt", std::ios::app) << line << '\n';
}

void PinPadDevice::Run() {
  while (!stop_) {
    pollfd p{master_, POLLIN, 0};
    // Zero or a negative result means there is nothing to read, so only the inter-byte limit is
    // checked.
    if (::poll(&p, 1, 50) <= 0) {
      // A packet left unfinished for longer than the inter-byte limit is refused.
      if (!incoming_.empty() && NowMs() - lastByteMs_ > kInterByteMs) {
        incoming_.clear();
        if (!mute_) {
          ++naksSent_;  // counted before it is sent, so the host never sees it uncounted
          WriteRaw(std::string(1, static_cast<char>(kNAK)));
        }
      }
      continue;
    }
    unsigned char buffer[512];
    const ssize_t n = ::read(master_, buffer, sizeof buffer);
    for (ssize_t i = 0; i < n; ++i) OnByte(buffer[i]);
  }
}

void PinPadDevice::OnByte(unsigned char byte) {
  // The time is recorded even when muted, so the inter-byte clock follows the line.
  lastByteMs_ = NowMs();
  if (mute_) return;
  if (incoming_.empty()) {
    if (byte == kSYN) {
      incoming_ = static_cast<char>(byte);
    } else if (byte == kCAN) {
      loading_ = false;
      Note("CAN");
      WriteRaw(std::string(1, static_cast<char>(kEOT)));
    } else if (byte == kNAK) {
      ++naksReceived_;
      // A NAK repacks the stored response, so the resend carries a good CRC even when Send altered
      // the first one; resends are not counted in responsesSent_.
      if (!lastResponse_.empty()) WriteRaw(Pack(lastResponse_));
    }
    return;  // anything else outside a packet is noise
  }
  incoming_ += static_cast<char>(byte);
  // Complete once an unstuffed ETB and its two CRC bytes are in.
  const std::size_t etb = incoming_.find(static_cast<char>(kETB));
  if (etb != std::string::npos && incoming_.size() == etb + 3) {
    const std::string raw = incoming_;
    incoming_.clear();
    OnPacket(raw);
  } else if (incoming_.size() > 2 * kMaxData + 4) {
    incoming_.clear();
    ++naksSent_;
    WriteRaw(std::string(1, static_cast<char>(kNAK)));
  }
}

void PinPadDevice::OnPacket(const std::string& raw) {
  {
    std::lock_guard lock(mutex_);
    // The packet is stored before any injected noise, so tests see exactly what the host wrote.
    packets_.push_back(raw);
  }
  std::string checked = raw;
  if (corruptReceived_ > 0) {
    --corruptReceived_;
    checked[1] = static_cast<char>(checked[1] ^ 0x01);  // line noise on the first data byte
  }
  std::string data;
  if (!Unpack(checked, data)) {
    ++naksSent_;
    WriteRaw(std::string(1, static_cast<char>(kNAK)));
    return;
  }
  // ACK goes out as soon as the packet checks, before the response is built or delayed.
  WriteRaw(std::string(1, static_cast<char>(kACK)));
  const std::string response = Answer(data);
  if (responseDelayMs_ > 0) std::this_thread::sleep_for(std::chrono::milliseconds(responseDelayMs_.load()));
  // With noResponses_ the command is still acknowledged and acted on, but no packet follows, and
  // lastResponse_ keeps the previous response for a NAK.
  if (!noResponses_) Send(response);
}

void PinPadDevice::Send(const std::string& response) {
  // The response is stored unpacked, so a resend after a NAK rebuilds the packet and its CRC.
  lastResponse_ = response;
  std::string raw = Pack(response);
  if (corruptResponses_ > 0) {
    --corruptResponses_;
    // Inverting the low CRC byte always changes it, so the host's CRC check fails.
    raw.back() = static_cast<char>(raw.back() ^ 0xFF);
  }
  ++responsesSent_;
  WriteRaw(raw);
}

void PinPadDevice::WriteRaw(const std::string& bytes) {
  std::size_t done = 0;
  // Writing gives up after two seconds, or on any error other than EAGAIN or EINTR, and leaves the
  // rest unwritten.
  const long long deadline = NowMs() + 2000;
  while (done < bytes.size() && NowMs() < deadline) {
    const ssize_t n = ::write(master_, bytes.data() + done, bytes.size() - done);
    if (n > 0) done += static_cast<std::size_t>(n);
    else if (n < 0 && errno != EAGAIN && errno != EINTR) return;
    else {
      pollfd p{master_, POLLOUT, 0};
      ::poll(&p, 1, 50);
    }
  }
}

std::string PinPadDevice::Answer(const std::string& command) {
  const std::string id = command.substr(0, 3);
  // min avoids out_of_range when the command is shorter than three bytes.
  const std::string rest = command.substr(std::min<std::size_t>(3, command.size()));
  if (id == "OPN") {
    // Only an empty rest or "000" opens the device; any other parameter gives OPN011.
    if (!rest.empty() && rest != "000") return "OPN011";  // the secure variant is not modelled
    Note("OPN");
    return "OPN000";
  }
  if (id == "DSP" || id == "CLO") {
    // The LEN N3 must match what follows exactly: "DSP005HELLO" has rest "005HELLO", and 5 = 8 -
    // 3.
    if (rest.size() < 3 || !AllDigits(rest.substr(0, 3)) || std::stoul(rest.substr(0, 3)) != rest.size() - 3)
      return id + "011";
    std::string message = rest.substr(3, 32);
    // Takes up to 32 characters, padded with blanks, shown as two 16-character lines.
    message.resize(32, ' ');
    Note(id + " [" + Latin1(message.substr(0, 16)) + "] [" + Latin1(message.substr(16)) + "]");
    return id + "000";
  }
  if (id == "GIX") return AnswerGix(rest);
  const bool multimedia = options_.GraphicRows > 0 && options_.GraphicColumns > 0;
  // Without a graphic display these ids fall through to ERR010 like any unknown command.
  if (multimedia && (id == "MLI" || id == "MLR" || id == "MLE" || id == "DSI" || id == "DMF" || id == "LMF"))
    return AnswerMultimedia(id, rest);
  Note("ERR010 " + Latin1(id));
  return "ERR010";
}

std::string PinPadDevice::AnswerGix(const std::string& rest) {
  const bool graphic = options_.GraphicRows > 0 && options_.GraphicColumns > 0;
  std::map<unsigned, std::string> items = {
      {0x8001, "SIM0000001"}, {0x8003, "NORVEXSIM;16MB"}, {0x8004, "NORVEX"},
      {0x8005, graphic ? "0200000000" : "0000000000"}, {0x8007, "2.12"}, {0x8020, "0216"}};
  if (graphic) {
    char size[16];
    // Rows then columns, four digits each, so 240 and 320 give "02400320".
    std::snprintf(size, sizeof size, "%04d%04d", options_.GraphicRows, options_.GraphicColumns);
    items[0x8021] = size;
    items[0x8022] = "100";  // PNG only
  }
  std::string content;
  std::vector<std::pair<unsigned, std::string>> params;
  if (!JoinBlocks(rest, content) || !SplitParams(content, params)) return "GIX011";
  std::string answer;
  // Parameter 0x0001 lists the wanted items as two-byte ids, and unknown ids are skipped silently;
  // without the list every item is returned in ascending id order.
  if (const std::string* list = First(params, 0x0001)) {
    if (list->size() % 2) return "GIX011";
    for (std::size_t i = 0; i < list->size(); i += 2) {
      const unsigned wanted = (static_cast<unsigned char>((*list)[i]) << 8) | static_cast<unsigned char>((*list)[i + 1]);
      if (const auto it = items.find(wanted); it != items.end()) answer += Param(it->first, it->second);
    }
  } else {
    for (const auto& [item, value] : items) answer += Param(item, value);
  }
  Note("GIX");
  return WithLen("GIX000", answer);
}

std::string PinPadDevice::AnswerMultimedia(const std::string& id, const std::string& rest) {
  std::string content;
  std::vector<std::pair<unsigned, std::string>> params;
  if (!JoinBlocks(rest, content) || !SplitParams(content, params)) return id + "011";
  if (id == "MLI") {
    // loading_ is cleared before validation, so even a refused MLI ends any load under way.
    loading_ = false;  // an unfinished load is dropped
    const std::string* nameField = First(params, 0x001E);
    const std::string* info = First(params, 0x001F);
    if (!nameField || !info) return "MLI019";
    std::string name;
    if (!MediaName(*nameField, name) || info->size() < 7) return "MLI011";
    const auto b = [&](int i) { return static_cast<unsigned long>(static_cast<unsigned char>((*info)[i])); };
    // The info bytes are big-endian: four for the size, two for the CRC and one for the type.
    load_ = Loading{name, {}, b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3), static_cast<unsigned>(b(4) << 8 | b(5)),
                    static_cast<int>(b(6))};
    loading_ = true;
    return "MLI000";
  }
  if (id == "MLR") {
    if (!loading_) return "MLR010";
    bool any = false;
    // Every 0x000F value is appended in order, and other ids are ignored.
    for (const auto& [pid, value] : params) {
      if (pid != 0x000F) continue;
      any = true;
      load_.data += value;
    }
    if (!any) return "MLR019";
    // Past 4 MiB the load is abandoned, so a later MLE answers MLE010.
    if (load_.data.size() > kMaxFile) {
      loading_ = false;
      return "MLR040";
    }
    return "MLR000";
  }
  if (id == "MLE") {
    if (!loading_) return "MLE010";
    loading_ = false;
    // Size and CRC are compared with what MLI announced, the CRC being CrcOf over the whole file.
    // Because loading_ is already cleared, a failed load cannot be retried with another MLE.
    if (load_.data.size() != load_.size || CrcOf(load_.data) != load_.crc) {
      Note("MLE " + load_.name + " recusado (tamanho ou CRC)");
      return "MLE102";
    }
    {
      std::lock_guard lock(mutex_);
      files_[load_.name] = load_.data;
    }
    if (!options_.TranscriptDir.empty())
      std::ofstream(options_.TranscriptDir / (load_.name + ".png"), std::ios::binary) << load_.data;
    Note("MLE " + load_.name + " " + std::to_string(load_.data.size()) + " bytes");
    return "MLE000";
  }
  if (id == "DMF") {
    bool any = false;
    for (const auto& [pid, value] : params) {
      std::string name;
      // Invalid names are skipped and an absent file is no error; DMF019 comes only when no valid
      // name was given.
      if (pid != 0x001E || !MediaName(value, name)) continue;
      any = true;
      std::lock_guard lock(mutex_);
      files_.erase(name);
    }
    if (!any) return "DMF019";
    Note("DMF");
    return "DMF000";
  }
  if (id == "LMF") {
    std::string answer;
    std::lock_guard lock(mutex_);
    for (const auto& [name, data] : files_) {
      std::string field = name;
      // Each name is padded back to eight characters with blanks and sent as one 0x805E item, in
      // name order.
      field.resize(8, ' ');
      answer += Param(0x805E, field);
    }
    return WithLen("LMF000", answer);
  }
  // DSI
  const std::string* nameField = First(params, 0x001E);
  if (!nameField) return "DSI019";
  std::string name;
  if (!MediaName(*nameField, name)) return "DSI011";
  std::string file;
  {
    std::lock_guard lock(mutex_);
    const auto it = files_.find(name);
    if (it == files_.end()) return "DSI100";
    file = it->second;
  }
  // PNG: signature, then IHDR width and height (big-endian) at bytes 16 and 20.
  static const std::string kSignature = "\x89PNG\r\n\x1a\n";
  if (file.size() < 24 || file.compare(0, 8, kSignature) != 0 || file.compare(12, 4, "IHDR") != 0) return "DSI101";
  const auto u32 = [&](int at) {
    unsigned long v = 0;
    for (int i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(file[at + i]);
    return v;
  };
  const unsigned long width = u32(16), height = u32(20);
  // An image wider than the columns or taller than the rows is refused with the same code as a
  // non-PNG file.
  if (width > static_cast<unsigned long>(options_.GraphicColumns) || height > static_cast<unsigned long>(options_.GraphicRows))
    return "DSI101";
  Note("DSI " + name + " " + std::to_string(width) + "x" + std::to_string(height));
  return "DSI000";
}

}  // namespace norvex::sim
