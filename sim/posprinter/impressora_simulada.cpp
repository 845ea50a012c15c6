#include "sim/posprinter/impressora_simulada.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace norvex::sim {

ImpressoraSimulada::ImpressoraSimulada(int porta) {
  escuta_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // Lets a fixed port be bound again right after an earlier instance closed it.
  const int sim = 1;
  ::setsockopt(escuta_, SOL_SOCKET, SO_REUSEADDR, &sim, sizeof sim);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(static_cast<std::uint16_t>(porta));
  socklen_t len = sizeof a;
  // If any step fails, the socket is closed and the constructor throws before a thread is started.
  if (escuta_ < 0 || ::bind(escuta_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(escuta_, 4) != 0 ||
      ::getsockname(escuta_, reinterpret_cast<sockaddr*>(&a), &len) != 0) {
    if (escuta_ >= 0) ::close(escuta_);
    throw std::runtime_error("impressora simulada: porta " + std::to_string(porta) + " indisponível");
  }
  // getsockname reads the bound port back, which is the kernel's choice when porta is 0.
  porta_ = ntohs(a.sin_port);
  thread_ = std::thread([this] { Atender(); });
}

ImpressoraSimulada::~ImpressoraSimulada() {
  // Both poll loops check parar_ every 100 ms, so join returns within about that long.
  parar_ = true;
  thread_.join();
  ::close(escuta_);
}

// One connection at a time, as a printer does; every wait is a short poll so
// the destructor stops it promptly.
void ImpressoraSimulada::Atender() {
  while (!parar_) {
    pollfd p{escuta_, POLLIN, 0};
    // A timeout or a poll error only rechecks parar_.
    if (::poll(&p, 1, 100) != 1) continue;
    const int con = ::accept4(escuta_, nullptr, nullptr, SOCK_CLOEXEC);
    if (con < 0) continue;
    char buf[4096];
    while (!parar_) {
      pollfd q{con, POLLIN, 0};
      if (::poll(&q, 1, 100) != 1) continue;
      const ssize_t n = ::read(con, buf, sizeof buf);
      // 0 means the client closed the connection and a negative value is an error; either one ends
      // this connection.
      if (n <= 0) break;
      // Appending and decoding under one lock keeps Bytes and Transcricao in step.
      std::lock_guard lock(mutex_);
      bytes_.append(buf, static_cast<std::size_t>(n));
      decodificador_.Receber(std::string_view(buf, static_cast<std::size_t>(n)));
    }
    ::close(con);
    // main waits on this count of finished connections.
    ++encerradas_;
  }
}

std::string ImpressoraSimulada::Transcricao() const {
  std::lock_guard lock(mutex_);
  return decodificador_.Transcricao();
}

std::string ImpressoraSimulada::Bytes() const {
  std::lock_guard lock(mutex_);
  return bytes_;
}

Bitmap ImpressoraSimulada::Rolo() const {
  std::lock_guard lock(mutex_);
  return decodificador_.Rolo();
}

}  // namespace norvex::sim
