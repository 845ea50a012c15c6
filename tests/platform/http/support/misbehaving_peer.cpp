/*
 * Serves every client of a loopback HTTP peer on its own worker thread: after reading the request
 * head, Serve misbehaves in the one way chosen at construction. The constructor opens the listener
 * and starts the accept thread, and each accepted socket gets a worker that serves it and then
 * closes it. Every wait goes through WaitFor, which also watches the wake pipe, so the
 * destructor's single write ends the accept loop and all workers before they are joined and the
 * descriptors closed.
 */
#include "misbehaving_peer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

#include "loopback_listener.h"

namespace norvex::testing {
namespace {

constexpr std::size_t kMaxHead = 64 * 1024;
// 200 MiB is an exact multiple of the 64 KiB chunk, 3200 chunks, so the countdown in Serve reaches
// exactly zero.
constexpr std::uint64_t kHugeBody = 200ull * 1024 * 1024;
constexpr int kDripMs = 200;

}  // namespace

MisbehavingPeer::MisbehavingPeer(Misbehaviour how) : how_(how) {
  port_ = OpenLoopbackListener(listener_, wake_, "the misbehaving peer");
  acceptor_ = std::thread([this] { AcceptLoop(); });
}

MisbehavingPeer::~MisbehavingPeer() {
  WakeLoopbackListener(wake_);
  acceptor_.join();                  // after this no worker is added
  // Workers are read without the mutex because the acceptor, the only thread that adds them, has
  // already ended.
  for (auto& worker : workers_) worker.join();
  CloseLoopbackListener(listener_, wake_);
}

std::string MisbehavingPeer::Url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

MisbehavingPeer::Wait MisbehavingPeer::WaitFor(int fd, short events, int timeoutMs) const {
  pollfd fds[2] = {{wake_[0], POLLIN, 0}, {fd, events, 0}};
  const nfds_t count = fd >= 0 ? 2 : 1;
  for (;;) {
    const int n = ::poll(fds, count, timeoutMs);
    if (n < 0 && errno == EINTR) continue;
    // The wake pipe is never drained, so once written it reports readable on every later poll and
    // wins even over a ready fd; a poll error also counts as stopping.
    if (n < 0 || fds[0].revents != 0) return Wait::Stopping;
    return n == 0 ? Wait::TimedOut : Wait::Ready;
  }
}

void MisbehavingPeer::AcceptLoop() {
  while (WaitFor(listener_, POLLIN, -1) == Wait::Ready) {
    const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) continue;
    std::lock_guard lock(mutex_);
    workers_.emplace_back([this, client] {
      Serve(client);
      ::close(client);
    });
  }
}

bool MisbehavingPeer::ReadHead(int client) const {
  std::string head;
  char buffer[4096];
  while (head.find("\r\n\r\n") == head.npos) {
    // Gives up once more than 64 KiB arrive without the blank line that ends the head; the head's
    // content is discarded, only its end matters.
    if (head.size() > kMaxHead || WaitFor(client, POLLIN, -1) != Wait::Ready) return false;
    const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
    if (n <= 0) return false;
    head.append(buffer, static_cast<std::size_t>(n));
  }
  return true;
}

bool MisbehavingPeer::Send(int client, std::string_view bytes) {
  while (!bytes.empty()) {
    if (WaitFor(client, POLLOUT, -1) != Wait::Ready) return false;
    // MSG_NOSIGNAL turns a vanished client into an error instead of SIGPIPE, and MSG_DONTWAIT
    // keeps send from blocking past the poll, so a stop is still noticed.
    const ssize_t n = ::send(client, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
    if (n <= 0) return false;
    sent_ += static_cast<std::uint64_t>(n);
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

void MisbehavingPeer::Serve(int client) {
  if (!ReadHead(client)) return;
  const std::string chunk(64 * 1024, 'x');
  switch (how_) {
    case Misbehaviour::Silent: {
      // Keeps the connection open, reading whatever comes, until the client leaves.
      char buffer[4096];
      while (WaitFor(client, POLLIN, -1) == Wait::Ready && ::recv(client, buffer, sizeof buffer, 0) > 0) {
      }
      return;
    }
    case Misbehaviour::SlowDrip:
      if (!Send(client, "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\n\r\n")) return;
      // With fd -1, WaitFor polls only the wake pipe, so each 200 ms timeout with no stop signal
      // sends one more byte.
      while (WaitFor(-1, 0, kDripMs) == Wait::TimedOut && Send(client, "x")) {
      }
      return;
    case Misbehaviour::EndlessBody:
      if (!Send(client, "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\n\r\n")) return;
      while (Send(client, chunk)) {
      }
      return;
    case Misbehaviour::HugeDeclaredBody: {
      const std::string head = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                               std::to_string(kHugeBody) + "\r\n\r\n";
      if (!Send(client, head)) return;
      for (std::uint64_t left = kHugeBody; left > 0; left -= chunk.size()) {
        if (!Send(client, chunk)) return;
      }
      return;
    }
    case Misbehaviour::EndlessHead: {
      if (!Send(client, "HTTP/1.1 200 OK\r\n")) return;
      const std::string line = "X-Enchimento: " + std::string(1000, 'a') + "\r\n";
      while (Send(client, line)) {
      }
      return;
    }
  }
}

}  // namespace norvex::testing
