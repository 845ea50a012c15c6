#include "pix/client/core/pix_exceptions.h"

namespace norvex {

const char* PixExceptionClassName(const std::exception& e) {
  if (dynamic_cast<const EZOZuPixHttpException*>(&e)) return "EZOZuPixHttpException";
  if (dynamic_cast<const EZOZuPSPException*>(&e)) return "EZOZuPSPException";
  if (dynamic_cast<const EZOZuPixException*>(&e)) return "EZOZuPixException";
  return "Exception";
}

}  // namespace norvex
