/*
 * Implements SerialPort over a POSIX file descriptor. Open sets the terminal raw and non-blocking,
 * and Write and ReadByte wait with poll, so every wait is bounded. The descriptor in Handle is -1
 * while closed, and failures throw std::runtime_error with the system error text.
 */
#include <cerrno>
#include <chrono>
#include <cstring>
#include <stdexcept>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include "platform/pinpad/serial_port.h"

namespace norvex {

struct SerialPort::Handle {
  int fd = -1;
};

namespace {

[[noreturn]] void Fail(const std::string& what) {
  throw std::runtime_error(what + ": " + std::strerror(errno));
}

// Only these eight speeds map to termios constants; any other rate throws, and Open then closes
// the descriptor.
speed_t BaudConstant(int baud) {
  switch (baud) {
    case 1200: return B1200;
    case 2400: return B2400;
    case 4800: return B4800;
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    case 115200: return B115200;
    default: throw std::runtime_error("Velocidade serial não suportada: " + std::to_string(baud));
  }
}

tcflag_t DataBitsFlag(int bits) {
  switch (bits) {
    case 5: return CS5;
    case 6: return CS6;
    case 7: return CS7;
    case 8: return CS8;
    default: throw std::runtime_error("Bits de dados inválidos: " + std::to_string(bits));
  }
}

}  // namespace

SerialPort::SerialPort() : handle_(new Handle) {}
SerialPort::~SerialPort() {
  Close();
  delete handle_;
}

bool SerialPort::IsOpen() const { return handle_->fd >= 0; }

void SerialPort::Open(const std::string& name, const SerialSettings& settings) {
  Close();
  // Non-blocking open: a port whose modem lines are down must not hang here.
  const int fd = ::open(name.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) Fail("Não foi possível abrir a porta serial " + name);
  termios tio{};
  if (!isatty(fd) || tcgetattr(fd, &tio) != 0) {
    // close may overwrite errno, so the reason is saved and restored for Fail, with ENOTTY used
    // when no error was set.
    const int saved = errno ? errno : ENOTTY;
    ::close(fd);
    errno = saved;
    Fail("A porta " + name + " não é uma porta serial");
  }
  try {
    cfmakeraw(&tio);
    tio.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
    // CLOCAL ignores the modem lines and CREAD turns the receiver on. The size, parity, stop-bit
    // and hardware flow bits were cleared just before, so only the chosen ones remain.
    tio.c_cflag |= CLOCAL | CREAD | DataBitsFlag(settings.DataBits);
    if (settings.Parity == 'E' || settings.Parity == 'O') tio.c_cflag |= PARENB;
    if (settings.Parity == 'O') tio.c_cflag |= PARODD;
    if (settings.StopBits == 2) tio.c_cflag |= CSTOPB;
    tio.c_iflag &= ~(IXON | IXOFF | IXANY);
    // With VMIN and VTIME at zero a read returns at once, and ReadByte does the waiting with poll.
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    const speed_t speed = BaudConstant(settings.BaudRate);
    cfsetispeed(&tio, speed);
    cfsetospeed(&tio, speed);
    if (tcsetattr(fd, TCSANOW, &tio) != 0) Fail("Não foi possível configurar a porta serial " + name);
  } catch (...) {
    ::close(fd);
    throw;
  }
  // Stale bytes in both directions are dropped before the descriptor is stored, and only then does
  // IsOpen report true.
  tcflush(fd, TCIOFLUSH);
  handle_->fd = fd;
}

void SerialPort::Close() noexcept {
  if (handle_->fd >= 0) ::close(handle_->fd);
  handle_->fd = -1;
}

void SerialPort::Write(std::string_view bytes) {
  if (!IsOpen()) throw std::runtime_error("Porta serial fechada");
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(handle_->fd, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EAGAIN) {
      pollfd p{handle_->fd, POLLOUT, 0};
      // The output buffer drains at the line speed; two seconds without room is a dead port.
      if (::poll(&p, 1, 2000) == 0) throw std::runtime_error("Tempo esgotado ao escrever na porta serial");
    } else if (n < 0 && errno != EINTR) {
      Fail("Falha ao escrever na porta serial");
    }
  }
}

std::optional<std::uint8_t> SerialPort::ReadByte(int timeoutMs) {
  if (!IsOpen()) throw std::runtime_error("Porta serial fechada");
  // The deadline is fixed once, so retries after EINTR or an empty wake-up never stretch the total
  // wait; a time-out of 0 makes one read attempt.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    std::uint8_t byte;
    const ssize_t n = ::read(handle_->fd, &byte, 1);
    if (n == 1) return byte;
    if (n < 0 && errno != EAGAIN && errno != EINTR) Fail("Falha ao ler da porta serial");
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    if (left <= 0) return std::nullopt;
    pollfd p{handle_->fd, POLLIN, 0};
    const int r = ::poll(&p, 1, static_cast<int>(left));
    if (r < 0 && errno != EINTR) Fail("Falha ao ler da porta serial");
    // A pseudo-terminal whose other side is closed reports POLLHUP: no byte will come.
    if (r > 0 && (p.revents & (POLLHUP | POLLERR)) && !(p.revents & POLLIN)) return std::nullopt;
  }
}

}  // namespace norvex
