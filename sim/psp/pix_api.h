#pragma once
// The standard Pix API as the sandbox serves it: /cob, /cobv, /pix with its
// refunds, /loc, /lotecobv and /webhook. Every request body is checked
// against the operation's schema in the official description before the
// store sees it; what the API refuses throws ApiFailure (404 for unknown
// resources, 405 with the allowed methods for a wrong method).
#include <map>
#include <optional>
#include <string>

#include "sim/psp/sandbox_store.h"

namespace norvex::sim {

struct ApiCall {
  std::string method;    // "GET", "PUT", ...
  std::string resource;  // the path after the API's base: "/cob/ABC..."
  const std::multimap<std::string, std::string>& params;
  const std::string& body;
  PayRules rules;
};

struct ApiAnswer {
  int status = 200;
  std::optional<Json> body;  // nullopt: an answer without a body
  std::string kind;          // the resource family: "cob", "cobv", "pix", "loc", "lotecobv", "webhook"
};

ApiAnswer ServePixApi(SandboxStore& store, const ApiCall& call);

}  // namespace norvex::sim
