#pragma once
// An HTTP peer on 127.0.0.1 and an ephemeral port that misbehaves in one
// chosen way towards every client: the waits and the answers a client must
// bound. POSIX sockets: for the Linux integration tests only.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace norvex::testing {

enum class Misbehaviour {
  Silent,            // reads the request and never answers
  SlowDrip,          // answers the head, then one body byte every 200 ms, for ever
  EndlessBody,       // answers the head with no length, then body bytes as fast as they go, for ever
  HugeDeclaredBody,  // declares a 200 MiB body and sends it as fast as it goes
  EndlessHead,       // sends the status line, then header lines for ever
};

class MisbehavingPeer {
 public:
  explicit MisbehavingPeer(Misbehaviour how);
  ~MisbehavingPeer();  // ends every connection and joins every thread
  MisbehavingPeer(const MisbehavingPeer&) = delete;
  MisbehavingPeer& operator=(const MisbehavingPeer&) = delete;

  int Port() const { return port_; }
  // "http://127.0.0.1:<port>" + path.
  std::string Url(std::string_view path = "/") const;
  // Bytes written to clients so far, all connections together.
  std::uint64_t BytesSent() const { return sent_; }

 private:
  enum class Wait { Ready, TimedOut, Stopping };
  Wait WaitFor(int fd, short events, int timeoutMs) const;
  void AcceptLoop();
  void Serve(int client);
  bool ReadHead(int client) const;
  // Sends every byte unless the client goes away or the peer stops.
  bool Send(int client, std::string_view bytes);

  Misbehaviour how_;
  int listener_ = -1;
  int wake_[2] = {-1, -1};  // written once at shutdown; wakes every poll
  int port_ = 0;
  std::atomic<std::uint64_t> sent_{0};
  std::mutex mutex_;
  std::vector<std::thread> workers_;  // guarded by mutex_
  std::thread acceptor_;
};

}  // namespace norvex::testing
