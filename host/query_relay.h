#pragma once
// Posts a query wrapped in a one-field JSON object and copies the reply body
// out to the host (the api_funcional_send export).
#include <cstdint>

namespace norvex::host {

// Returns 1 when an answer arrived, whatever its status; 0 when the request
// could not be made, with an empty text copied out. Never throws.
std::int32_t EnviarConsultaFuncional(const char* url, const char* autorizacao, const char* consulta,
                                     char* resposta, std::int32_t* tamanhoResposta);

}  // namespace norvex::host
