// relay_echo_tls_server <cert.pem> <key.pem>: the relay echo routes over HTTPS
// on 127.0.0.1 and an ephemeral port, printed on the first line of standard
// output. A Linux program: the Windows host program under Wine talks to it.
#include <httplib.h>

#include <cstdio>

#include "echo_routes.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: relay_echo_tls_server <cert.pem> <key.pem>\n", stderr);
    return 2;
  }
  httplib::SSLServer server(argv[1], argv[2]);
  if (!server.is_valid()) {
    std::fputs("relay_echo_tls_server: cannot load the certificate or the key\n", stderr);
    return 1;
  }
  norvex::tools::InstallEchoRoutes(server);
  const int port = server.bind_to_any_port("127.0.0.1");
  if (port <= 0) {
    std::fputs("relay_echo_tls_server: cannot listen on 127.0.0.1\n", stderr);
    return 1;
  }
  std::printf("%d\n", port);
  std::fflush(stdout);
  return server.listen_after_bind() ? 0 : 1;
}
