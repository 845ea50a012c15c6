#pragma once
// A cpp-httplib server on 127.0.0.1 and an ephemeral port, run on its own
// thread. Register routes on Routes() first, then Start().
#include <httplib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

namespace norvex::testing {

struct ServerTls {
  std::filesystem::path certFile;
  std::filesystem::path keyFile;
  std::filesystem::path clientCaFile;  // when set, clients must show a certificate it signed
};

class LoopbackServer {
 public:
  LoopbackServer();                           // plain HTTP
  explicit LoopbackServer(const ServerTls& tls);  // HTTPS
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  httplib::Server& Routes() { return *server_; }
  void Start();
  int Port() const { return port_; }
  // "http://127.0.0.1:<port>" + path (https for a TLS server).
  std::string Url(std::string_view path = "/") const;

 private:
  std::unique_ptr<httplib::Server> server_;
  std::string scheme_;
  int port_ = -1;
  std::thread thread_;
};

// A loopback port with nothing listening on it (bound, then released).
int ClosedLoopbackPort();

}  // namespace norvex::testing
