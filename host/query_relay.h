#pragma once
// Posts a query wrapped in a one-field JSON object and copies the reply body
// out to the host (the api_funcional_send export).
#include <chrono>
#include <cstddef>
#include <cstdint>

#include "platform/http/limits.h"

namespace norvex::host {

// The bounds of one call: a peer that stops sending, an exchange that never
// ends and an answer without end all come back as failures.
struct LimitesConsulta {
  std::chrono::milliseconds conexao{30'000};
  std::chrono::milliseconds ociosidade = http::kDefaultIdleTimeout;  // nothing received or sent
  std::chrono::milliseconds total = http::kDefaultTotalTimeout;      // the whole exchange
  std::size_t corpo = http::kMaxBodySize;  // the body as received and once inflated
};

// Returns 1 when an answer arrived, whatever its status; 0 when the request
// could not be made or broke a bound of `limites`, with an empty text copied
// out. Never throws.
std::int32_t EnviarConsultaFuncional(const char* url, const char* autorizacao, const char* consulta,
                                     char* resposta, std::int32_t* tamanhoResposta,
                                     const LimitesConsulta& limites = {});

}  // namespace norvex::host
