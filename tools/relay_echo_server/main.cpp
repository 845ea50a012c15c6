// relay_echo_server [--port N]: listens on 127.0.0.1 (an ephemeral port when
// N is absent or 0), prints the port on the first line of standard output and
// answers every request with a JSON echo of it until it is stopped.
#include <httplib.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "echo_routes.h"

int main(int argc, char** argv) {
  int port = 0;
  if (argc == 3 && std::strcmp(argv[1], "--port") == 0) {
    try {
      port = std::stoi(argv[2]);
    } catch (...) {
      port = -1;
    }
  } else if (argc != 1) {
    port = -1;
  }
  if (port < 0 || port > 65535) {
    std::fputs("usage: relay_echo_server [--port N]\n", stderr);
    return 2;
  }

  httplib::Server server;
  norvex::tools::InstallEchoRoutes(server);
  const int bound = port == 0 ? server.bind_to_any_port("127.0.0.1")
                              : (server.bind_to_port("127.0.0.1", port) ? port : -1);
  if (bound <= 0) {
    std::fprintf(stderr, "relay_echo_server: cannot listen on 127.0.0.1:%d\n", port);
    return 1;
  }
  std::printf("%d\n", bound);
  std::fflush(stdout);
  std::fprintf(stderr, "relay_echo_server: listening on http://127.0.0.1:%d/\n", bound);
  return server.listen_after_bind() ? 0 : 1;
}
