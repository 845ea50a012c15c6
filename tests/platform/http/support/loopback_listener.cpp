#include "loopback_listener.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

namespace norvex::testing {

int OpenLoopbackListener(int& listener, int (&wake)[2], const char* what) {
  // The zeroed address leaves sin_port at 0, so bind picks a free port that getsockname then reads
  // back.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
      ::listen(listener, 16) != 0 || ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
      ::pipe2(wake, O_CLOEXEC) != 0) {
    for (const int fd : {listener, wake[0], wake[1]})
      if (fd >= 0) ::close(fd);
    throw std::runtime_error(std::string("cannot start ") + what);
  }
  return ntohs(address.sin_port);
}

void WakeLoopbackListener(const int (&wake)[2]) { (void)!::write(wake[1], "x", 1); }

void CloseLoopbackListener(int listener, const int (&wake)[2]) {
  for (const int fd : {listener, wake[0], wake[1]}) ::close(fd);
}

}  // namespace norvex::testing
