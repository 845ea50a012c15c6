#pragma once
// A serial port (or anything that behaves like one: a USB or Bluetooth
// serial device, a pseudo-terminal) opened raw, without flow control, for a
// byte protocol. Every read is bounded by a time-out. POSIX: termios on the
// device path ("/dev/ttyUSB0"); Windows: a COM port ("COM3", "\\.\COM12").
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace norvex {

struct SerialSettings {
  int BaudRate = 19200;
  int DataBits = 8;     // 5 to 8
  char Parity = 'N';    // 'N' none, 'E' even, 'O' odd
  int StopBits = 1;     // 1 or 2
};

class SerialPort {
 public:
  SerialPort();
  ~SerialPort();
  SerialPort(const SerialPort&) = delete;
  SerialPort& operator=(const SerialPort&) = delete;

  // Throws std::runtime_error with a Portuguese message when the port cannot
  // be opened or set up.
  void Open(const std::string& name, const SerialSettings& settings);
  void Close() noexcept;
  bool IsOpen() const;

  // Writes every byte; throws std::runtime_error on failure.
  void Write(std::string_view bytes);
  // The next byte, or nothing when none arrives within `timeoutMs`.
  // Throws std::runtime_error when the port fails.
  std::optional<std::uint8_t> ReadByte(int timeoutMs);
  // Drops pending input until `silenceMs` pass without a byte, or `limitMs`
  // in all have passed.
  void DiscardInput(int silenceMs, int limitMs);

 private:
  struct Handle;
  Handle* handle_;
};

}  // namespace norvex
