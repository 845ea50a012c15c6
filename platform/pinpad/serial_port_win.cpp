/*
 * Implements SerialPort over a Windows communication handle. Open sets the line through a DCB with
 * flow control off, and ReadByte resets the port time-outs on each call so that a single ReadFile
 * returns at the first byte or at the time-out. Handle holds INVALID_HANDLE_VALUE while closed.
 */
#include <windows.h>

#include <chrono>
#include <stdexcept>

#include "platform/pinpad/serial_port.h"

namespace norvex {

struct SerialPort::Handle {
  HANDLE port = INVALID_HANDLE_VALUE;
};

namespace {

[[noreturn]] void Fail(const std::string& what) {
  throw std::runtime_error(what + " (erro " + std::to_string(GetLastError()) + ")");
}

// "COM3" and "com12" become "\\.\COM12" (COM ports above 9 need the device prefix).
std::string DevicePath(const std::string& name) {
  // A name that already starts with the device prefix is used as given.
  if (name.rfind("\\\\.\\", 0) == 0) return name;
  return "\\\\.\\" + name;
}

}  // namespace

SerialPort::SerialPort() : handle_(new Handle) {}
SerialPort::~SerialPort() {
  Close();
  delete handle_;
}

bool SerialPort::IsOpen() const { return handle_->port != INVALID_HANDLE_VALUE; }

void SerialPort::Open(const std::string& name, const SerialSettings& settings) {
  Close();
  // A share mode of 0 asks for exclusive access to the port.
  HANDLE port = CreateFileA(DevicePath(name).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  if (port == INVALID_HANDLE_VALUE) Fail("Não foi possível abrir a porta serial " + name);
  DCB dcb{};
  dcb.DCBlength = sizeof dcb;
  if (!GetCommState(port, &dcb)) {
    CloseHandle(port);
    Fail("A porta " + name + " não é uma porta serial");
  }
  dcb.BaudRate = static_cast<DWORD>(settings.BaudRate);
  dcb.ByteSize = static_cast<BYTE>(settings.DataBits);
  dcb.Parity = settings.Parity == 'E' ? EVENPARITY : settings.Parity == 'O' ? ODDPARITY : NOPARITY;
  dcb.StopBits = settings.StopBits == 2 ? TWOSTOPBITS : ONESTOPBIT;
  dcb.fBinary = TRUE;
  dcb.fParity = settings.Parity == 'E' || settings.Parity == 'O';
  dcb.fOutxCtsFlow = FALSE;
  dcb.fOutxDsrFlow = FALSE;
  // DTR and RTS are held raised rather than used for flow control.
  dcb.fDtrControl = DTR_CONTROL_ENABLE;
  dcb.fRtsControl = RTS_CONTROL_ENABLE;
  dcb.fDsrSensitivity = FALSE;
  dcb.fOutX = FALSE;
  dcb.fInX = FALSE;
  dcb.fNull = FALSE;
  dcb.fAbortOnError = FALSE;
  if (!SetCommState(port, &dcb)) {
    CloseHandle(port);
    Fail("Não foi possível configurar a porta serial " + name);
  }
  // Writes give up after two seconds plus the time the bytes take on the line.
  COMMTIMEOUTS timeouts{};
  timeouts.WriteTotalTimeoutConstant = 2000;
  // The write limit is 2000 ms plus 2 ms per byte, so 100 bytes get 2200 ms.
  timeouts.WriteTotalTimeoutMultiplier = 2;
  SetCommTimeouts(port, &timeouts);
  PurgeComm(port, PURGE_RXCLEAR | PURGE_TXCLEAR);
  handle_->port = port;
}

void SerialPort::Close() noexcept {
  if (handle_->port != INVALID_HANDLE_VALUE) CloseHandle(handle_->port);
  handle_->port = INVALID_HANDLE_VALUE;
}

void SerialPort::Write(std::string_view bytes) {
  if (!IsOpen()) throw std::runtime_error("Porta serial fechada");
  std::size_t done = 0;
  while (done < bytes.size()) {
    DWORD written = 0;
    if (!WriteFile(handle_->port, bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &written, nullptr))
      Fail("Falha ao escrever na porta serial");
    // WriteFile returning with nothing written means the write time-out ran out.
    if (written == 0) throw std::runtime_error("Tempo esgotado ao escrever na porta serial");
    done += written;
  }
}

std::optional<std::uint8_t> SerialPort::ReadByte(int timeoutMs) {
  if (!IsOpen()) throw std::runtime_error("Porta serial fechada");
  // Return as soon as one byte is there, or after the whole time-out.
  COMMTIMEOUTS timeouts{};
  timeouts.ReadIntervalTimeout = MAXDWORD;
  // With the interval and multiplier at MAXDWORD and a constant between zero and MAXDWORD,
  // ReadFile returns as soon as a byte is there, and otherwise after the constant. The constant is
  // kept above 0, as that rule requires.
  timeouts.ReadTotalTimeoutMultiplier = MAXDWORD;
  timeouts.ReadTotalTimeoutConstant = static_cast<DWORD>(timeoutMs > 0 ? timeoutMs : 1);
  // SetCommTimeouts replaces every time-out, so the write limits from Open are set again here.
  timeouts.WriteTotalTimeoutConstant = 2000;
  timeouts.WriteTotalTimeoutMultiplier = 2;
  if (!SetCommTimeouts(handle_->port, &timeouts)) Fail("Falha ao configurar a porta serial");
  std::uint8_t byte = 0;
  DWORD read = 0;
  if (!ReadFile(handle_->port, &byte, 1, &read, nullptr)) Fail("Falha ao ler da porta serial");
  if (read == 1) return byte;
  return std::nullopt;
}

}  // namespace norvex
