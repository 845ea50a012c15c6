#pragma once
// Routes of the relay echo server: any request is answered with a JSON echo
// of what arrived (method, path, headers, body), so a host can see exactly
// what the library sent.
#include <httplib.h>

#include <string>

namespace norvex::tools {

// Answers every method on every path. A "status" query parameter sets the
// answer's HTTP status (e.g. ?status=500), to show that the relay hands back
// error answers too.
void InstallEchoRoutes(httplib::Server& server);

// The JSON echo of one request (what the routes answer with).
std::string EchoOf(const httplib::Request& request);

}  // namespace norvex::tools
