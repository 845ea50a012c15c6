#include "connect_proxy.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <stdexcept>
#include <string_view>

#include "loopback_listener.h"

namespace norvex::testing {
namespace {

constexpr std::size_t kMaxHead = 16 * 1024;

bool SendAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
      return false;
  return true;
}

std::string DecodeBase64(std::string_view in) {
  constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  unsigned bits = 0;
  int pending = 0;
  for (const char c : in) {
    if (c == '=') break;
    const auto value = kAlphabet.find(c);
    if (value == kAlphabet.npos) return {};
    bits = (bits << 6) | static_cast<unsigned>(value);
    pending += 6;
    if (pending >= 8) {
      pending -= 8;
      out.push_back(static_cast<char>((bits >> pending) & 0xFF));
    }
  }
  return out;
}

// The decoded "user:password" of a Proxy-Authorization Basic line in `head`.
std::string BasicCredentials(std::string_view head) {
  constexpr std::string_view kName = "Proxy-Authorization:";
  for (std::size_t at = head.find("\r\n"); at != head.npos; at = head.find("\r\n", at + 2)) {
    std::string_view line = head.substr(at + 2);
    line = line.substr(0, line.find("\r\n"));
    if (!StartsWithNoCase(line, kName)) continue;
    line.remove_prefix(kName.size());
    line.remove_prefix(std::min(line.find_first_not_of(' '), line.size()));
    if (!StartsWithNoCase(line, "Basic ")) return {};
    return DecodeBase64(line.substr(6));
  }
  return {};
}

int ConnectTo(const std::string& target) {
  const auto colon = target.rfind(':');
  if (colon == std::string::npos) return -1;
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (::getaddrinfo(target.substr(0, colon).c_str(), target.substr(colon + 1).c_str(), &hints, &found) != 0) return -1;
  int fd = -1;
  for (addrinfo* a = found; a && fd < 0; a = a->ai_next) {
    fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
    if (fd >= 0 && ::connect(fd, a->ai_addr, a->ai_addrlen) != 0) {
      ::close(fd);
      fd = -1;
    }
  }
  ::freeaddrinfo(found);
  return fd;
}

}  // namespace

ConnectProxy::ConnectProxy(std::optional<ProxyCredentials> required) : required_(std::move(required)) {
  port_ = OpenLoopbackListener(listener_, wake_, "the loopback proxy");
  acceptor_ = std::thread([this] { AcceptLoop(); });
}

ConnectProxy::~ConnectProxy() {
  WakeLoopbackListener(wake_);
  acceptor_.join();                  // after this no worker is added
  for (auto& worker : workers_) worker.join();
  CloseLoopbackListener(listener_, wake_);
}

std::vector<SeenConnect> ConnectProxy::Connects() const {
  std::lock_guard lock(mutex_);
  return seen_;
}

bool ConnectProxy::WaitReadable(int fd) const {
  pollfd fds[2] = {{fd, POLLIN, 0}, {wake_[0], POLLIN, 0}};
  while (::poll(fds, 2, -1) < 0) {
    if (errno != EINTR) return false;
  }
  return fds[1].revents == 0;
}

void ConnectProxy::AcceptLoop() {
  while (WaitReadable(listener_)) {
    const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) continue;
    std::lock_guard lock(mutex_);
    workers_.emplace_back([this, client] {
      Serve(client);
      ::close(client);
    });
  }
}

void ConnectProxy::Serve(int client) {
  std::string head;
  char buffer[4096];
  std::size_t end;
  while ((end = head.find("\r\n\r\n")) == head.npos) {
    if (head.size() > kMaxHead || !WaitReadable(client)) return;
    const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
    if (n <= 0) return;
    head.append(buffer, static_cast<std::size_t>(n));
  }
  const std::string early = head.substr(end + 4);  // bytes sent before the tunnel opened
  head.resize(end + 2);
  const auto line = std::string_view(head).substr(0, head.find("\r\n"));
  if (line.substr(0, 8) != "CONNECT ") {
    SendAll(client, "HTTP/1.1 405 Method Not Allowed\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    return;
  }
  SeenConnect seen;
  seen.target = std::string(line.substr(8, line.find(' ', 8) - 8));
  seen.credentials = BasicCredentials(head);
  seen.authorized = !required_ || seen.credentials == required_->user + ":" + required_->password;
  {
    std::lock_guard lock(mutex_);
    seen_.push_back(seen);
  }
  if (!seen.authorized) {
    SendAll(client,
            "HTTP/1.1 407 Proxy Authentication Required\r\nProxy-Authenticate: Basic realm=\"norvex-testes\"\r\n"
            "Content-Length: 0\r\nConnection: close\r\n\r\n");
    return;
  }
  const int upstream = ConnectTo(seen.target);
  if (upstream < 0) {
    SendAll(client, "HTTP/1.1 502 Bad Gateway\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    return;
  }
  if (SendAll(client, "HTTP/1.1 200 Connection established\r\n\r\n") && SendAll(upstream, early))
    Relay(client, upstream);
  ::close(upstream);
}

void ConnectProxy::Relay(int client, int upstream) const {
  pollfd fds[3] = {{client, POLLIN, 0}, {upstream, POLLIN, 0}, {wake_[0], POLLIN, 0}};
  char buffer[16 * 1024];
  for (;;) {
    if (::poll(fds, 3, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (fds[2].revents != 0) return;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].revents == 0) continue;
      const ssize_t n = ::recv(fds[i].fd, buffer, sizeof buffer, 0);
      if (n <= 0 || !SendAll(fds[1 - i].fd, std::string_view(buffer, static_cast<std::size_t>(n)))) return;
    }
  }
}

}  // namespace norvex::testing
