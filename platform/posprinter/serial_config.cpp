/*
 * Keeps the serial line settings and converts them to and from a text of space-separated KEY=VALUE
 * items. Each name table gives an enumerator's text by its position. Writing indexes the tables by
 * the enum value, and reading turns a matched position back into the enum, so the tables must keep
 * the enums' order.
 */
#include "platform/posprinter/serial_config.h"

#include <array>
#include <cctype>
#include <charconv>
#include <sstream>

#include "platform/text/text_ops.h"

namespace norvex::posprinter {
namespace {

constexpr std::array<std::string_view, 5> kParidades{"N", "O", "E", "M", "S"};
constexpr std::array<std::string_view, 3> kStopBits{"1", "1.5", "2"};
constexpr std::array<std::string_view, 4> kHandShakes{"NENHUM", "XON/XOFF", "RTS/CTS", "DTR/DSR"};

// Sets out to the enumerator whose position matches value exactly. When nothing matches, out is
// left as it was.
template <class Enum, std::size_t N>
bool FindName(const std::array<std::string_view, N>& names, std::string_view value, Enum& out) {
  for (std::size_t i = 0; i < N; ++i) {
    if (names[i] == value) {
      out = static_cast<Enum>(i);
      return true;
    }
  }
  return false;
}

// Returns -1 for empty text, trailing characters or an out-of-range number. The setters reject -1,
// so the current value stays.
int ToInt(std::string_view s) {
  int v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return ec == std::errc() && end == s.data() + s.size() ? v : -1;
}

}  // namespace

void TZOZuSerialConfig::SetBaud(int baud) {
  if (baud > 0) baud_ = baud;
}

void TZOZuSerialConfig::SetDataBits(int bits) {
  if (bits >= 5 && bits <= 8) data_ = bits;
}

// Switching hard flow off clears the handshake only when it is RTS/CTS, so an XON/XOFF or DTR/DSR
// choice survives.
void TZOZuSerialConfig::SetHardFlow(bool on) {
  if (on) handshake_ = TSerialHandShake::hsRTS_CTS;
  else if (HardFlow()) handshake_ = TSerialHandShake::hsNenhum;
}

void TZOZuSerialConfig::SetSoftFlow(bool on) {
  if (on) handshake_ = TSerialHandShake::hsXON_XOFF;
  else if (SoftFlow()) handshake_ = TSerialHandShake::hsNenhum;
}

std::string TZOZuSerialConfig::ParamsString() const {
  std::ostringstream out;
  out << "BAUD=" << baud_ << " DATA=" << data_
      << " PARITY=" << kParidades[static_cast<std::size_t>(paridade_)]
      << " STOP=" << kStopBits[static_cast<std::size_t>(stop_)]
      << " HANDSHAKE=" << kHandShakes[static_cast<std::size_t>(handshake_)];
  return out.str();
}

// The port is not part of the text, so it is saved first and put back after a blank text resets
// everything else.
void TZOZuSerialConfig::SetParamsString(std::string_view params) {
  const std::string porta = porta_;
  if (params.find_first_not_of(" \t") == std::string_view::npos) {
    *this = TZOZuSerialConfig();
    porta_ = porta;
    return;
  }
  std::istringstream in{std::string(params)};
  std::string item;
  while (in >> item) {
    const auto eq = item.find('=');
    // Items without '=' are skipped.
    if (eq == std::string::npos) continue;
    const std::string key = text::UpperAscii(std::string_view(item).substr(0, eq));
    const std::string value = text::UpperAscii(std::string_view(item).substr(eq + 1));
    // Example: "baud=19200 parity=even stop=1,5" gives 19200 baud, parity E (only the first letter
    // is compared) and stop 1.5. Data bits and handshake keep their values.
    if (key == "BAUD") SetBaud(ToInt(value));
    else if (key == "DATA") SetDataBits(ToInt(value));
    else if (key == "PARITY") FindName(kParidades, std::string_view(value).substr(0, 1), paridade_);
    else if (key == "STOP") FindName(kStopBits, value == "1,5" ? "1.5" : std::string_view(value), stop_);
    else if (key == "HANDSHAKE") FindName(kHandShakes, value, handshake_);
  }
}

}  // namespace norvex::posprinter
