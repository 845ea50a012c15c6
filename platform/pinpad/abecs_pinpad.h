#pragma once
// An ABECS PIN pad on a serial port, host side: the non-blocking commands
// that show things on its display (text, multimedia images) and read what it
// can show. Every exchange follows the link rules: the packet is sent, ACK or
// NAK awaited 2 s (a NAK resends, 3 attempts in all), the response awaited
// 10 s with at most 2 s between its bytes, a bad response refused with NAK
// (the device resends it, 3 attempts in all) and a good one never
// acknowledged. Every command records its status (Status(), StatusText());
// one that does not end in ST_OK throws PinPadError with that status.
// Not thread-safe: one object per thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pinpad/abecs_status.h"
#include "platform/pinpad/message_layout.h"
#include "platform/pinpad/serial_port.h"

namespace norvex {

class LogFile;

class PinPadError : public std::runtime_error {
 public:
  PinPadError(int status, const std::string& message) : std::runtime_error(message), status_(status) {}
  int Status() const { return status_; }

 private:
  int status_;
};

// What GIX reports about the display; 0 where the device gave nothing.
struct PinPadDisplayInfo {
  int TextRows = 0, TextColumns = 0;
  int GraphicRows = 0, GraphicColumns = 0;  // pixels; 0 on a text-only display
  bool Png = false, Jpg = false, Gif = false;  // multimedia formats (DSI)
  std::string Capabilities;  // PP_CAPAB
  std::string Model, Maker, SpecVersion;
};

enum class MediaType : std::uint8_t { Png = 1, Jpg = 2, Gif = 3 };

// Link timing; the defaults are the protocol's.
struct AbecsTiming {
  int AckTimeoutMs = 2000;
  int ResponseTimeoutMs = 10000;
  int InterByteTimeoutMs = 2000;
  int SilenceMs = 500;  // input discarded until this much silence before a NAK
  int Attempts = 3;
};

class AbecsPinPad {
 public:
  AbecsPinPad();
  ~AbecsPinPad();
  AbecsPinPad(const AbecsPinPad&) = delete;
  AbecsPinPad& operator=(const AbecsPinPad&) = delete;

  // Settings, taken by the next Open.
  void SetPort(std::string port) { port_ = std::move(port); }
  const std::string& Port() const { return port_; }
  void SetSerial(const SerialSettings& settings) { serial_ = settings; }
  void SetTiming(const AbecsTiming& timing) { timing_ = timing; }
  void SetMsgAlign(MsgAlign align) { align_ = align; }
  void SetMsgWordWrap(bool wrap) { wordWrap_ = wrap; }
  // Lines "dd/mm/yy hh:nn:ss:zzz - " + text. Level 1: failures; 2: every
  // command and its status; 3: the packets' data; 4: every byte of the link.
  void SetLog(const std::string& path, int level);

  // Opens the port, aborts whatever the device was doing (CAN, EOT) and opens
  // the session (OPN, which also clears the display).
  void Open();
  // Ends the session (CLO with a blank message) when the port is open and
  // closes the port. Never throws.
  void Close() noexcept;
  bool IsOpen() const { return serialPort_.IsOpen(); }

  int Status() const { return status_; }
  std::string StatusText() const { return abecs::StatusText(status_); }

  // Two lines of up to 16 characters (ISO-8859-1 on the device), laid out by
  // the alignment and word-wrap settings (DSP).
  void Display(std::string_view line1, std::string_view line2);
  void ClearDisplay();
  PinPadDisplayInfo ReadDisplayInfo();
  // MLI, MLR..., MLE: stores `bytes` in the device under `name` (up to 8
  // letters and digits).
  void LoadMedia(std::string_view name, MediaType type, std::string_view bytes);
  void ShowMedia(std::string_view name);    // DSI
  void DeleteMedia(std::string_view name);  // DMF

  // One command: `data` is the unstuffed PKTDATA; returns the response's data
  // after RSP_ID and RSP_STAT. Throws PinPadError unless the status is ST_OK.
  std::string Execute(std::string_view data);

 private:
  std::string Exchange(std::string_view data);
  void SendPacket(const std::string& packet, std::string_view name);
  std::string ReadResponse(std::string_view name);
  void Abort();
  [[noreturn]] void Fail(int status, const std::string& message);
  void Log(int level, std::string_view line);

  std::string port_;
  SerialSettings serial_;
  AbecsTiming timing_;
  MsgAlign align_ = MsgAlign::Device;
  bool wordWrap_ = true;
  SerialPort serialPort_;
  std::unique_ptr<LogFile> log_;
  int logLevel_ = 0;
  int status_ = abecs::ST_NOTOPEN;
};

}  // namespace norvex
