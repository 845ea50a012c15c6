#pragma once
// A tunnelling HTTP proxy on 127.0.0.1 and an ephemeral port, as clients use
// for HTTPS: it answers only CONNECT host:port and then relays bytes both
// ways. Given credentials, it demands them as Proxy-Authorization Basic and
// answers 407 otherwise. Every CONNECT is recorded. POSIX sockets: for the
// Linux integration tests only.
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace norvex::testing {

struct ProxyCredentials {
  std::string user;
  std::string password;
};

struct SeenConnect {
  std::string target;       // "host:port" as asked
  std::string credentials;  // decoded "user:password" of a Basic header; "" when none
  bool authorized = false;  // true when no credentials are demanded
};

class ConnectProxy {
 public:
  explicit ConnectProxy(std::optional<ProxyCredentials> required = std::nullopt);
  ~ConnectProxy();  // ends every tunnel and joins every thread
  ConnectProxy(const ConnectProxy&) = delete;
  ConnectProxy& operator=(const ConnectProxy&) = delete;

  int Port() const { return port_; }
  std::vector<SeenConnect> Connects() const;

 private:
  void AcceptLoop();
  void Serve(int client);
  // Waits until `fd` can be read; false once the proxy is stopping.
  bool WaitReadable(int fd) const;
  void Relay(int client, int upstream) const;

  std::optional<ProxyCredentials> required_;
  int listener_ = -1;
  int wake_[2] = {-1, -1};  // written once at shutdown; wakes every poll
  int port_ = 0;
  mutable std::mutex mutex_;
  std::vector<SeenConnect> seen_;
  std::vector<std::thread> workers_;  // guarded by mutex_
  std::thread acceptor_;
};

}  // namespace norvex::testing
