#include "loopback_server.h"

#include <chrono>
#include <stdexcept>

namespace norvex::testing {

LoopbackServer::LoopbackServer() : server_(std::make_unique<httplib::Server>()), scheme_("http") {}

LoopbackServer::LoopbackServer(const ServerTls& tls)
    : server_(std::make_unique<httplib::SSLServer>(
          tls.certFile.string().c_str(), tls.keyFile.string().c_str(),
          tls.clientCaFile.empty() ? nullptr : tls.clientCaFile.string().c_str())),
      scheme_("https") {
  if (!server_->is_valid()) throw std::runtime_error("TLS server setup failed");
}

LoopbackServer::~LoopbackServer() {
  server_->stop();
  if (thread_.joinable()) thread_.join();
}

void LoopbackServer::Start() {
  port_ = server_->bind_to_any_port("127.0.0.1");
  if (port_ <= 0) throw std::runtime_error("cannot bind a loopback port");
  // The socket already listens: connections made before the thread runs wait in the backlog.
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  // stop() only acts on a running server: wait until it runs, so that the
  // destructor can always end it.
  for (int i = 0; i < 5000 && !server_->is_running(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (!server_->is_running()) throw std::runtime_error("loopback server did not start");
}

std::string LoopbackServer::Url(std::string_view path) const {
  return scheme_ + "://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

int ClosedLoopbackPort() {
  LoopbackServer probe;
  probe.Start();
  return probe.Port();  // stopping the probe closes its socket
}

}  // namespace norvex::testing
