/*
 * Names Pix exceptions for log lines and builds the message for an unexpected HTTP status.
 */
#include "pix/client/core/pix_exceptions.h"

namespace norvex {

// Derived classes are tested before EZOZuPixException, because the base cast would also match
// them.
const char* PixExceptionClassName(const std::exception& e) {
  if (dynamic_cast<const EZOZuPixHttpException*>(&e)) return "EZOZuPixHttpException";
  if (dynamic_cast<const EZOZuPSPException*>(&e)) return "EZOZuPSPException";
  if (dynamic_cast<const EZOZuPixException*>(&e)) return "EZOZuPixException";
  return "Exception";
}

std::string MensagemErroHttp(int code, const std::string& method, const std::string& url) {
  return "Erro HTTP: " + std::to_string(code) + ", Metodo: " + method + ", URL: " + url;
}

}  // namespace norvex
