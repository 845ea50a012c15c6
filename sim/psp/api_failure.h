#pragma once
// A request the Pix API refuses: the status, the problem type (the last
// segment of "https://pix.bcb.gov.br/api/v2/error/<type>") and what was
// wrong with it. Thrown by the sandbox's API layer and its store, answered
// as a problem by the routes.
#include <stdexcept>
#include <string>
#include <vector>

#include "sim/psp/api_schemas.h"

namespace norvex::sim {

struct ApiFailure : std::runtime_error {
  ApiFailure(int status, std::string type, const std::string& detail, std::vector<Violacao> violacoes = {})
      : std::runtime_error(detail), status(status), type(std::move(type)), violacoes(std::move(violacoes)) {}

  int status;
  std::string type;  // empty: no type of the API's own (the answer says "about:blank")
  std::vector<Violacao> violacoes;
  std::string allow;  // the methods of the resource, for a 405
};

// A 400 of `type` naming one broken rule of `property`.
[[noreturn]] inline void Refuse(const std::string& type, const std::string& property, const std::string& reason) {
  throw ApiFailure(400, type, reason, {{reason, property}});
}

}  // namespace norvex::sim
