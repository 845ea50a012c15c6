#pragma once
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

// Class name of a Pix exception for log lines ("EZOZuPixHttpException: ...").
const char* PixExceptionClassName(const std::exception& e);

}  // namespace norvex
