#pragma once
// The PIN pad settings file "PinPadConfig.ini":
//   [Serial] ParamsString   e.g. "Baud=19200 Data=8 Parity=N Stop=1"
//   [Log]    File, Level    (default 2)
//   [PinPad] MsgAlign       (default 3), MsgWordWrap (default true)
// ParamsString holds blank- or ";"-separated Key=Value pairs, keys and values
// case-insensitive; a missing, unknown or invalid pair leaves the protocol's
// own setting (19 200 bps, 8 data bits, no parity, 1 stop bit).
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/pinpad/message_layout.h"
#include "platform/pinpad/serial_port.h"

namespace norvex {

struct PinPadConfig {
  SerialSettings Serial;
  std::string LogFile;  // empty: no log
  int LogLevel = 2;
  MsgAlign Align = MsgAlign::Device;
  bool WordWrap = true;
};

SerialSettings ParseSerialParams(std::string_view paramsString);
PinPadConfig ReadPinPadConfig(const std::filesystem::path& iniPath);

}  // namespace norvex
