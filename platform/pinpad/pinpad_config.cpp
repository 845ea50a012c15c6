/*
 * Reads the PIN pad settings file into a PinPadConfig and parses the serial parameter string into
 * SerialSettings; a value the file lacks or gets wrong keeps its default.
 */
#include "platform/pinpad/pinpad_config.h"

#include <cctype>

#include "platform/ini/ini_file.h"
#include "platform/pinpad/abecs_params.h"
#include "platform/text/text_ops.h"

namespace norvex {

namespace {

int Number(std::string_view text) {
  // Texts over six characters count as 0, which the BAUD, DATA and STOP checks all reject.
  return text.size() <= 6 ? abecs::DecimalField(text, 0, text.size()) : 0;
}

}  // namespace

SerialSettings ParseSerialParams(std::string_view paramsString) {
  SerialSettings settings;
  // Upper-casing once makes keys and values case-insensitive, so "baud=9600;parity=e" is read as
  // BAUD 9600 and parity 'E'.
  const std::string text = text::UpperAscii(paramsString);
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t end = std::min(text.find_first_of(" ;\t", pos), text.size());
    const std::string pair = text.substr(pos, end - pos);
    // Stepping past the separator can go beyond the end, which ends the loop. Empty pieces between
    // two separators have no '=' and are skipped, and a later valid pair for a key overrides an
    // earlier one.
    pos = end + 1;
    const std::size_t eq = pair.find('=');
    if (eq == std::string::npos) continue;
    const std::string key = pair.substr(0, eq);
    const std::string value = pair.substr(eq + 1);
    const int n = Number(value);
    if (key == "BAUD" && n > 0) settings.BaudRate = n;
    else if (key == "DATA" && n >= 5 && n <= 8) settings.DataBits = n;
    else if (key == "STOP" && (n == 1 || n == 2)) settings.StopBits = n;
    else if (key == "PARITY" && (value == "N" || value == "E" || value == "O")) settings.Parity = value[0];
  }
  return settings;
}

PinPadConfig ReadPinPadConfig(const std::filesystem::path& iniPath) {
  const IniFile ini(iniPath);
  PinPadConfig config;
  config.Serial = ParseSerialParams(ini.ReadString("Serial", "ParamsString", ""));
  config.LogFile = ini.ReadString("Log", "File", "");
  config.LogLevel = ini.ReadInteger("Log", "Level", 2);
  config.Align = MsgAlignFromInt(ini.ReadInteger("PinPad", "MsgAlign", 3));
  config.WordWrap = ini.ReadBool("PinPad", "MsgWordWrap", true);
  return config;
}

}  // namespace norvex
