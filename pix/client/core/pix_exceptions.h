#pragma once
#include <string>

#include "pix/client/schemas/pix_exception.h"

namespace norvex {

// Failures of an HTTP exchange or of a provider's answer (a refused token
// request, for example).
class EZOZuPixHttpException : public EZOZuPixException {
 public:
  using EZOZuPixException::EZOZuPixException;
};

// Invalid arguments of an adapter's own operations.
class EZOZuPSPException : public EZOZuPixException {
 public:
  using EZOZuPixException::EZOZuPixException;
};

// "Erro HTTP: %d, Metodo: %s, URL: %s": a PSP call answered with an unexpected status.
std::string MensagemErroHttp(int code, const std::string& method, const std::string& url);

// Class name of a Pix exception for log lines ("EZOZuPixHttpException: ...").
const char* PixExceptionClassName(const std::exception& e);

}  // namespace norvex
