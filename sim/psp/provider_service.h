#pragma once
// What a provider whose web service is not the standard Pix API gets from
// the sandbox: one request, with the path after "/<slug>/<role>", and the
// sandbox's store. Charges of every provider live in that store, so the
// operator's payment, the pay rules, expiry and a charge's location URL
// behave alike whichever API created them.
#include <httplib.h>

#include <optional>
#include <string>

#include "sim/psp/sandbox.h"
#include "sim/psp/sandbox_store.h"

namespace norvex::sim {

struct ServiceRequest {
  const httplib::Request& req;
  httplib::Response& res;
  const std::string& role;
  const std::string& rest;
  const SandboxOptions& options;
  SandboxStore& store;
};

// Helpers the services share.
void SendJson(httplib::Response& res, int status, const Json& body);
// A decimal amount of reais as the Pix API writes it ("10.50"), rounded to
// centavos; nullopt when `value` is not a positive number.
std::optional<std::string> PixAmount(const Json& value);
// The body as a JSON object; nullopt when it is not one.
std::optional<Json> JsonObjectBody(const httplib::Request& req);
std::string BearerToken(const httplib::Request& req);
// A random UUID, lower-case 8-4-4-4-12.
std::string RandomUuid();

}  // namespace norvex::sim
